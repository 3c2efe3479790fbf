/*
 * Converts between positions and A1 names. Column letters count in base 26 without a zero digit,
 * so both directions shift by one.
 */
#include "spreadsheet/model/address.h"

namespace zorvik {

namespace {
constexpr int LetterCount = 26;
}

QString ColumnName(int col)
{
    QString name;
    // For 28, 27 % 26 = 1 puts down B and 27 / 26 = 1 goes on, which puts A in front.
    for (; col > 0; col = (col - 1) / LetterCount)
        name.prepend(QChar(u'A' + (col - 1) % LetterCount));
    return name;
}

QString CellName(CellPos pos)
{
    return ColumnName(pos.Col) + QString::number(pos.Row);
}

QString BlockName(const Block& block)
{
    const QString first = CellName(block.TopLeft());
    return block.IsSingleCell() ? first : first + u':' + CellName(block.BottomRight());
}

std::optional<CellPos> ParseCellName(QStringView name)
{
    const char16_t* next = name.utf16();
    const char16_t* const end = next + name.size();
    const auto skipDollar = [&] { next += next != end && *next == u'$'; };

    CellPos pos;
    // The bound on Col keeps the product within int; surplus letters stay unread and fail the
    // check at the end.
    for (skipDollar(); next != end && pos.Col < MaxColCount; ++next) {
        const int letter = *next >= u'a' ? *next - u'a' : *next - u'A';
        if (letter < 0 || letter >= LetterCount)
            break;
        pos.Col = pos.Col * LetterCount + letter + 1;
    }
    for (skipDollar(); next != end && pos.Row < MaxRowCount && *next >= u'0' && *next <= u'9'; ++next)
        pos.Row = pos.Row * 10 + (*next - u'0');

    // Index 0 means that letters or digits were missing, so "A", "12" and an empty name are
    // refused here.
    if (next != end || !Block{1, 1, MaxColCount - 1, MaxRowCount - 1}.Contains(pos))
        return std::nullopt;
    return pos;
}

std::optional<Block> ParseBlockName(QStringView name)
{
    const qsizetype colon = name.indexOf(u':');
    const auto first = ParseCellName((colon < 0 ? name : name.first(colon)).trimmed());
    const auto last = colon < 0 ? first : ParseCellName(name.sliced(colon + 1).trimmed());
    if (!first || !last)
        return std::nullopt;
    return Block::Between(*first, *last);
}

} // namespace zorvik
