// Draws a bar, line or pie chart of a block of cells.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QRectF>

class QPainter;

namespace zorvik {

// `scale` is painter units to a sheet pixel.
void PaintChart(QPainter& painter, const QRectF& area, const Workbook& book, int sheet, const Chart& chart,
                double scale = 1);

} // namespace zorvik
