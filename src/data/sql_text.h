// Safe ways to put names and values into statement text, for the places where a parameter can't stand.
#pragma once

#include <QList>
#include <QString>

namespace zorvik {

/// Whether a name may begin with "#", as a SQL Server temporary table does.
enum class TempPrefix { Refused, Allowed };

/// Letters of any script, digits and underscores, and at least one of them.
bool IsPlainIdentifier(QStringView name, TempPrefix prefix = TempPrefix::Refused);

/// Gives the name back, or throws Error when it is no plain identifier.
QString PlainIdentifier(const QString& name, TempPrefix prefix = TempPrefix::Refused);

/// [name], for the embedded engine and SQL Server. Throws Error when the name is empty or holds a bracket.
QString BracketedName(const QString& name);

/// The text in single quotes with its own quotes doubled.
QString QuotedStr(const QString& text);

/// "1,2,3", to stand in "in (...)". The embedded engine accepts the empty list too.
QString IdList(const QList<int>& ids);

/// "?,?,?"
QString Placeholders(int count);

} // namespace zorvik
