// The scratch table of a row projection: chosen data rows of one report page, for chosen units.
#pragma once

#include "data/recordset.h"

#include <QList>
#include <QString>

namespace zorvik {

class TADOConnection;

/// Unit code, unit name, year, row title and row number stand before the figures.
inline constexpr int ProjectionLabelCount = 5;

struct ProjectedRow {
    int RowNo = 0;
    QString Title;
};

struct Projection {
    int Page = 0;
    int ColCount = 0;
    QString Year;
    QList<ProjectedRow> Rows;
    QList<int> Units;
};

/// Makes TempProjectionRow anew, dropping every other "temp" table, and answers the SELECT that reads it.
QString BuildProjectionTable(TADOConnection& connection, const Projection& projection);

/// The result of that SELECT below a row of column titles.
Recordset WithColumnTitles(Recordset rows);

} // namespace zorvik
