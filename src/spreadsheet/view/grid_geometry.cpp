/*
 * Converts between sheet positions and window rectangles by crossing two axes, one for the columns
 * and one for the rows. The constructor fixes zoom, scroll position and window size, and builds
 * both axes from them. Queries then look up x and y separately and join the answers; if either
 * axis shows nothing, there is no rectangle. Charts and outline buttons are placed from the same
 * axes, so they move with the cells.
 */
#include "spreadsheet/view/grid_geometry.h"

#include <algorithm>

namespace zorvik {
namespace {

constexpr int OutlineLane = 15;
constexpr int OutlineButtonSize = 11;
constexpr int FillHandleSize = 7;

// The room is set by the deepest level, counted from 0: levels 0 and 1 need two lanes, 30 pixels,
// and no outlines need none.
int OutlineMargin(const Axis& axis)
{
    int lanes = 0;
    for (const Outline& outline : axis.Outlines)
        lanes = std::max(lanes, axis.Level(outline) + 1);
    return lanes * OutlineLane;
}

bool IsFoldedAway(const Axis& axis, const Outline& inner)
{
    // Groups with the same range are left out, so a collapsed group does not count as hidden by
    // itself.
    return std::ranges::any_of(axis.Outlines, [&](const Outline& outer) {
        return outer.Collapsed && outer.Range != inner.Range && outer.Range.Contains(inner.Range.First) &&
               outer.Range.Contains(inner.Range.Last);
    });
}

} // namespace

// Each step uses the one before: the sizes need the clamped zoom, and the axes need the sizes.
// Members are initialised in the order of their declaration, so that order must be kept in the
// class.
GridGeometry::GridGeometry(const Workbook& book, int sheet, CellPos scroll, QSize window)
    : FSheet(book.SheetAt(sheet)), FZoom(std::clamp(FSheet.View.Zoom, MinZoom, MaxZoom)),
      FSizes(book, sheet, {.Scale = FZoom}), FCols(MakeAxis(Lines::Cols, scroll.Col, window.width())),
      FRows(MakeAxis(Lines::Rows, scroll.Row, window.height()))
{
}

GridAxis GridGeometry::MakeAxis(Lines lines, int top, int extent) const
{
    const Axis& axis = FSheet.Along(lines);
    const bool cols = lines == Lines::Cols;
    // Row headers and row outlines take up width, so they set the heading and margin of the column
    // axis, and the reverse. The sizes are captured by value, so the axis does not depend on this
    // object's address.
    return GridAxis({.SizeOf = [sizes = FSizes, lines](int index) { return sizes.SizeOf(lines, index); },
                     .Count = axis.Count,
                     .HeadingShown = cols ? FSheet.View.RowHeaders : FSheet.View.ColHeaders,
                     .FirstFrozen = axis.Frozen.First,
                     .LastFrozen = axis.Frozen.Last,
                     .Top = top,
                     .Margin = OutlineMargin(cols ? FSheet.Rows : FSheet.Cols),
                     .Extent = extent});
}

QList<Pane> GridGeometry::Panes() const
{
    // With heading, frozen and scrolled runs on both axes this gives nine panes, row by row from
    // the top left.
    QList<Pane> panes;
    for (const GridAxis::Run& rows : FRows.Runs())
        for (const GridAxis::Run& cols : FCols.Runs())
            panes << Pane{{cols.First, rows.First, cols.Last, rows.Last},
                          {cols.Start, rows.Start, cols.End - cols.Start, rows.End - rows.Start}};
    return panes;
}

QRect GridGeometry::BodyRect() const
{
    // A QRect made from two points includes the second one, hence the - 1.
    return {QPoint(FCols.BodyStart(), FRows.BodyStart()), QPoint(FCols.End() - 1, FRows.End() - 1)};
}

std::optional<CellPos> GridGeometry::CellAt(QPoint point) const
{
    const CellPos pos{FCols.LineAt(point.x()), FRows.LineAt(point.y())};
    if (pos.Col == GridAxis::Nowhere || pos.Row == GridAxis::Nowhere)
        return {};
    return pos;
}

CellPos GridGeometry::CellNear(QPoint point) const
{
    return {FCols.LineNear(point.x()), FRows.LineNear(point.y())};
}

QRect GridGeometry::RectOf(const Block& block) const
{
    const GridAxis::Pixels x = FCols.PixelsOf(block.Col1, block.Col2);
    const GridAxis::Pixels y = FRows.PixelsOf(block.Row1, block.Row2);
    return x.IsEmpty() || y.IsEmpty() ? QRect() : QRect(x.Start, y.Start, x.End - x.Start, y.End - y.Start);
}

QRect GridGeometry::FillHandleOf(const Block& block) const
{
    // Only the last cell is looked up. If it is out of view there is no handle, even when other
    // parts of the block show.
    const QRect corner = RectOf(Block::Of(block.BottomRight()));
    if (corner.isEmpty())
        return {};
    QRect handle(0, 0, FillHandleSize, FillHandleSize);
    handle.moveCenter(corner.bottomRight());
    return handle;
}

QRect GridGeometry::RectOf(const Chart& chart) const
{
    const auto corner = [](const GridAxis& axis, int anchor) {
        for (const GridAxis::Run& run : axis.Runs())
            if (run.First > 0 && anchor <= run.Last)
                return std::pair(run.First, run.Start);
        return std::pair(axis.Top(), axis.ScrollStart());
    };
    const auto [col, x] = corner(FCols, chart.Anchor.Col);
    const auto [row, y] = corner(FRows, chart.Anchor.Row);
    return FSizes.RectOf(chart, {col, row}, {x, y});
}

QList<OutlineMark> GridGeometry::OutlineMarks() const
{
    QList<OutlineMark> marks;
    AddOutlineMarks(Lines::Cols, marks);
    AddOutlineMarks(Lines::Rows, marks);
    return marks;
}

// An open group has its button beside its first line; a closed one on the edge into which its lines have gone.
void GridGeometry::AddOutlineMarks(Lines lines, QList<OutlineMark>& marks) const
{
    const Axis& axis = FSheet.Along(lines);
    const GridAxis& shown = Along(lines);
    for (const Outline& outline : axis.Outlines) {
        const Span range = outline.Range;
        GridAxis::Pixels pixels = shown.PixelsOf(range.First, range.Last);
        if (outline.Collapsed) {
            // With rows 3 to 5 closed, the button still shows at Top 6, on the edge of row 6, but
            // is gone at Top 7. Frozen groups cannot be scrolled past.
            const bool scrolledPast = range.Last + 1 < shown.Top() && range.Last >= shown.FirstScrollable();
            if (scrolledPast || IsFoldedAway(axis, outline))
                continue;
            // The next visible line gives the edge; if there is none, the end of the axis does.
            const GridAxis::Pixels after = shown.PixelsOf(range.Last + 1, shown.Last());
            pixels.Start = pixels.End = after.IsEmpty() ? shown.End() : after.Start;
        } else if (pixels.IsEmpty()) {
            continue;
        }
        const int lane = axis.Level(outline) * OutlineLane + OutlineLane / 2;
        const auto at = [&](int pixel) { return lines == Lines::Cols ? QPoint(pixel, lane) : QPoint(lane, pixel); };
        // The line never runs backwards: an open group at pixels 100 to 108 has its button centred
        // at 111, and its line ends there too.
        const int start = outline.Collapsed ? pixels.Start - 1 : pixels.Start + OutlineButtonSize;
        QRect button(0, 0, OutlineButtonSize, OutlineButtonSize);
        button.moveCenter(at(start));
        marks << OutlineMark{lines, outline, button, {at(start), at(std::max(start, pixels.End - 3))}};
    }
}

} // namespace zorvik
