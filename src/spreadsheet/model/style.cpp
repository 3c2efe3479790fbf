/*
 * Compares and hashes cell styles, and fills the tables that give styles, colours and font names
 * their indexes. Each Intern returns the index of an equal entry or appends a new one, and the
 * constructors put the default at index 0, where the lookups of styles and fonts fall back.
 */
#include "spreadsheet/model/style.h"

#include <cstring>
#include <type_traits>

namespace zorvik {

// Styles are compared and hashed as bytes, which needs every member to be made of four-byte words without padding.
static_assert(std::is_trivially_copyable_v<CellStyle> && sizeof(CellStyle) == (15 + 5 + 2 * BorderSideCount) * 4);

bool CellStyle::operator==(const CellStyle& other) const
{
    // Byte equality tells a font size of 0 from -0.
    return std::memcmp(this, &other, sizeof(CellStyle)) == 0;
}

size_t qHash(const CellStyle& style, size_t seed)
{
    return qHashBits(&style, sizeof(style), seed);
}

StyleTable::StyleTable()
{
    Intern(CellStyle{});
}

StyleId StyleTable::Intern(const CellStyle& style)
{
    if (const auto found = FIds.constFind(style); found != FIds.constEnd())
        return *found;
    // Count() is the new style's index only until the append; in the other order the stored id
    // would be one too high.
    FIds.insert(style, Count());
    FStyles.append(style);
    return Count() - 1;
}

ColorTable::ColorTable() : FColors{qRgb(0, 0, 0), qRgb(255, 255, 255)} {}

int ColorTable::Intern(QRgb color)
{
    // Alpha is dropped, so colours that differ only in transparency share an index.
    const QRgb opaque = qRgb(qRed(color), qGreen(color), qBlue(color));
    if (const qsizetype index = FColors.indexOf(opaque); index >= 0)
        return static_cast<int>(index);
    FColors.append(opaque);
    return Count() - 1;
}

FontTable::FontTable() : FNames{QStringLiteral("宋体")} {}

int FontTable::Intern(const QString& name)
{
    if (name.isEmpty())
        return 0;
    if (const qsizetype index = FNames.indexOf(name); index >= 0)
        return static_cast<int>(index);
    FNames.append(name);
    return Count() - 1;
}

} // namespace zorvik
