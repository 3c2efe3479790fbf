/*
 * Lays a sheet out into pages once, on construction, and then draws a page, counted from 0, each
 * time it is asked to. The cells come first and the captions over them, within one save and
 * restore, so the caller's painter gets its state back. Layout measures are in pixels, and both
 * drawing steps turn them into painter units with the factor `unit`.
 */
#include "spreadsheet/view/page_painter.h"

#include "spreadsheet/view/sheet_painter.h"

#include <QPainter>

#include <algorithm>

namespace zorvik {
namespace {

constexpr double CaptionPixels = 12;
constexpr int MaxFirstPageNumber = 1000000;

} // namespace

PagePainter::PagePainter(const Workbook& book, int sheet)
    : FBook(book), FSheet(sheet), FPrint(book.SheetAt(sheet).Print), FPages(Paginate(book, sheet))
{
}

void PagePainter::Paint(QPainter& painter, int page, double unitsPerInch) const
{
    painter.save();
    PaintCells(painter, FPages.PageAt(page), unitsPerInch / PixelsPerInch);
    PaintCaptions(painter, page, unitsPerInch / PixelsPerInch);
    painter.restore();
}

void PagePainter::PaintCells(QPainter& painter, const Page& page, double unit) const
{
    const SheetPainter cells(FBook, FSheet,
                             {.Scale = unit * FPages.Scale, .GridLines = FPrint.GridLines, .Colors = FPrint.Colors});
    // What the scaled page leaves over of the body; half of it goes before the cells when they are
    // centred.
    const QSizeF spare = FPages.Body.size() - QSizeF(page.Cols.Size, page.Rows.Size) * FPages.Scale;
    const QPointF centering(FPrint.CenterHorizontally ? spare.width() / 2 : 0,
                            FPrint.CenterVertically ? spare.height() / 2 : 0);
    // Rounded once here; from then on whole cell sizes are added, so neighbouring blocks meet
    // without gaps.
    const QPoint corner = ((FPages.Body.topLeft() + centering) * unit).toPoint();
    int top = corner.y();
    for (const Span rows : page.Rows.Shown) {
        int left = corner.x();
        QSize size;
        for (const Span cols : page.Cols.Shown) {
            const Block block{cols.First, rows.First, cols.Last, rows.Last};
            cells.Paint(painter, block, {left, top});
            size = cells.SizeOf(block);
            left += size.width();
        }
        top += size.height();
    }
}

void PagePainter::PaintCaptions(QPainter& painter, int page, double unit) const
{
    QFont font(FBook.Fonts.At(0));
    // Qt refuses a pixel size of zero, which a small unit would round to.
    font.setPixelSize(std::max(1, qRound(CaptionPixels * unit)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF frame(QPointF(FPages.Body.left(), TenthsToPixels(FPrint.HeaderMargin)) * unit,
                       QPointF(FPages.Body.right(), FPages.Paper.height() - TenthsToPixels(FPrint.FooterMargin)) *
                           unit);
    // With a first number of 5 and three pages this is 4: the pages are numbered 5, 6 and 7, and
    // the total handed on is 7, the last page's number.
    const int before = std::clamp(FPrint.FirstPageNumber, 0, MaxFirstPageNumber) - 1;
    const auto draw = [&](const QString& text, Qt::Alignment alignment) {
        painter.drawText(
            frame, static_cast<int>(alignment),
            ExpandCaption(text, before + page + 1, before + FPages.PageCount(), FBook.SheetAt(FSheet).Label));
    };
    for (const auto& [caption, edge] : {std::pair{FPrint.Header, Qt::AlignTop}, {FPrint.Footer, Qt::AlignBottom}}) {
        draw(caption.Left, edge | Qt::AlignLeft);
        draw(caption.Center, edge | Qt::AlignHCenter);
        draw(caption.Right, edge | Qt::AlignRight);
    }
}

} // namespace zorvik
