/*
 * Sorts the lines of a block by working out an order of line numbers first and then writing the
 * cells to their new places. Every read comes from a copy of the book taken at the start, so a
 * cell that has been overwritten can still be moved. The checks for merges and protection stand
 * before the first write.
 */
#include "spreadsheet/model/sort.h"

#include "platform/error.h"
#include "spreadsheet/model/block_walk.h"

#include <QCollator>

#include <algorithm>
#include <numeric>
#include <vector>

namespace zorvik {

namespace {

// Numbers, then texts, then errors.
int Rank(const CellValue& value)
{
    return value.IsNumber() ? 0 : value.IsText() ? 1 : 2;
}

int Order(const CellValue& a, const CellValue& b, bool ascending, const QCollator& collator)
{
    // Returns before the direction is applied, so that empty cells stay last in a descending sort
    // too.
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() - b.IsEmpty();
    int order = Rank(a) - Rank(b);
    if (order == 0)
        order =
            a.IsNumber() ? (a.Number() > b.Number()) - (a.Number() < b.Number()) : collator.compare(a.Text(), b.Text());
    // Descending also turns the ranks round: errors, then texts, then numbers.
    return ascending ? order : -order;
}

} // namespace

void SortBlock(Document& document, int sheet, const Block& block, Lines lines, const QList<SortKey>& keys)
{
    const Workbook before = document.Book();
    const Block area = block.Intersected(before.SheetAt(sheet).Body());
    if (area.IsEmpty())
        return;
    if (!before.SheetAt(sheet).MergesIn(area).isEmpty())
        throw Error(QStringLiteral("排序区域中含有组合单元格，不能排序。"));
    RequireUnprotected(document, sheet, area);

    const Span sorted = area.Along(lines), positions = area.Along(Crosswise(lines));
    std::vector<int> order(sorted.Count());
    std::iota(order.begin(), order.end(), sorted.First);
    const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    std::ranges::stable_sort(order, [&](int a, int b) {
        for (const SortKey& key : keys) {
            const auto valueOn = [&](int line) {
                return before.CellAt(AddressOn(sheet, lines, line, key.Index)).Content;
            };
            if (const int result = Order(valueOn(a), valueOn(b), key.Ascending, collator))
                return result < 0;
        }
        return false;
    });

    for (int line = sorted.First; line <= sorted.Last; ++line) {
        for (int position = positions.First; position <= positions.Last; ++position) {
            const CellAddress from = AddressOn(sheet, lines, order[line - sorted.First], position);
            const CellAddress to = AddressOn(sheet, lines, line, position);
            if (from != to)
                document.SetCell(to, CopiedCell(before.CellAt(from), from.Pos(), to.Pos()));
        }
    }
}

} // namespace zorvik
