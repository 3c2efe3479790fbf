#include "spreadsheet/model/sheet.h"

#include <algorithm>

namespace zorvik {

int Axis::VisibleSize(int index) const
{
    const auto hides = [index](const Outline& outline) { return outline.Collapsed && outline.Range.Contains(index); };
    return std::ranges::any_of(Outlines, hides) ? 0 : Size(index);
}

int Axis::Level(const Outline& outline) const
{
    const auto encloses = [inner = outline.Range](const Outline& other) {
        return other.Range != inner && other.Range.Contains(inner.First) && other.Range.Contains(inner.Last);
    };
    return static_cast<int>(std::ranges::count_if(Outlines, encloses));
}

std::optional<Block> Sheet::MergeAt(CellPos pos) const
{
    for (const Block& merge : Merges) {
        if (merge.Contains(pos))
            return merge;
    }
    return std::nullopt;
}

QList<Block> Sheet::MergesIn(const Block& block) const
{
    QList<Block> found;
    for (const Block& merge : Merges) {
        if (merge.Intersects(block))
            found.append(merge);
    }
    return found;
}

Block Sheet::WithWholeMerges(Block block) const
{
    for (Block previous; previous != block;) {
        previous = block;
        for (const Block& merge : Merges) {
            if (merge.Intersects(block))
                block = block.United(merge);
        }
    }
    return block;
}

QString DefaultSheetLabel(int number)
{
    return QStringLiteral("第%1页").arg(number);
}

} // namespace zorvik
