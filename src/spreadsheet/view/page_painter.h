// Draws the pages of a sheet, with their headers and footers, for the preview, the printer and PDF alike.
#pragma once

#include "spreadsheet/io/pagination.h"

class QPainter;

namespace zorvik {

// Keeps a reference to the book.
class PagePainter {
public:
    PagePainter(const Workbook& book, int sheet);

    const Pagination& Pages() const { return FPages; }

    // The paper's corner is the painter's origin. Layout is in whole painter units, so they should be fine ones.
    void Paint(QPainter& painter, int page, double unitsPerInch) const;

private:
    void PaintCells(QPainter& painter, const Page& page, double unit) const;
    void PaintCaptions(QPainter& painter, int page, double unit) const;

    const Workbook& FBook;
    const int FSheet;
    const PrintSettings& FPrint;
    const Pagination FPages;
};

} // namespace zorvik
