/*
 * Resolves a cell's link: a web or mail address is opened at once and yields no cell, while other
 * targets must lead to a place within the book.
 */
#include "spreadsheet/model/hyperlink.h"

#include "platform/error.h"
#include "platform/prompts.h"

namespace zorvik {

std::optional<CellAddress> LinkedPlace(const Workbook& book, int sheet, const QString& target)
{
    if (!target.startsWith('#'))
        return {};
    const QString place = target.mid(1);
    if (const std::optional<NamedBlock> name = book.FindName(place))
        return CellAddress{name->Area.Col1, name->Area.Row1, name->Sheet};
    // A defined name has already won over a cell name. Splitting at the last mark lets a label
    // contain one: "a!b!C5" is C5 on "a!b".
    const qsizetype mark = place.lastIndexOf('!');
    const std::optional<CellPos> pos = ParseCellName(place.mid(mark + 1));
    if (!pos)
        return {};
    const CellAddress at{pos->Col, pos->Row, mark < 0 ? sheet : book.IndexOfLabel(place.left(mark))};
    return book.Has(at) ? std::optional(at) : std::nullopt;
}

std::optional<CellAddress> FollowHyperlink(const Workbook& book, CellAddress link)
{
    const QString target = book.CellAt(link).Extras().Hyperlink;
    if (IsWebOrMailAddress(target)) {
        ShellOpen(target);
        return {};
    }
    if (const std::optional<CellAddress> place = LinkedPlace(book, link.Sheet, target))
        return place;
    throw Error(QString("无法打开链接“%1”：只能打开网址、电子邮件地址或本文件中的位置。").arg(target));
}

} // namespace zorvik
