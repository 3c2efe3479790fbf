// The statistics that a book's author defines in the notes of a page's corner, rows and columns (docs/statistics.md).
#pragma once

#include "reports/statistics/run_parameters.h"

#include <QString>
#include <QStringList>

namespace zorvik {

struct PageDefinition {
    /// As written, for BuildAggregate.
    QString DefaultAggregate;
    QString Condition;
};

struct ColumnDefinition {
    /// Empty when the column has no statistic.
    QString Aggregate;
    QString Condition;
};

PageDefinition ParsePageDefinition(const QString& note, const StatParams& params);
QString ParseRowCondition(const QString& note, const StatParams& params);
ColumnDefinition ParseColumnDefinition(const QString& note, const StatParams& params, const QString& defaultAggregate);

/// Drops each line's caption and puts the parameters' values in.
QStringList PrepareConditionLines(QStringList lines, const StatParams& params);
/// "COUNT(Distinct A01.A0100)" from the first line of a note; empty for a blank line.
QString BuildAggregate(const QString& aggregateLine);

} // namespace zorvik
