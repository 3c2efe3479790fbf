// Draws what is inside one cell or merged block: background, picture, barcode, check box, text and note mark.
#pragma once

#include "spreadsheet/view/cell_text.h"
#include "spreadsheet/view/sheet_painter.h"

#include <QHash>

#include <functional>

namespace zorvik {

class CellPainter {
public:
    // Given how far a text sticks out to the left and to the right, answers the rectangle that it may cover.
    using Overflow = std::function<QRect(int left, int right)>;

    CellPainter(QPainter& painter, const Workbook& book, int sheet, const PaintOptions& options);

    void PaintBackground(CellPos pos, const QRect& rect) const;
    void PaintContent(CellPos pos, const QRect& rect, const Overflow& overflow = {});
    void PaintHeader(CellPos pos, const QRect& rect);

private:
    int Scaled(int pixels) const;
    const QFont& FontAt(CellPos pos);
    QColor TextColor(const Cell& cell, const CellStyle& style) const;
    void PaintValue(CellPos pos, const QRect& rect, const Overflow& overflow);
    void PaintText(const CellText& text, const QRect& rect, int align, const Overflow& overflow) const;
    void PaintCheckBox(CellPos pos, const QRect& rect);
    void PaintPicture(const CellPicture& picture, const QRect& rect) const;
    void PaintNoteMark(const Cell& cell, const QRect& rect) const;

    QPainter& FPainter;
    const Workbook& FBook;
    const Sheet& FSheet;
    const PaintOptions& FOptions;
    QHash<StyleId, QFont> FFonts;
};

} // namespace zorvik
