// The names and figures that a chart takes from its block of cells.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QList>
#include <QStringList>

namespace zorvik {

struct ChartSeries {
    QString Name;
    QList<double> Values; // one for each category
};

struct ChartData {
    QStringList Categories;
    QList<ChartSeries> Series;
};

// A first row or column without numbers gives the names. There are no series when the block holds no number, or
// far more than a picture can show.
ChartData ReadChartData(const Workbook& book, int sheet, const Chart& chart);

} // namespace zorvik
