/*
 * Lays lines end to end by adding up their screen sizes, and answers questions about pixels and
 * scrolling from the result. The constructor places the heading, the frozen lines and the scrolled
 * lines in that order, since each part starts at the FEnd left by the one before. Lookups search
 * the placed bands; scrolling sums ask SizeOf, because they also concern lines outside the window.
 */
#include "spreadsheet/view/grid_axis.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zorvik {

GridAxis::GridAxis(Settings settings) : FSettings(std::move(settings)), FEnd(FSettings.Margin)
{
    if (FSettings.HeadingShown)
        AddRun(0, 0);
    FBodyStart = FEnd;
    AddRun(std::max(1, FSettings.FirstFrozen), std::min(FSettings.LastFrozen, Last()));
    FScrollStart = FEnd;
    // The lower limit is applied last and wins: with everything frozen, Top becomes Last() + 1 and
    // the scrolled run stays empty.
    FSettings.Top = std::max(FirstScrollable(), std::min(FSettings.Top, Last()));
    AddRun(FSettings.Top, Last());
}

void GridAxis::AddRun(int first, int last)
{
    Run run{first, first, FEnd, FEnd};
    for (int line = first; line <= last && FEnd < FSettings.Extent; ++line) {
        const int size = FSettings.SizeOf(line);
        if (size <= 0)
            continue;
        FBands.push_back({line, {FEnd, FEnd + size}});
        FEnd += size;
        run.Last = line;
        run.End = FEnd;
    }
    if (run.End > run.Start)
        FRuns.push_back(run);
}

int GridAxis::FirstScrollable() const
{
    return FSettings.LastFrozen >= FSettings.FirstFrozen ? std::max(1, FSettings.LastFrozen + 1) : 1;
}

int GridAxis::LinesPerPage() const
{
    const auto whole = std::ranges::count_if(
        FBands, [this](const Band& band) { return band.At.Start >= FScrollStart && band.At.End <= FSettings.Extent; });
    return std::max(1, static_cast<int>(whole));
}

int GridAxis::LineAt(int pixel) const
{
    for (const Band& band : FBands)
        if (pixel >= band.At.Start && pixel < band.At.End)
            return band.Line;
    return Nowhere;
}

int GridAxis::LineNear(int pixel) const
{
    if (FBands.empty())
        return 1;
    if (pixel < FBodyStart)
        return std::max(1, HasFrozen() ? FSettings.FirstFrozen : Top() - 1);
    if (pixel < std::min(FEnd, FSettings.Extent))
        return LineAt(pixel);
    // A full window gives the line after the last band, so that a drag scrolls on.
    return std::min(Last(), FBands.back().Line + (FEnd >= FSettings.Extent ? 1 : 0));
}

int GridAxis::EdgeNear(int pixel, int reach) const
{
    for (const Band& band : FBands)
        if (std::abs(pixel - band.At.End) <= reach)
            return band.Line;
    return Nowhere;
}

GridAxis::Pixels GridAxis::PixelsOf(int first, int last) const
{
    Pixels span;
    for (const Band& band : FBands) {
        if (band.Line < first || band.Line > last)
            continue;
        if (span.IsEmpty())
            span.Start = band.At.Start;
        span.End = band.At.End;
    }
    return span;
}

int GridAxis::TopShowing(int line) const
{
    if (line < FirstScrollable())
        return Top();
    return line <= Top() ? line : std::max(Top(), TopEndingAt(line));
}

int GridAxis::TopAfter(int lines) const
{
    int top = Top();
    for (; lines > 0 && top < Last(); ++top)
        lines -= FSettings.SizeOf(top) > 0;
    for (; lines < 0 && top > FirstScrollable(); --top)
        lines += FSettings.SizeOf(top - 1) > 0;
    return top;
}

int GridAxis::TopEndingAt(int line) const
{
    // With 80 pixels of room and lines of 30, one line fits above the given one, so Top is line -
    // 1.
    int room = FSettings.Extent - FScrollStart - FSettings.SizeOf(line);
    int top = line;
    while (top > FirstScrollable() && (room -= FSettings.SizeOf(top - 1)) >= 0)
        --top;
    return std::max(top, FirstScrollable());
}

} // namespace zorvik
