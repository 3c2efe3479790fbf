// Draws blocks of a sheet on any painter: the one rendering behind the screen, the preview, paper and PDF.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;

namespace zorvik {

struct PaintOptions {
    // Painter units to a sheet pixel. Sizes and fonts are rounded to whole units, so for paper give the printer's
    // resolution here (dots per inch / 96, times the print scale) rather than scaling the painter.
    double Scale = 1;
    bool GridLines = false;
    bool Colors = true;    // otherwise black on white
    bool OnScreen = false; // marks notes, and keeps lines at their screen widths whatever the scale
    QColor ReadOnlyColor;  // for read-only cells without a background
    Block Highlighted;     // the headers of its columns and rows stand out
};

// Keeps a reference to the book, whose formulas should be calculated (Document::Book).
class SheetPainter {
public:
    SheetPainter(const Workbook& book, int sheet, const PaintOptions& options = {});

    // In painter units; hidden lines measure 0.
    int SizeOf(Lines lines, int index) const;
    QSize SizeOf(const Block& block) const;
    // Where a block, or a chart, lies when the cell `corner` starts at `origin`.
    QRect RectOf(const Block& block, CellPos corner, QPoint origin) const;
    QRect RectOf(const Chart& chart, CellPos corner, QPoint origin) const;

    // Draws the block with its top left corner at `origin`; column 0 and row 0 come out as headers. Merged blocks, long
    // texts and charts that reach into it are drawn and cut off at its edge; only border lines lap over that. The
    // paper is not cleared first.
    void Paint(QPainter& painter, const Block& block, QPoint origin) const;

private:
    int Offset(Lines lines, int from, int to) const;

    const Workbook& FBook;
    const int FSheetIndex;
    const Sheet& FSheet;
    const PaintOptions FOptions;
};

} // namespace zorvik
