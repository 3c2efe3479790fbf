// The note kept for each computed cell, from which the rows behind its figure can be shown again.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zorvik {

inline const QString StatisticNoteMarker = "/*统计格*/";

/// For a reverse lookup, run the first two, then the detail SELECT, and drop the temporary view afterwards.
struct StatisticNote {
    QString PrepareStatement;
    QString ViewScript;
    QString DetailSql;
    /// Every table that the cell uses.
    QStringList Tables;
};

/// Five lines: the marker, and each member as the comma text of its lines.
QString BuildStatisticNote(const StatisticNote& note);
/// Nothing for a text that is no such note.
std::optional<StatisticNote> ParseStatisticNote(const QString& text);

/// The Transact-SQL batch that makes a row view again, with the fields that the login has a right to see. Those of
/// `leadingTables` come first.
QString BuildViewScript(const QString& viewName, const QStringList& tables, const QString& condition,
                        const QStringList& leadingTables);

} // namespace zorvik
