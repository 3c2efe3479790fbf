// Draws the grid's window: the sheet, and over it the selection and the marks that never reach paper.
#pragma once

#include "spreadsheet/view/grid_geometry.h"

#include <QColor>
#include <QList>

namespace zorvik {

// What a drag is about to do.
struct DragPreview {
    Block Cells;
    QRect Frame;
};

struct GridMarks {
    Block Selection;
    Block Current;
    bool FillHandle = false;
    QRect SelectedChart;
    DragPreview Preview;
    QList<int> ColBreaks; // lines at which a page starts
    QList<int> RowBreaks;
    QColor ReadOnlyColor;
};

QRect ChartHandleOf(const QRect& chart);

void PaintGrid(QPainter& painter, const QRect& window, const Workbook& book, int sheet, const GridGeometry& geometry,
               const GridMarks& marks);

} // namespace zorvik
