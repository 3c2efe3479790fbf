// Divides a sheet into pages by its print settings; preview, printing, PDF and the break marks on screen all use it.
// Lengths are pixels at 96 to the inch.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QList>
#include <QPageSize>
#include <QRectF>

namespace zorvik {

constexpr double PixelsPerInch = 96;
constexpr double MinPrintScale = 0.1;
constexpr double MaxPrintScale = 4;
constexpr int MinPaperSide = 200; // tenths of a millimetre
constexpr int MaxPaperSide = 20000;

// What one page shows along one direction: its own lines, between the header and the lines that are repeated.
struct PageBand {
    Span Own;
    QList<Span> Shown; // in order, Own among them
    double Size = 0;   // of all that is shown, before scaling
};

struct Page {
    PageBand Cols;
    PageBand Rows;
};

struct Pagination {
    QSizeF Paper; // as it is held
    QRectF Body;  // inside the margins
    double Scale = 1;
    PageOrder Order = PageOrder::DownThenAcross;
    QList<PageBand> ColBands;
    QList<PageBand> RowBands;

    int PageCount() const { return static_cast<int>(ColBands.size() * RowBands.size()); }
    Page PageAt(int index) const;
};

// A sheet with nothing to show has no pages. The scale gives way to a line that would not fit on the paper. Throws
// Error when the margins leave no room.
Pagination Paginate(const Workbook& book, int sheet);
// The paper and margins alone, with the same Error.
Pagination BlankPages(const PrintSettings& print);

QPageSize PageSizeOf(const PrintSettings& settings); // held upright
double PrintScaleOf(const PrintSettings& settings);  // held to its limits
double TenthsToPixels(int tenthsOfMillimetre);

// A header or footer text with its codes filled in: &P page, &N pages, &D date, &T time, &A sheet label, && an "&".
QString ExpandCaption(const QString& text, int page, int pageCount, const QString& label);

} // namespace zorvik
