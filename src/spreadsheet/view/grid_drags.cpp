// The drags of GridMouse. Each shows what it would do, and changes the book only when the button is released.
#include "platform/prompts.h"
#include "spreadsheet/model/fill.h"
#include "spreadsheet/view/cell5.h"
#include "spreadsheet/view/cell_editor.h"
#include "spreadsheet/view/grid_mouse.h"
#include "spreadsheet/view/grid_view.h"

#include <QToolTip>

#include <algorithm>
#include <memory>
#include <utility>

namespace zorvik {
namespace {

// Dragging never hides a line: there would be no edge left to drag it back by.
constexpr int SmallestDraggedSize = 4;
// In window pixels, as it limits the frame before the zoom is divided out: at zoom 1.5 a chart can
// shrink to 40 sheet pixels.
constexpr int SmallestChart = 60;

// The source, lengthened in the one direction in which the mouse is farthest from it.
Block FillTarget(const Block& source, CellPos pos)
{
    // With source B2:C3 and the mouse on E4, the union B2:E4 is two columns wider but one row
    // taller, so the result is B2:E3. A tie goes to the rows, and a mouse inside the source gives
    // back the source itself.
    const Block both = source.United(Block::Of(pos));
    const Lines lines = both.Width() - source.Width() > both.Height() - source.Height() ? Lines::Cols : Lines::Rows;
    return source.With(lines, both.Along(lines));
}

} // namespace

// The Drag returned carries what to do on each move and on release. An empty result means that
// there is nothing to follow: the press hit nothing, a resize was refused, or an outline was
// toggled, which happens at once and not on release.
std::optional<GridMouse::Drag> GridMouse::StartDrag(const Hit& hit, QPoint point, Qt::KeyboardModifiers keys)
{
    switch (hit.Where) {
    case Zone::Cell:
        return SelectCells(hit.Pos, keys);
    case Zone::Header:
        return SelectLines(hit.Pos, keys & Qt::ShiftModifier);
    case Zone::ColEdge:
        return ResizeLine(Lines::Cols, hit.Pos, point);
    case Zone::RowEdge:
        return ResizeLine(Lines::Rows, hit.Pos, point);
    case Zone::FillHandle:
        return Fill();
    case Zone::SelectionEdge:
        return MoveCells(hit.Pos, keys & Qt::ControlModifier);
    case Zone::Chart:
    case Zone::ChartHandle:
        return ShapeChart(hit.Index, point, hit.Where == Zone::ChartHandle);
    case Zone::Outline:
        // The marks are worked out anew here, so the index from the hit is checked against the
        // present list before use.
        if (const QList<OutlineMark> marks = FView.Geometry().OutlineMarks(); hit.Index < marks.size()) {
            const OutlineMark& mark = marks[hit.Index];
            FControl.Doc().SetOutlineCollapsed(FControl.CurrentSheet(), mark.Along, mark.Group.Range,
                                               !mark.Group.Collapsed);
        }
        break;
    case Zone::Nothing:
        break;
    }
    return {};
}

GridMouse::Drag GridMouse::SelectCells(CellPos pos, Qt::KeyboardModifiers keys)
{
    // With Shift the anchor of the existing selection stays and only the far corner moves;
    // otherwise the pressed cell is the anchor for the whole drag.
    const CellPos anchor = keys & Qt::ShiftModifier ? FControl.FPlace.Anchor : pos;
    FControl.Select(anchor, pos);
    return {[this, anchor](QPoint point) { FControl.Select(anchor, FView.Geometry().CellNear(point)); },
            [this, pos, keys] {
                // Waiting formats take precedence over a click. The press counts as a click if the
                // selection is again just the face of the pressed cell, so dragging away and back
                // still clicks.
                if (FFormats)
                    PaintFormats();
                else if (FControl.Selection() == FView.FaceOf(pos))
                    ClickCell(pos, keys);
            }};
}

GridMouse::Drag GridMouse::SelectLines(CellPos header, bool extend)
{
    const CellPos start = extend ? FControl.FPlace.Anchor : header;
    // A header position has 0 in the direction that it does not name. Column header 3 gives anchor
    // column 3, row 1, and selectTo then reaches down to the last row. If both are 0, the
    // selection runs from cell 1, 1 to the end of the body.
    const CellPos anchor{header.Col ? start.Col : 1, header.Row ? start.Row : 1};
    const auto selectTo = [this, header, anchor](CellPos pos) {
        const CellPos last = FControl.ShownSheet().Body().BottomRight();
        FControl.Select(anchor, {header.Col ? pos.Col : last.Col, header.Row ? pos.Row : last.Row}, false);
    };
    selectTo(header);
    return {[this, selectTo](QPoint point) { selectTo(FView.Geometry().CellNear(point)); }, [this] { PaintFormats(); }};
}

void GridMouse::PaintFormats()
{
    // Taking the formats out of FFormats makes the painting happen once. Each header selection
    // ends here too, mostly with nothing waiting, hence the early return.
    const std::optional<Clip> formats = std::exchange(FFormats, {});
    if (!formats)
        return;
    FView.unsetCursor();
    Document& document = FControl.Doc();
    document.UserEdit([&] {
        PasteClip(document, *formats, FControl.CurrentSheet(), FControl.Selection(),
                  {.What = PasteWhat::Formats, .Extend = false});
    });
}

GridMouse::Drag GridMouse::PointAtCells(CellPos pos)
{
    // A merged cell counts as one: within its face the preview frames all of it, but the entry
    // gets only the top left cell. For a merged B2:C3 the frame is B2:C3 and the entry receives
    // B2. Release does nothing more, as the entry has been told at every move.
    const auto pointTo = [this, pos](CellPos far) {
        const Block face = FView.FaceOf(pos);
        FPreview.Cells = face.Contains(far) ? face : Block::Between(pos, far);
        if (CellEditor* entry = FView.Entry())
            entry->PointAt(face.Contains(far) ? Block::Of(face.TopLeft()) : FPreview.Cells);
        FView.update();
    };
    pointTo(pos);
    return {[this, pointTo](QPoint point) { pointTo(FView.Geometry().CellNear(point)); }, [] {}};
}

bool GridMouse::MaySize(Lines lines, CellPos header) const
{
    // Without a callback, sizing is allowed.
    const auto& ask = lines == Lines::Cols ? FControl.OnAllowSizeCol : FControl.OnAllowSizeRow;
    return !ask || ask(header);
}

// When the line is one of several that are selected whole, all of them.
void GridMouse::SizeLines(Lines lines, int index, const std::function<int(int)>& sizeOf)
{
    const Block selection = FControl.Selection();
    // The selection is whole if stretching it across the body leaves it unchanged. With columns 2
    // to 4 selected whole, sizing column 3 sizes all three, while sizing column 6 sizes that one
    // alone.
    const bool whole = FControl.ShownSheet().Body().With(lines, selection.Along(lines)) == selection;
    const Span span = whole && selection.Along(lines).Contains(index) ? selection.Along(lines) : Span{index, index};
    Document& document = FControl.Doc();
    document.UserEdit([&] {
        for (int line = span.First; line <= span.Last; ++line)
            document.SetLineSize(FControl.CurrentSheet(), lines, line, sizeOf(line));
    });
}

std::optional<GridMouse::Drag> GridMouse::ResizeLine(Lines lines, CellPos header, QPoint start)
{
    if (!MaySize(lines, header))
        return {};
    const int index = header.Along(lines);
    const int before = FControl.ShownSheet().Along(lines).Size(index);
    // Shared, because the move and finish closures each hold their own copies of what they
    // capture, and finish must see the size last set by move.
    const auto size = std::make_shared<int>(before);
    const auto move = [=, this](QPoint point) {
        // The size is kept in sheet pixels and computed from the one at the press, so rounding
        // does not build up over the moves. At zoom 1.5, a column of 80 dragged by 30 window
        // pixels becomes 100, and its frame is drawn 150 wide.
        const GridGeometry geometry = FView.Geometry();
        *size = std::clamp(before + qRound(Coordinate(point - start, lines) / geometry.Zoom()), SmallestDraggedSize,
                           MaxLineSize);
        const int from = geometry.Along(lines).PixelsOf(index, index).Start;
        const int shown = qRound(*size * geometry.Zoom());
        FPreview.Frame =
            lines == Lines::Cols ? QRect(from, 0, shown, FView.height()) : QRect(0, from, FView.width(), shown);
        QToolTip::showText(FView.mapToGlobal(start), QString("%1 像素").arg(*size), &FView);
        FView.update();
    };
    const auto finish = [=, this] {
        ClearPreview();
        QToolTip::hideText();
        // A press without a change of size leaves the book alone, and so does not spread this
        // line's size over the other selected lines.
        if (*size != before)
            SizeLines(lines, index, [&](int) { return *size; });
    };
    return Drag{move, finish, false};
}

GridMouse::Drag GridMouse::Fill()
{
    // The preview carries the target from move to finish. Starting it as the source means that a
    // release without any move finds both equal and edits nothing.
    const Block source = FPreview.Cells = FControl.Selection();
    const auto move = [this, source](QPoint point) {
        FPreview.Cells = FillTarget(source, FView.Geometry().CellNear(point));
        FView.update();
    };
    const auto finish = [this, source] {
        const Block target = FPreview.Cells;
        ClearPreview();
        if (target == source)
            return;
        Document& document = FControl.Doc();
        document.UserEdit([&] { ExtendBlock(document, FControl.CurrentSheet(), source, target); });
        FControl.SelectRange(target);
    };
    return {move, finish};
}

GridMouse::Drag GridMouse::MoveCells(CellPos grabbed, bool copy)
{
    const Block source = FPreview.Cells = FControl.Selection();
    const auto move = [this, source, grabbed](QPoint point) {
        const CellPos pos = FView.Geometry().CellNear(point);
        const Block body = FControl.ShownSheet().Body();
        // The shift is limited so that the block keeps its shape and stays within the body:
        // columns 2 to 4 of 10 can move by -1 to 6. The grabbed cell, not the block's corner,
        // follows the mouse.
        FPreview.Cells =
            source.Translated(std::max(1 - source.Col1, std::min(pos.Col - grabbed.Col, body.Col2 - source.Col2)),
                              std::max(1 - source.Row1, std::min(pos.Row - grabbed.Row, body.Row2 - source.Row2)));
        FView.update();
    };
    const auto finish = [this, source, copy] {
        const Block target = FPreview.Cells;
        ClearPreview();
        // The question comes before the edit begins, and is not asked when the block has not
        // moved.
        if (target == source || !MayReplace(source, target))
            return;
        Document& document = FControl.Doc();
        const int sheet = FControl.CurrentSheet();
        document.UserEdit([&] {
            if (copy)
                PasteClip(document, CopyBlock(document, sheet, source), sheet, target);
            else
                MoveBlock(document, sheet, source, target.TopLeft());
        });
        FControl.SelectRange(target);
    };
    return {move, finish};
}

// A slip of the mouse must not wipe out figures unnoticed.
bool GridMouse::MayReplace(const Block& source, const Block& target) const
{
    // Cells of the source do not count, so moving a block down one row asks only about the row
    // newly covered. Cells without content, even if formatted, do not count either.
    bool occupied = false;
    FControl.ShownSheet().Cells.ForEach(
        target, [&](CellPos pos, const Cell& cell) { occupied |= !source.Contains(pos) && !cell.Content.IsEmpty(); });
    return !occupied || AskYesNo("目标单元格中已有内容，是否替换？");
}

GridMouse::Drag GridMouse::ShapeChart(int index, QPoint start, bool resize)
{
    FChart = index;
    const QRect before = FPreview.Frame = FView.Geometry().RectOf(FControl.ShownSheet().Charts.value(index));
    const auto move = [=, this](QPoint point) {
        // Measured from the press and applied to the frame as it was then, so that reaching the
        // minimum size and coming back loses nothing.
        const QPoint shift = point - start;
        const QSize size = (before.size() + QSize(shift.x(), shift.y())).expandedTo({SmallestChart, SmallestChart});
        FPreview.Frame = resize ? QRect(before.topLeft(), size) : before.translated(shift);
        FView.update();
    };
    const auto finish = [=, this] {
        const QRect after = FPreview.Frame;
        ClearPreview();
        // A copy of the list is changed and handed back whole. The index is checked again, since
        // the list may have become shorter during the drag.
        QList<Chart> charts = FControl.ShownSheet().Charts;
        if (after == before || index >= charts.size())
            return;
        const GridGeometry geometry = FView.Geometry();
        Chart& chart = charts[index];
        if (resize) {
            chart.Width = qRound(after.width() / geometry.Zoom());
            chart.Height = qRound(after.height() / geometry.Zoom());
        } else {
            // Held inside the body, because CellNear answers a point over the headings with a line
            // before the first scrolled one, or with the first frozen one.
            const QPoint corner = geometry.BodyRect().topLeft();
            chart.Anchor = geometry.CellNear({std::max(after.x(), corner.x()), std::max(after.y(), corner.y())});
            const QPoint offset =
                (after.topLeft() - geometry.RectOf(Block::Of(chart.Anchor)).topLeft()) / geometry.Zoom();
            // The offset is in sheet pixels within the anchor cell: a chart at 130 over a cell
            // starting at 100 gets 20 at zoom 1.5. A chart dragged out past the body's corner
            // would give a negative offset, which becomes 0.
            chart.OffsetX = std::clamp(offset.x(), 0, FControl.ShownSheet().Cols.Size(chart.Anchor.Col));
            chart.OffsetY = std::clamp(offset.y(), 0, FControl.ShownSheet().Rows.Size(chart.Anchor.Row));
        }
        Document& document = FControl.Doc();
        document.UserEdit([&] { document.SetCharts(FControl.CurrentSheet(), charts); });
    };
    return {move, finish, false};
}

} // namespace zorvik
