/*
 * Turns a cell's text into lines, measures them and draws them, and uses the same measuring to
 * find the best size of a column or row. The constructor breaks or shortens the text for the given
 * room, after which Width, Height and Draw work from the stored lines. OfNumber builds such texts
 * repeatedly until one fits. BestLineSize takes the largest need among the cells of a line. Font
 * and room must be in the same units, those of the painter or, at scale 1, sheet pixels.
 */
#include "spreadsheet/view/cell_text.h"

#include "spreadsheet/model/number_format.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace zorvik {
namespace {

constexpr double PixelsPerPoint = 96.0 / 72;
constexpr double MaxFontPixels = 20000;
// Chinese faces ask for nearly one and a half of their size per line, which forms drawn for other faces do not have.
constexpr double LineSpacing = 1.25;
constexpr double BaselineBelowMiddle = 0.38;
constexpr double SmallestShrink = 0.7;
constexpr int MostDecimalsTried = 10;

QStringList Wrapped(const QString& paragraph, const QFont& font, int room, const QPaintDevice* device)
{
    QTextLayout layout(paragraph, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Every line needs its width before its text range is read or the next one is created. The
        // width is kept at 1 or more, since padding can leave a narrow cell no room.
        line.setLineWidth(std::max(room, 1));
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

QSize NeededSize(const Workbook& book, CellAddress at, int width, Lines lines)
{
    const Cell& cell = book.CellAt(at);
    CellStyle style = book.StyleAt(at);
    // A column is measured for its full text, so neither wrapping nor an ellipsis may shorten it.
    // Line breaks within the text still count.
    if (lines == Lines::Cols || style.Layout != TextLayout::Wrap || cell.Content.IsNumber())
        style.Layout = TextLayout::SingleLine;
    const auto& caption = cell.Extras().CheckBox;
    const CellText text(caption ? *caption : book.DisplayText(at), style, CellFont(book, style, 1),
                        width - 2 * CellPadding);
    const int box = caption ? CheckBoxSize + CellPadding : 0;
    // Nothing to show needs no size, which lets BestLineSize fall back on the default.
    if (text.Width() + box == 0)
        return {0, 0};
    // A text of 50 by 20 needs 62 by 24, and a check box adds 16 to the width.
    return {text.Width() + box + 4 * CellPadding, text.Height() + CellPadding + 1};
}

} // namespace

QFont CellFont(const Workbook& book, const CellStyle& style, double scale)
{
    QFont font(book.Fonts.At(style.FontIndex));
    // Scaled from the size on screen and never rounded up, so that what fits there also fits on paper.
    const double pixels = std::round(style.PointSize() * PixelsPerPoint) * scale;
    // The cast cuts off the fraction: 10 points give 13 pixels on screen, and at a scale of 1.5
    // the 19.5 becomes 19.
    font.setPixelSize(static_cast<int>(std::clamp(pixels, 1.0, MaxFontPixels)));
    font.setBold(style.FontStyle & FontBits::Bold);
    font.setItalic(style.FontStyle & FontBits::Italic);
    font.setUnderline(style.FontStyle & FontBits::Underline);
    font.setKerning(false); // keeps the figures of a column more even
    return font;
}

CellText::CellText(const QString& text, const CellStyle& style, const QFont& font, int room, const QPaintDevice* device)
    : FFont(font), FMetrics(font, device)
{
    // Empty paragraphs are kept, so blank lines take up height and an empty text still has one
    // line.
    for (QString paragraph : text.split('\n')) {
        paragraph.remove('\r');
        if (style.Layout == TextLayout::Wrap && FMetrics.horizontalAdvance(paragraph) > room)
            FLines << Wrapped(paragraph, font, room, device);
        else if (style.Layout == TextLayout::Ellipsis)
            FLines << FMetrics.elidedText(paragraph, Qt::ElideRight, room);
        else
            FLines << paragraph;
    }
    for (const QString& line : FLines)
        FWidth = std::max(FWidth, qCeil(FMetrics.horizontalAdvance(line)));
}

CellText CellText::OfNumber(double number, const CellStyle& style, QFont font, int room, const QPaintDevice* device)
{
    CellStyle shown = style;
    shown.Layout = TextLayout::SingleLine;
    QString digits = FormatValue(number, shown);
    CellText text(digits, shown, font, room, device);
    if (!style.HasFixedDecimals()) {
        // Two places always stay: these are mostly sums of money.
        for (int places = MostDecimalsTried; places >= 2 && text.Width() > room; --places) {
            shown.Decimals = places;
            const QString shorter = FormatValue(number, shown);
            // A shorter form is taken only if the number does not round to zero in it: 0.0004 does
            // not become 0.000.
            if (shorter.size() < digits.size() && RoundDecimal(number, places) != 0)
                text = CellText(digits = shorter, shown, font, room, device);
        }
    }
    if (text.Width() <= room)
        return text;

    // With room for 40, a width of 50 gives 0.8, and a font of 16 pixels drops to 12. A width of
    // 60 gives 0.67 and so "###", as does a room of zero or less.
    const double shrink = static_cast<double>(room) / text.Width();
    if (shrink < SmallestShrink)
        return {"###", shown, font, room, device};
    font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * shrink)));
    return {digits, shown, font, room, device};
}

int CellText::LineHeight() const
{
    return qRound(FFont.pixelSize() * LineSpacing);
}

void CellText::Draw(QPainter& painter, const QRect& area, int align) const
{
    // Centred unless a bit says otherwise. Several lines that overrun the area by more than half a
    // line start at the top, so that the beginning can be read.
    int top = area.top() + (area.height() - Height()) / 2;
    if (align & CellAlign::Top || (FLines.size() > 1 && Height() > area.height() + LineHeight() / 2))
        top = area.top();
    else if (align & CellAlign::Bottom)
        top = area.top() + area.height() - Height();

    painter.setFont(FFont);
    // For a font of 16 pixels the line is 20 high and the baseline lies 16 below its top.
    int baseline = top + qRound(LineHeight() / 2.0 + FFont.pixelSize() * BaselineBelowMiddle);
    for (const QString& line : FLines) {
        // Negative when the line is too wide; it then sticks out on the sides that
        // CellPainter::PaintText reckons with.
        const int spare = area.width() - (FLines.size() == 1 ? FWidth : qCeil(FMetrics.horizontalAdvance(line)));
        const int indent = align & CellAlign::HCenter ? spare / 2 : align & CellAlign::Right ? spare : 0;
        painter.drawText(area.left() + indent, baseline, line);
        baseline += LineHeight();
    }
}

int BestLineSize(const Workbook& book, int sheetIndex, Lines lines, int index)
{
    const Sheet& sheet = book.SheetAt(sheetIndex);
    const Block line = sheet.Bounds().With(lines, {index, index});
    const QList<Block> merges = sheet.MergesIn(line);
    int best = 0;
    sheet.Cells.ForEach(line, [&](CellPos pos, const Cell&) {
        const auto merge = std::ranges::find_if(merges, [pos](const Block& block) { return block.Contains(pos); });
        const Block face = merge == merges.end() ? Block::Of(pos) : *merge;
        // A merged block counts once, at its top left cell, and not at all if it spans several of
        // the lines being measured.
        if (face.Along(lines).Count() > 1 || face.TopLeft() != pos)
            return;
        // For a row, text wraps within the full width of its merged block, so the widths of all
        // its columns are added.
        int width = 0;
        for (int col = face.Col1; col <= face.Col2; ++col)
            width += sheet.Cols.Size(col);
        const QSize needed = NeededSize(book, {pos.Col, pos.Row, sheetIndex}, width, lines);
        best = std::max(best, lines == Lines::Cols ? needed.width() : needed.height());
    });
    const int usual = sheet.Along(lines).DefaultSize;
    // A column with content may become narrower than the default, but a row may not become lower.
    if (best == 0 || lines == Lines::Rows)
        best = std::max(best, usual);
    return std::min(best, MaxLineSize);
}

} // namespace zorvik
