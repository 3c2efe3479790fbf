/*
 * Carries one insertion or deletion of lines through a sheet. LineShift::Applied maps a span to
 * its new place, and ApplyTo uses that mapping for sizes, breaks, outlines, print ranges, merged
 * blocks and chart sources. The axis is shifted before the charts, because their anchors are held
 * within its new Count.
 */
#include "spreadsheet/model/line_shift.h"

#include <algorithm>
#include <utility>

namespace zorvik {

namespace {

void ShiftAxis(Axis& axis, const LineShift& shift)
{
    const int sizeBefore = shift.At > 1 ? axis.Size(shift.At - 1) : axis.DefaultSize;
    QMap<int, int> sizes;
    for (auto it = axis.Sizes.cbegin(); it != axis.Sizes.cend(); ++it) {
        if (const Span line = shift.Applied(Span{it.key(), it.key()}); !line.IsEmpty())
            sizes.insert(sizes.cend(), line.First, it.value());
    }
    for (int i = 0; i < shift.Delta && sizeBefore != axis.DefaultSize && sizeBefore > 0; ++i)
        sizes.insert(shift.At + i, sizeBefore);
    axis.Sizes = sizes;

    for (const int index : std::exchange(axis.Breaks, {})) {
        if (const Span line = shift.Applied(Span{index, index}); !line.IsEmpty())
            axis.Breaks.insert(line.First);
    }
    for (Outline& outline : axis.Outlines)
        outline.Range = shift.Applied(outline.Range);
    NormalizeOutlines(axis.Outlines);

    // A pane frozen at the sheet's edge stays at the edge.
    const bool frozenAtEdge = axis.Frozen.First == 1;
    // One line inserted at 1 turns a pane 1..2 into 2..3, and putting First back makes it 1..3.
    axis.Frozen = shift.Applied(axis.Frozen);
    if (frozenAtEdge)
        axis.Frozen.First = 1;
    axis.Count += shift.Delta;
}

void ShiftPrintSettings(PrintSettings& print, const LineShift& shift)
{
    const bool rows = shift.Along == Lines::Rows;
    for (Span* repeated : {rows ? &print.TopRows : &print.LeftCols, rows ? &print.BottomRows : &print.RightCols})
        *repeated = shift.Applied(*repeated);
    print.Area = shift.Applied(print.Area);
}

} // namespace

Span LineShift::Applied(Span span) const
{
    if (span.IsEmpty())
        return span;
    const Span moved{span.First < At ? span.First : std::max(At, span.First + Delta),
                     span.Last < At ? span.Last : std::max(At - 1, span.Last + Delta)};
    return moved.IsEmpty() ? Span{} : moved;
}

Block LineShift::Applied(const Block& block) const
{
    const Block moved = block.With(Along, Applied(block.Along(Along)));
    return moved.IsEmpty() ? Block{} : moved;
}

void LineShift::ApplyTo(Sheet& sheet) const
{
    if (Delta > 0)
        sheet.Cells.Insert(Along, At, Delta);
    else
        sheet.Cells.Remove(Along, At, -Delta);
    ShiftAxis(sheet.Along(Along), *this);
    ShiftPrintSettings(sheet.Print, *this);

    for (Block& merge : sheet.Merges)
        merge = Applied(merge);
    sheet.Merges.removeIf([](const Block& merge) { return merge.IsEmpty() || merge.IsSingleCell(); });
    // Deleting column 3 lets merges from columns 3 and 4 start in the same column, where their old
    // order may be wrong.
    sheet.SortMerges();

    for (Chart& chart : sheet.Charts) {
        chart.Source = Applied(chart.Source);
        int& anchor = Along == Lines::Cols ? chart.Anchor.Col : chart.Anchor.Row;
        if (anchor >= At)
            anchor = std::min(std::max(At, anchor + Delta), std::max(1, sheet.Along(Along).Count - 1));
    }
}

void NormalizeOutlines(QList<Outline>& outlines)
{
    outlines.removeIf([](const Outline& outline) { return outline.Range.IsEmpty(); });
    // Puts 2..9 before 2..5, and equal ranges side by side, which std::unique needs. Of equal ones
    // the earliest in the list stays, with its Collapsed flag.
    std::ranges::stable_sort(
        outlines, {}, [](const Outline& outline) { return std::pair(outline.Range.First, -outline.Range.Last); });
    const auto same = [](const Outline& a, const Outline& b) { return a.Range == b.Range; };
    outlines.erase(std::unique(outlines.begin(), outlines.end(), same), outlines.end());
}

} // namespace zorvik
