/*
 * Finds the next or previous cell whose value, formula or note matches a text. FindNext first
 * gathers all matches in the sheets searched, then locates the starting cell among them by binary
 * search and takes its neighbour, wrapping round at the ends.
 */
#include "spreadsheet/model/find.h"

#include <QList>

#include <algorithm>
#include <tuple>

namespace zorvik {

namespace {

bool Matches(const Workbook& book, CellAddress at, const FindOptions& options)
{
    const Qt::CaseSensitivity sensitivity = options.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto matches = [&](const QString& text) {
        return options.WholeCell ? text.compare(options.Text, sensitivity) == 0
                                 : text.contains(options.Text, sensitivity);
    };
    const Cell& cell = book.CellAt(at);
    if (options.In == FindIn::Values)
        return matches(cell.Content.Text()) || matches(book.DisplayText(at));
    return matches(options.In == FindIn::Formulas ? cell.FormulaText() : cell.Extras().Note);
}

auto Place(const CellAddress& at)
{
    return std::tuple(at.Sheet, at.Row, at.Col);
}

} // namespace

std::optional<CellAddress> FindNext(const Workbook& book, CellAddress after, const FindOptions& options)
{
    QList<CellAddress> found;
    // An empty search text finds nothing; without this test it would be contained in every cell's
    // text.
    for (int sheet = 0; sheet < book.SheetCount() && !options.Text.isEmpty(); ++sheet) {
        if (!options.AllSheets && sheet != after.Sheet)
            continue;
        const Sheet& page = book.SheetAt(sheet);
        // The cells have to be visited row by row, since the binary searches below need the
        // matches sorted as Place orders them.
        page.Cells.ForEach(page.Body(), [&](CellPos pos, const Cell&) {
            // The cursor cannot rest on a cell that a merged block covers, so the search would never get past it.
            const CellAddress at{pos.Col, pos.Row, sheet};
            if (Matches(book, at, options) && page.MergeAt(pos).value_or(Block::Of(pos)).TopLeft() == pos)
                found.append(at);
        });
    }
    if (found.isEmpty())
        return std::nullopt;
    if (options.Backwards) {
        // This is the first match at or after the starting cell, so the one before it lies
        // strictly earlier.
        const auto next = std::ranges::lower_bound(found, Place(after), {}, Place);
        return next == found.begin() ? found.last() : *(next - 1);
    }
    const auto next = std::ranges::upper_bound(found, Place(after), {}, Place);
    return next == found.end() ? found.first() : *next;
}

} // namespace zorvik
