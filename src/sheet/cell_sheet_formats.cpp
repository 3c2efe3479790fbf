// TCellSheet: cell formats, singly and through the cell state record.
#include "sheet/cell_sheet.h"

#include "spreadsheet/view/cell5.h"

#include <algorithm>

namespace zorvik {
namespace {

constexpr int ContentFields = CellMask::Formula | CellMask::Note | CellMask::Text;

bool Selects(int mask, int fields)
{
    return (mask & (fields | CellMask::All)) != 0;
}

/// Calls visit(field of the record, attribute of the style) for each format that the mask selects, borders apart.
template <typename Info, typename Style, typename Visit>
void PairFormats(Info& info, Style& style, int mask, Visit visit)
{
    const auto pair = [&](int bit, auto& field, auto& attribute) {
        if (Selects(mask, bit))
            visit(field, attribute);
    };
    pair(CellMask::Align, info.Align, style.Align);
    pair(CellMask::TextLayout, info.TextLayout, style.Layout);
    pair(CellMask::NumberKind, info.NumberKind, style.Kind);
    pair(CellMask::Decimals, info.Decimals, style.Decimals);
    pair(CellMask::ZeroDisplay, info.ZeroDisplay, style.Zero);
    pair(CellMask::Attr6, info.Attr6, style.Grouping);
    pair(CellMask::Attr7, info.Attr7, style.Negative);
    pair(CellMask::Attr8, info.Attr8, style.Currency);
    pair(CellMask::Attr9, info.Attr9, style.Date);
    pair(CellMask::Attr10, info.Attr10, style.Carried[0]);
    pair(CellMask::Attr11, info.Attr11, style.Carried[1]);
    pair(CellMask::TextColor, info.TextColor, style.TextColor);
    pair(CellMask::BackColor, info.BackColor, style.BackColor);
    pair(CellMask::FontIndex, info.FontIndex, style.FontIndex);
    pair(CellMask::FontStyle, info.FontStyle, style.FontStyle);
    pair(CellMask::FontSize, info.FontSize, style.FontSize);
    pair(CellMask::CellType, info.CellType, style.Type);
    pair(CellMask::Attr18, info.Attr18, style.Carried[2]);
    pair(CellMask::Attr19, info.Attr19, style.Carried[3]);
    pair(CellMask::Attr20, info.Attr20, style.Carried[4]);
}

template <typename To, typename From>
void Assign(To& to, From from)
{
    to = static_cast<To>(from);
}

void ApplyBorders(CellStyle& style, const TCellBorder& border, int sideMask)
{
    for (size_t side = 0; side < border.size(); ++side) {
        if (sideMask & ((1 << side) | SideMask::All))
            style.Borders[side].Style = border[side].Style;
    }
}

void ApplyFormats(CellStyle& style, const TCellInfo& info, int mask)
{
    const CurrencySymbol currency = style.Currency;
    PairFormats(info, style, mask, [](auto field, auto& attribute) { Assign(attribute, field); });
    if (info.NumberKind != NumberKind::Currency)
        style.Currency = currency;
    if (Selects(mask, CellMask::Border))
        ApplyBorders(style, info.Border, SideMask::All);
}

void WriteContents(Document& document, CellAddress at, const TCellInfo& info, int mask)
{
    if (Selects(mask, CellMask::Formula) && !info.Formula.isEmpty())
        document.SetFormula(at, info.Formula);
    if (Selects(mask, CellMask::Note))
        document.SetNote(at, info.Note);
    if (Selects(mask, CellMask::Text))
        document.SetValue(at, info.Text);
}

} // namespace

void TCellSheet::GetCellInfo(int sheet, int col, int row, int mask, TCellInfo& info) const
{
    PairFormats(info, Doc().Structure().StyleAt({col, row, sheet}), mask,
                [](auto& field, auto attribute) { Assign(field, attribute); });
    if (Selects(mask, CellMask::ValueType))
        info.ValueType = GetCellValueType(sheet, col, row);
    if (Selects(mask, CellMask::Formula))
        info.Formula = GetCellFormula(col, row, sheet);
    if (Selects(mask, CellMask::Border))
        GetCellBorder(sheet, col, row, info.Border);
    if (Selects(mask, CellMask::Note))
        info.Note = GetCellNote(sheet, col, row);
    if (Selects(mask, CellMask::Text))
        info.Text = GetCellText(col, row, sheet);
    if (Selects(mask, CellMask::Number))
        info.Number = GetCellNumber(col, row, sheet);
}

void TCellSheet::SetCellInfo(int sheet, int col, int row, const TCellInfo& info, int mask)
{
    Doc().EditStyle({col, row, sheet}, [&](CellStyle& style) { ApplyFormats(style, info, mask); });
    WriteContents(Doc(), {col, row, sheet}, info, mask);
}

void TCellSheet::SetRangeCellInfo(int sheet, int col1, int row1, int col2, int row2, const TCellInfo& info, int mask)
{
    const Block block = Shape(sheet).Bounds().Intersected({col1, row1, col2, row2});
    Doc().EditStyles(sheet, block, [&](CellStyle& style) { ApplyFormats(style, info, mask); });
    if (!Selects(mask, ContentFields))
        return;
    for (int row = block.Row1; row <= block.Row2; ++row) {
        for (int col = block.Col1; col <= block.Col2; ++col)
            WriteContents(Doc(), {col, row, sheet}, info, mask);
    }
}

NumberKind TCellSheet::GetCellNumberKind(int sheet, int col, int row) const
{
    return Doc().StyleAt({col, row, sheet}).Kind;
}

void TCellSheet::SetCellNumberKind(int sheet, int col, int row, NumberKind kind)
{
    Doc().EditStyle({col, row, sheet}, [kind](CellStyle& style) { style.Kind = kind; });
}

void TCellSheet::SetCellDecimals(int col, int row, int sheet, int decimals)
{
    Doc().EditStyle({col, row, sheet}, [decimals](CellStyle& style) { style.Decimals = decimals; });
}

ZeroDisplay TCellSheet::GetZeroDisplay(int col, int row, int sheet) const
{
    return Doc().StyleAt({col, row, sheet}).Zero;
}

void TCellSheet::SetZeroDisplay(int col, int row, int sheet, ZeroDisplay value)
{
    Doc().EditStyle({col, row, sheet}, [value](CellStyle& style) { style.Zero = value; });
}

void TCellSheet::SetCellAttr9(int col, int row, int sheet, int value)
{
    Doc().EditStyle({col, row, sheet}, [value](CellStyle& style) { Assign(style.Date, value); });
}

int TCellSheet::GetCellTextColor(int col, int row, int sheet) const
{
    return Doc().StyleAt({col, row, sheet}).TextColor;
}

void TCellSheet::SetCellTextColor(int col, int row, int sheet, int colorIndex)
{
    Doc().EditStyle({col, row, sheet}, [colorIndex](CellStyle& style) { style.TextColor = colorIndex; });
}

int TCellSheet::GetCellBackColor(int col, int row, int sheet) const
{
    return Doc().StyleAt({col, row, sheet}).BackColor;
}

void TCellSheet::SetCellBackColor(int col, int row, int sheet, int colorIndex)
{
    Doc().EditStyle({col, row, sheet}, [colorIndex](CellStyle& style) { style.BackColor = colorIndex; });
}

CellType TCellSheet::GetCellType(int sheet, int col, int row) const
{
    return Doc().StyleAt({col, row, sheet}).Type;
}

void TCellSheet::SetCellType(int sheet, int col, int row, CellType cellType)
{
    Doc().EditStyle({col, row, sheet}, [cellType](CellStyle& style) { style.Type = cellType; });
}

void TCellSheet::GetCellBorder(int sheet, int col, int row, TCellBorder& border) const
{
    const CellStyle style = Doc().StyleAt({col, row, sheet});
    std::copy_n(style.Borders.begin(), border.size(), border.begin());
}

void TCellSheet::WriteBorders(int sheet, int col, int row, const TCellBorder& border, int sideMask)
{
    WriteRangeBorders(sheet, col, row, col, row, border, sideMask);
}

void TCellSheet::WriteRangeBorders(int sheet, int col1, int row1, int col2, int row2, const TCellBorder& border,
                                   int sideMask)
{
    Doc().EditStyles(sheet, {col1, row1, col2, row2}, [&](CellStyle& style) { ApplyBorders(style, border, sideMask); });
}

void TCellSheet::DrawBorder(int sheet, int col1, int row1, int col2, int row2, BorderKind kind, LineStyle style,
                            int color)
{
    DrawBorders(Doc(), sheet, {col1, row1, col2, row2}, kind, {style, color});
}

void TCellSheet::ClearBorder(int sheet, int col1, int row1, int col2, int row2, BorderKind kind)
{
    EraseBorders(Doc(), sheet, {col1, row1, col2, row2}, kind);
}

int TCellSheet::GetColorIndex(const QColor& color)
{
    return Doc().ColorIndex(color.rgb());
}

int TCellSheet::Dispatch167(int a) const
{
    return static_cast<int>(Doc().Structure().Colors.At(a) & RGB_MASK);
}

int TCellSheet::GetFontIndex(const QString& fontName)
{
    return Doc().FontIndex(fontName);
}

QString TCellSheet::GetFontName(int index) const
{
    return Doc().Structure().Fonts.At(index);
}

QColor TCellSheet::GetReadOnlyCellColor() const
{
    return CellControl->RdonlyCellColor();
}

void TCellSheet::SetReadOnlyCellColor(const QColor& value)
{
    CellControl->SetRdonlyCellColor(value);
}

} // namespace zorvik
