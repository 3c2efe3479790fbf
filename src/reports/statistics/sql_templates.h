// The text work behind the generator: putting parameter values into an author's SQL, and reading and rewriting that
// SQL without touching its literals.
#pragma once

#include "reports/statistics/run_parameters.h"

#include <QString>
#include <QStringList>

namespace zorvik {

// A value is only ever data. Inside quotes of either kind it stays inside one literal; elsewhere it must be a number,
// a list of numbers or a name, and anything else is an Error. What a value contains is not expanded again.

/// Replaces each parameter's name, with letter case respected, by its value.
QString SubstituteParameterNames(const QString& sql, const StatParams& params);
/// Replaces "#veks_filter#" by the page condition and each "#veks_NAME#" by that parameter's value, or by nothing.
QString ExpandQueryMarkers(const QString& sql, const StatParams& params, const QString& pageCondition);

/// The first line is an expression over the symbols 1 to 9 and A to Z, which stand for the lines after it; "*", "+"
/// and "~" mean AND, OR and NOT.
QString ExpandConditionExpression(const QStringList& lines);
/// Both, either or neither of two conditions as one.
QString CombineConditions(const QString& a, const QString& b, bool withWhere);

/// The lines between a line that is just the keyword and the next line that is just a keyword.
QString ExtractClause(const QString& keyword, const QString& text);
/// The personnel database's tables that the SELECT and WHERE clauses name: sorted, each once. An open quote is an
/// Error.
QStringList GetUsedTableNames(const QString& sql);
QStringList RemoveListedNames(QStringList names, const QStringList& unwanted);

/// "text" becomes 'text'.
QString WithSingleQuotes(const QString& sql);
/// SUBSTRING becomes substr.
QString WithOracleFunctions(const QString& sql);
/// TABLE.FIELD becomes TABLE_FIELD for these tables, which is how a row view names its columns.
QString FlattenQualifiedNames(const QString& sql, const QStringList& tables);

} // namespace zorvik
