/*
 * Answers questions about a sheet's outlines and merged blocks, and changes the merges. The merge
 * methods share one rule: Merges stays free of overlaps and ordered by PlaceOf, which lets
 * MergesIn search it by halving. AddMerge and RemoveMerges keep that order themselves; code that
 * edits the list directly must call SortMerges before the next search.
 */
#include "spreadsheet/model/sheet.h"

#include <algorithm>
#include <utility>

namespace zorvik {

namespace {

std::pair<int, int> PlaceOf(const Block& merge)
{
    return {merge.Col1, merge.Row1};
}

} // namespace

int Axis::VisibleSize(int index) const
{
    const auto hides = [index](const Outline& outline) { return outline.Collapsed && outline.Range.Contains(index); };
    return std::ranges::any_of(Outlines, hides) ? 0 : Size(index);
}

int Axis::Level(const Outline& outline) const
{
    const auto encloses = [inner = outline.Range](const Outline& other) {
        // An equal range does not enclose, so an outline never counts itself. With 2..9 and 3..5,
        // the inner one has level 1.
        return other.Range != inner && other.Range.Contains(inner.First) && other.Range.Contains(inner.Last);
    };
    return static_cast<int>(std::ranges::count_if(Outlines, encloses));
}

std::optional<Block> Sheet::MergeAt(CellPos pos) const
{
    const QList<Block> found = MergesIn(Block::Of(pos));
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

// Blocks that start in one column lie below one another, so each such run can be searched by halving.
QList<Block> Sheet::MergesIn(const Block& block) const
{
    QList<Block> found;
    for (auto run = Merges.begin(); run != Merges.end() && run->Col1 <= block.Col2;) {
        const auto end = std::ranges::upper_bound(run, Merges.end(), run->Col1, {}, &Block::Col1);
        // Within a run the last rows ascend too. For rows 5 to 6 and merges at rows 1-2, 4-5 and
        // 8-9, the search starts at 4-5 and stops at 8-9.
        for (auto merge = std::ranges::lower_bound(run, end, block.Row1, {}, &Block::Row2);
             merge != end && merge->Row1 <= block.Row2; ++merge) {
            // The rows already fit, but a run that starts left of the block may hold merges that
            // end before it.
            if (merge->Intersects(block))
                found.append(*merge);
        }
        run = end;
    }
    return found;
}

Block Sheet::WithWholeMerges(Block block) const
{
    // Growing over one merge can cut into another, so this repeats until a pass adds nothing.
    for (Block previous; previous != block;) {
        previous = block;
        for (const Block& merge : MergesIn(previous))
            block = block.United(merge);
    }
    return block;
}

void Sheet::AddMerge(const Block& block)
{
    RemoveMerges(block);
    const auto place = std::ranges::lower_bound(std::as_const(Merges), PlaceOf(block), {}, PlaceOf);
    Merges.insert(place, block);
}

void Sheet::RemoveMerges(const Block& block)
{
    const QList<Block> touched = MergesIn(block);
    if (touched.isEmpty())
        return;
    const auto first = std::ranges::lower_bound(Merges, PlaceOf(touched.first()), {}, PlaceOf);
    const auto end = std::ranges::upper_bound(Merges, PlaceOf(touched.last()), {}, PlaceOf);
    // The touched merges lie between these two places, but untouched ones may lie among them,
    // hence the second test.
    Merges.erase(std::remove_if(first, end, [&](const Block& merge) { return merge.Intersects(block); }), end);
}

void Sheet::SortMerges()
{
    std::ranges::sort(Merges, {}, PlaceOf);
}

QString DefaultSheetLabel(int number)
{
    return QStringLiteral("第%1页").arg(number);
}

} // namespace zorvik
