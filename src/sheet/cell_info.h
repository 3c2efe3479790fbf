// The records through which callers read and write a cell's state and a sheet's print settings in one call.
#pragma once

#include "spreadsheet/model/address.h"
#include "spreadsheet/model/style.h"
#include "spreadsheet/model/value.h"

#include <QString>

#include <array>

namespace zorvik {

/// The lines of a cell's left, top, right and bottom sides.
using TCellBorder = std::array<BorderLine, 4>;

/// Selects sides of a TCellBorder.
namespace SideMask {
constexpr int Left = 1, Top = 2, Right = 4, Bottom = 8, All = 16;
}

/// Selects fields of a TCellInfo.
namespace CellMask {
constexpr int ValueType = 1 << 0, Align = 1 << 1, TextLayout = 1 << 2, NumberKind = 1 << 3, Decimals = 1 << 4;
constexpr int ZeroDisplay = 1 << 5, Attr6 = 1 << 6, Attr7 = 1 << 7, Attr8 = 1 << 8, Attr9 = 1 << 9;
constexpr int Attr10 = 1 << 10, Attr11 = 1 << 11, TextColor = 1 << 12, BackColor = 1 << 13, FontIndex = 1 << 14;
constexpr int FontStyle = 1 << 15, FontSize = 1 << 16, CellType = 1 << 17, Attr18 = 1 << 18, Attr19 = 1 << 19;
constexpr int Attr20 = 1 << 20, Formula = 1 << 21, Text = 1 << 22, Number = 1 << 23, Border = 1 << 24;
constexpr int Note = 1 << 25, All = 1 << 26;
} // namespace CellMask

struct TCellInfo {
    TCellBorder Border{}; ///< Only the line styles are written; the colours stay the cell's own.
    QString Note;
    ValueKind ValueType = ValueKind::Empty; ///< Never written.
    int Align = 0;                          ///< CellAlign bits.
    zorvik::TextLayout TextLayout = zorvik::TextLayout::Default;
    zorvik::NumberKind NumberKind = zorvik::NumberKind::General;
    int Decimals = DefaultDecimals;
    zorvik::ZeroDisplay ZeroDisplay = zorvik::ZeroDisplay::Shown;
    int Attr6 = 0; ///< DigitGrouping.
    int Attr7 = 0; ///< NegativeStyle.
    int Attr8 = 0; ///< CurrencySymbol; written only with the currency kind.
    int Attr9 = 0; ///< DateStyle.
    int Attr10 = 0;
    int Attr11 = 0;
    int TextColor = DefaultColor; ///< Palette indices.
    int BackColor = DefaultColor;
    int FontIndex = 0;
    int FontStyle = 0; ///< FontBits.
    float FontSize = DefaultFontSize;
    zorvik::CellType CellType = zorvik::CellType::Normal;
    int Attr18 = 0;
    int Attr19 = 0;
    int Attr20 = 0;
    QString Formula; ///< An empty one is not written.
    QString Text;
    double Number = 0; ///< Never written.
};

/// Lengths are tenths of a millimetre.
struct TCell5SheetPrintInfo {
    int Setting1 = 0;    ///< PaperKind.
    double Setting2 = 1; ///< The scale; 1 is 100 %.
    int Setting3 = 0;    ///< PageOrientation.
    QString HeaderLeft, HeaderCenter, HeaderRight;
    QString FooterLeft, FooterCenter, FooterRight;
    QString Setting4;                                                   ///< The print job's name.
    int Setting5 = 0, Setting6 = 0;                                     ///< Width and height of custom paper.
    int SideValue1 = 0, SideValue2 = 0, SideValue3 = 0, SideValue4 = 0; ///< Left, top, right and bottom margins.
    Span RangePair1, RangePair2; ///< The rows repeated at the top and at the bottom of every page.
    Span RangePair3, RangePair4; ///< The columns repeated at the left and at the right.
    int Flag1 = 0, Flag2 = 0;    ///< Centre horizontally, vertically.
    /// Print the row headers, grid lines, column headers, colours. They read as 1, 2, 4 and 8 when on.
    int PrintOption1 = 0, PrintOption2 = 0, PrintOption3 = 0, PrintOption4 = 0;
    int Setting7 = 0;                                                   ///< PageOrder.
    int Setting8 = 1;                                                   ///< The first page number.
    int Setting9 = 0;                                                   ///< Shrink to one page across.
    int Setting10 = 1;                                                  ///< Copies.
    int Setting11 = 0;                                                  ///< Shrink to one page.
    int AreaValue1 = 1, AreaValue2 = 1, AreaValue3 = 0, AreaValue4 = 0; ///< The print area: Col1, Row1, Col2, Row2.
    int Setting12 = 0, Setting13 = 0;                                   ///< Header and footer margins.

    bool operator==(const TCell5SheetPrintInfo&) const = default;
};

} // namespace zorvik
