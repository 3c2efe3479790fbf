/*
 * Collects the fonts, number formats, colours and XF records that the cells of a book need, and
 * hands each cell the number of its XF. XfFor is the way in: it settles the decimals, builds a
 * format string, packs a record and reuses an equal one if there is one. The numbers handed out
 * are positions in lists that only grow, so entries must not be removed or reordered. WriteTo
 * emits what has been collected, so it has to follow the last XfFor call.
 */
#include "spreadsheet/io/excel_styles.h"

#include "platform/error.h"
#include "spreadsheet/model/number_format.h"

#include <algorithm>
#include <array>

namespace zorvik {
namespace {

constexpr int StyleXfCount = 15; // Excel expects these before the first cell XF
constexpr int MaxXfCount = 4000;
constexpr int DefaultFontCopies = 4; // and there is no font number 4
constexpr int FirstCustomFormat = 164;
constexpr int FirstPaletteIndex = 8;
constexpr int PaletteSize = 56;
constexpr unsigned AutomaticFontColor = 0x7FFF;
constexpr unsigned AutomaticForeground = 0x40;
constexpr unsigned AutomaticBackground = 0x41;
constexpr int GeneralWidth = 11; // Excel's general format rounds anything longer
// Cannot be a real count of places, so it also serves as a distinct value in the cache key.
constexpr int FreeDecimals = -1;
const QString General = "General";

// Gives equal items one position. Appending only at the end keeps the positions returned earlier
// valid.
template <typename Item>
int Intern(QList<Item>& list, const Item& item)
{
    if (!list.contains(item))
        list.append(item);
    return static_cast<int>(list.indexOf(item));
}

// Excel has no "as many places as needed" that goes with grouping or a symbol, so each value gets the places it shows.
int DecimalsShown(const CellStyle& style, const CellValue& value)
{
    if (style.HasFixedDecimals())
        return style.Decimals;
    const bool isPlain = (style.Kind == NumberKind::General || style.Kind == NumberKind::Number) &&
                         style.Grouping == DigitGrouping::None;
    // Text and blanks have no decimals to count, so they share one variant of the style: the
    // general format when plain, otherwise two places.
    if (!value.IsNumber())
        return isPlain ? FreeDecimals : 2;
    const QString shown = FormatValue(value, style);
    if (isPlain && (shown.size() <= GeneralWidth || shown.contains('e', Qt::CaseInsensitive)))
        return FreeDecimals;
    // Counts the digits straight after the point and stops at anything else: 12.5% leaves "5%" and
    // gives 1, and a text without a point gives 0.
    const QString fraction = shown.section('.', 1);
    return static_cast<int>(std::ranges::find_if_not(fraction, [](QChar c) { return c.isDigit(); }) - fraction.begin());
}

QString PositiveFormat(const CellStyle& style, int decimals)
{
    if (decimals == FreeDecimals)
        return General;
    // With no decimals the point goes too, so the format is "0" and not "0.".
    const QString fraction = decimals > 0 ? "." + QString(decimals, '0') : QString();
    const QString digits = (style.Grouping == DigitGrouping::Thousands ? "#,##0" : "0") + fraction;
    switch (style.Kind) {
    case NumberKind::Currency:
        // The quotes make Excel show the symbol as literal text instead of reading its letters as
        // format codes.
        return '"' + CurrencyText(style.Currency) + '"' + digits;
    case NumberKind::Percent:
        return digits + '%';
    case NumberKind::Scientific:
        return "0" + fraction + "E+00";
    default:
        return digits;
    }
}

QString NumberFormat(const CellStyle& style, int decimals)
{
    if (style.Kind == NumberKind::Text)
        return "@";
    const bool hidesZero = style.Zero == ZeroDisplay::Hidden;
    if (style.Kind == NumberKind::Time || style.Kind == NumberKind::Date) {
        const QString moment = style.Kind == NumberKind::Time          ? "hh:mm:ss"
                               : style.Date == DateStyle::Chinese      ? R"(yyyy"年"m"月"d"日")"
                               : style.Date == DateStyle::ChineseMonth ? R"(yyyy"年"m"月")"
                                                                       : R"(yyyy\-mm\-dd)";
        // The sections stand for positive, negative, zero and text. The empty third one blanks a
        // zero, which would otherwise show as a date or time.
        return hidesZero ? moment + ";General;;@" : moment;
    }
    const QString positive = PositiveFormat(style, decimals);
    const bool inParentheses = style.Negative == NegativeStyle::Parentheses;
    if (!hidesZero && !inParentheses)
        return positive;
    // A negative section of its own loses Excel's automatic minus, so the sign or the parentheses
    // are written out. Two decimals with parentheses and hidden zeros give 0.00;\(0.00\);;@.
    return positive + ';' + (inParentheses ? "\\(" + positive + "\\)" : "\\-" + positive) + (hidesZero ? ";;@" : "");
}

// Packs horizontal alignment into the low bits, wrapping into bit 3 and vertical alignment from
// bit 4. Right, top and wrapped gives 3 | 8 | 0 = 11. Horizontal 0 lets Excel align by the kind of
// value, and vertical falls back to the middle.
unsigned Alignment(const CellStyle& style)
{
    constexpr unsigned Wrap = 0x08;
    const unsigned horizontal = style.Align & CellAlign::HCenter ? 2
                                : style.Align & CellAlign::Right ? 3
                                : style.Align & CellAlign::Left  ? 1
                                                                 : 0;
    const unsigned vertical = style.Align & CellAlign::Top ? 0 : style.Align & CellAlign::Bottom ? 2 : 1;
    return horizontal | (style.Layout == TextLayout::Wrap ? Wrap : 0) | vertical << 4;
}

// Excel has no heavy dotted line; its heavy dashed one stands in.
unsigned LineCode(const BorderLine& line)
{
    // Indexed by the distance from LineStyle::Thin, so the entries must follow the order of that
    // enum.
    static constexpr std::array<unsigned, 11> Codes{1, 2, 5, 3, 4, 9, 11, 8, 8, 10, 12};
    return line.IsVisible() ? Codes[static_cast<int>(line.Style) - static_cast<int>(LineStyle::Thin)] : 0;
}

// The square root is left out because distances are only compared; the largest, 3 * 255 * 255,
// fits an int.
int Distance(QRgb a, QRgb b)
{
    const auto square = [](int n) { return n * n; };
    return square(qRed(a) - qRed(b)) + square(qGreen(a) - qGreen(b)) + square(qBlue(a) - qBlue(b));
}

} // namespace

// Black and white take the first two palette places. The default style is interned at once, so it
// becomes the first cell XF, number 15, and its font becomes font 0, which WriteTo relies on being
// there.
ExcelStyles::ExcelStyles(const Workbook& book) : FBook(book), FPalette{qRgb(0, 0, 0), qRgb(255, 255, 255)}
{
    XfFor(0, {});
}

int ExcelStyles::XfFor(StyleId id, const CellValue& value)
{
    const CellStyle& style = FBook.Styles.At(id);
    // One style can need several XFs: with grouping and free decimals, 1.5 and 2.25 show one and
    // two places and so get different formats.
    const std::pair key(id, DecimalsShown(style, value));
    auto found = FKnown.constFind(key);
    // Different keys may still build the same record; Intern then gives them the same number.
    if (found == FKnown.constEnd())
        found = FKnown.insert(key, StyleXfCount + Intern(FXfs, MakeXf(style, NumberFormat(style, key.second))));
    // Tested on cached numbers as well, so a style that went over the limit fails again whenever
    // it is asked for. The last number allowed is 3999.
    if (*found >= MaxXfCount)
        throw Error("单元格格式的种类太多，超出了Excel文件的限制。");
    return *found;
}

BiffFields ExcelStyles::MakeXf(const CellStyle& style, const QString& numberFormat)
{
    constexpr unsigned Locked = 0x0001;
    constexpr unsigned OwnAttributes = 0xFC;
    const auto code = [&](BorderSide side) { return LineCode(style.Border(side)); };
    const auto color = [&](BorderSide side) {
        // An invisible line must not ask for its colour, or it would use up a palette place.
        return code(side) ? ColorFor(style.Border(side).Color, AutomaticForeground) : 0;
    };
    using enum BorderSide;
    // When both diagonals are drawn, the backslash decides the style and colour of the two.
    const BorderSide diagonal = code(Backslash) ? Backslash : Slash; // the two share one line style
    const unsigned solidFill = FBook.Colors.Has(style.BackColor) ? 1 : 0;
    BiffFields xf;
    xf.U16(FontFor(style)).U16(FormatFor(numberFormat)).U16(Locked).U8(Alignment(style)).U16(0).U8(OwnAttributes);
    // Line codes take four bits each, colours seven, and the top two bits switch the diagonals on.
    // Palette numbers end at 63 and the automatic ones at 0x41, so they stay within seven bits.
    xf.U32(code(Left) | code(Right) << 4 | code(Top) << 8 | code(Bottom) << 12 | color(Left) << 16 |
           color(Right) << 23 | (code(Backslash) ? 1u << 30 : 0) | (code(Slash) ? 1u << 31 : 0));
    xf.U32(color(Top) | color(Bottom) << 7 | color(diagonal) << 14 | code(diagonal) << 21 | solidFill << 26);
    // A solid fill is painted in the pattern's foreground colour, so the cell's background goes
    // there. Palette colour 8 gives 8 | 0x41 << 7 = 0x2088.
    return xf.U16(ColorFor(style.BackColor, AutomaticForeground) | AutomaticBackground << 7);
}

int ExcelStyles::FontFor(const CellStyle& style)
{
    constexpr unsigned Italic = 0x02;
    constexpr unsigned ChineseCharset = 134;
    constexpr int MaxNameLength = 31;
    // The record holds twentieths of a point: 10.5 points become 210.
    const int twips = qRound(std::clamp(style.PointSize(), 1.0F, 409.0F) * 20);
    BiffFields font;
    font.U16(twips).U16(style.FontStyle & FontBits::Italic ? Italic : 0);
    font.U16(ColorFor(style.TextColor, AutomaticFontColor)).U16(style.FontStyle & FontBits::Bold ? 700 : 400);
    font.U16(0).U8(style.FontStyle & FontBits::Underline ? 1 : 0).U8(0).U8(ChineseCharset).U8(0);
    font.ShortText(FBook.Fonts.At(style.FontIndex).left(MaxNameLength));
    const int index = Intern(FFonts, font);
    // The first font is written four times, as 0 to 3, and number 4 is skipped, so the second font
    // in the list is 1 + 4 = 5.
    return index == 0 ? 0 : index + DefaultFontCopies;
}

int ExcelStyles::FormatFor(const QString& numberFormat)
{
    return numberFormat == General ? 0 : FirstCustomFormat + Intern(FFormats, numberFormat);
}

// Once the palette is full, the nearest colour in it.
unsigned ExcelStyles::ColorFor(int color, unsigned automatic)
{
    if (!FBook.Colors.Has(color))
        return automatic;
    const QRgb rgb = FBook.Colors.At(color);
    if (FPalette.size() < PaletteSize)
        return FirstPaletteIndex + Intern(FPalette, rgb);
    // A colour already in the palette has distance 0 and is still matched exactly.
    const auto nearest = std::ranges::min_element(FPalette, {}, [rgb](QRgb other) { return Distance(rgb, other); });
    return FirstPaletteIndex + static_cast<unsigned>(nearest - FPalette.begin());
}

void ExcelStyles::WriteTo(BiffStream& stream) const
{
    // Starts at 1 because the loop below writes the first font once more, which makes four copies
    // in all.
    for (int copy = 1; copy < DefaultFontCopies; ++copy)
        stream.Add(BiffId::Font, FFonts.first());
    for (const BiffFields& font : FFonts)
        stream.Add(BiffId::Font, font);
    for (int i = 0; i < FFormats.size(); ++i)
        stream.Add(BiffId::Format, BiffFields().U16(FirstCustomFormat + i).Text(FFormats[i]));

    constexpr unsigned LockedStyleWithoutParent = 0xFFF5;
    constexpr unsigned BottomAligned = 0x20;
    BiffFields styleXf;
    styleXf.U32(0).U16(LockedStyleWithoutParent).U32(BottomAligned).U32(0).U32(0);
    styleXf.U16(AutomaticForeground | AutomaticBackground << 7);
    // These must precede the cell XFs, since XfFor has already added their count to the numbers it
    // returned.
    for (int i = 0; i < StyleXfCount; ++i)
        stream.Add(BiffId::Xf, styleXf);
    for (const BiffFields& xf : FXfs)
        stream.Add(BiffId::Xf, xf);
    constexpr unsigned BuiltInOnFirstXf = 0x8000;
    stream.Add(BiffId::Style, BiffFields().U16(BuiltInOnFirstXf).U8(0).U8(0xFF));

    BiffFields palette;
    palette.U16(PaletteSize);
    for (int i = 0; i < PaletteSize; ++i) {
        // The record has a fixed length, so unused places are filled with white.
        const QRgb rgb = FPalette.value(i, qRgb(255, 255, 255));
        palette.U8(qRed(rgb)).U8(qGreen(rgb)).U8(qBlue(rgb)).U8(0);
    }
    stream.Add(BiffId::Palette, palette);
}

} // namespace zorvik
