// Draws a bar, line or pie chart of a block of cells.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QRectF>

class QPainter;

namespace zorvik {

void PaintChart(QPainter& painter, const QRectF& area, const Workbook& book, int sheet, const Chart& chart);

} // namespace zorvik
