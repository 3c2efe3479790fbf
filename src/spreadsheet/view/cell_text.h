// How a cell's text is set: its font, its lines, and the room that it needs.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRect>
#include <QStringList>

class QPainter;

namespace zorvik {

// In sheet pixels.
constexpr int CellPadding = 3;
constexpr int CheckBoxSize = 13;

// `scale` is painter units to a sheet pixel.
QFont CellFont(const Workbook& book, const CellStyle& style, double scale);

// One cell's text, broken into lines for a cell of a given width.
class CellText {
public:
    CellText(const QString& text, const CellStyle& style, const QFont& font, int room,
             const QPaintDevice* device = nullptr);

    // A number is never cut off, which would read as another number: it loses decimals that no format asks for, then
    // shrinks a little, and at last gives way to "###".
    static CellText OfNumber(double number, const CellStyle& style, QFont font, int room, const QPaintDevice* device);

    int Width() const { return FWidth; }
    int Height() const { return static_cast<int>(FLines.size()) * LineHeight(); }
    // `align` holds CellAlign bits. Nothing is clipped.
    void Draw(QPainter& painter, const QRect& area, int align) const;

private:
    int LineHeight() const;

    QFont FFont;
    QFontMetricsF FMetrics;
    QStringList FLines;
    int FWidth = 0;
};

// The size, in sheet pixels, at which all the cells of a column or row show in full. Blocks merged across it do not
// count. A line with nothing in it gets the default size, and so does a row that needs less.
int BestLineSize(const Workbook& book, int sheet, Lines lines, int index);

} // namespace zorvik
