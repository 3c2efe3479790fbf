// A cell's format, and the book's tables of formats, colours and fonts that cells share by index.
#pragma once

#include <QHash>
#include <QList>
#include <QRgb>
#include <QStringList>

#include <array>

namespace zorvik {

// The numbers of these enumerations are stored in files and passed by callers. Any other number is carried unchanged
// and shown like the first one.

// Bits of CellStyle::Align. Without a horizontal bit numbers go right and texts left; without a vertical bit, centre.
namespace CellAlign {
constexpr int Left = 1, Right = 2, HCenter = 4, Top = 8, Bottom = 16, VCenter = 32;
constexpr int Horizontal = Left | Right | HCenter, Vertical = Top | Bottom | VCenter;
} // namespace CellAlign

// Bits of CellStyle::FontStyle.
namespace FontBits {
constexpr int Bold = 2, Italic = 4, Underline = 8;
}

enum class TextLayout { Default = 0, SingleLine = 1, Wrap = 2, Ellipsis = 3 }; // Default is a single line
enum class NumberKind {
    General = 0,
    Number = 1,
    Currency = 2,
    Date = 3,
    Time = 4,
    Percent = 5,
    Scientific = 6,
    Text = 7
};
enum class ZeroDisplay { Shown = 0, Hidden = 1 };
enum class DigitGrouping { None = 0, Thousands = 1 };
enum class NegativeStyle { Minus = 0, Parentheses = 1 };
enum class CurrencySymbol { Yuan = 0, Dollar = 1, Euro = 2, Pound = 3 };
enum class DateStyle { Dashes = 0, Chinese = 1, ChineseMonth = 2 }; // 2024-03-09, 2024年3月9日, 2024年3月
enum class CellType { Normal = 0, ReadOnly = 5 };

enum class LineStyle {
    None = 0,
    Thin = 2,
    Medium,
    Thick,
    Dash,
    Dot,
    DashDot,
    DashDotDot,
    HeavyDash,
    HeavyDot,
    HeavyDashDot,
    HeavyDashDotDot,
};

// Slash rises from the bottom left corner; Backslash falls from the top left one.
enum class BorderSide { Left = 0, Top, Right, Bottom, Slash, Backslash };
constexpr int BorderSideCount = 6;

constexpr int DefaultColor = -1;    // black for text and lines, none for a background
constexpr int DefaultDecimals = 31; // as many places as the number needs; so does any negative count
constexpr float DefaultFontSize = 10;
constexpr float MaxFontSize = 2000;

// Each cell keeps its own four edges; an edge is drawn when either of the two cells that meet there has a line.
struct BorderLine {
    LineStyle Style = LineStyle::None;
    int Color = DefaultColor;

    bool IsVisible() const { return Style >= LineStyle::Thin && Style <= LineStyle::HeavyDashDotDot; }
    bool operator==(const BorderLine&) const = default;
};

struct CellStyle {
    int Align = 0;
    TextLayout Layout = TextLayout::Default;
    NumberKind Kind = NumberKind::General;
    int Decimals = DefaultDecimals;
    ZeroDisplay Zero = ZeroDisplay::Shown;
    DigitGrouping Grouping = DigitGrouping::None;
    NegativeStyle Negative = NegativeStyle::Minus;
    CurrencySymbol Currency = CurrencySymbol::Yuan;
    DateStyle Date = DateStyle::Dashes;
    int TextColor = DefaultColor; // palette index
    int BackColor = DefaultColor;
    int FontIndex = 0;
    int FontStyle = 0;
    float FontSize = DefaultFontSize; // points
    CellType Type = CellType::Normal;
    std::array<int, 5> Carried{}; // callers' attributes, kept and copied but without effect
    std::array<BorderLine, BorderSideCount> Borders{};

    BorderLine& Border(BorderSide side) { return Borders[static_cast<size_t>(side)]; }
    const BorderLine& Border(BorderSide side) const { return Borders[static_cast<size_t>(side)]; }
    bool IsReadOnly() const { return Type == CellType::ReadOnly; }
    bool HasFixedDecimals() const { return Decimals >= 0 && Decimals < DefaultDecimals; }
    float PointSize() const { return FontSize > 0 ? qMin(FontSize, MaxFontSize) : DefaultFontSize; }

    bool operator==(const CellStyle& other) const;
};
size_t qHash(const CellStyle& style, size_t seed = 0);

using StyleId = int; // 0 is the default style

// The three tables only grow, so an index stays good for the life of its book.
class StyleTable {
public:
    StyleTable();
    int Count() const { return static_cast<int>(FStyles.size()); }
    const CellStyle& At(StyleId id) const { return FStyles[id > 0 && id < Count() ? id : 0]; }
    StyleId Intern(const CellStyle& style);

private:
    QList<CellStyle> FStyles;
    QHash<CellStyle, StyleId> FIds;
};

// Starts with black (0) and white (1).
class ColorTable {
public:
    ColorTable();
    int Count() const { return static_cast<int>(FColors.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    QRgb At(int index, QRgb fallback = qRgb(0, 0, 0)) const { return Has(index) ? FColors[index] : fallback; }
    int Intern(QRgb color);

private:
    QList<QRgb> FColors;
};

// Starts with "宋体" (0), which also stands in for an unknown index.
class FontTable {
public:
    FontTable();
    int Count() const { return static_cast<int>(FNames.size()); }
    const QString& At(int index) const { return FNames[index > 0 && index < Count() ? index : 0]; }
    int Intern(const QString& name);

private:
    QStringList FNames;
};

} // namespace zorvik
