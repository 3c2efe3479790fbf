/*
 * Turns mouse events into selections, drags, clicks, scrolling and zooming. A left press is sorted
 * into a zone by HitAt, and StartDrag may make a Drag of it, which is kept in FDrag: later moves
 * go to its Move and the release to its Finish. While such a drag is held outside the window, a
 * timer scrolls and repeats the last move. The format painter, the selected chart and the drag's
 * preview outlive single events too, and Cancel drops them all together.
 */
#include "spreadsheet/view/grid_mouse.h"

#include "platform/guard.h"
#include "platform/icons.h"
#include "spreadsheet/model/hyperlink.h"
#include "spreadsheet/view/cell5.h"
#include "spreadsheet/view/cell_editor.h"
#include "spreadsheet/view/grid_view.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zorvik {
namespace {

constexpr int EdgeReach = 3;
constexpr int ScrollInterval = 50;
// Qt reports 120 for one notch of a usual wheel, so a notch scrolls three lines or zooms by one
// step.
constexpr int WheelPerLine = 40;
constexpr int WheelPerZoomStep = 120;
constexpr double ZoomStep = 0.1;
constexpr int BrushCursorSize = 22;

} // namespace

GridMouse::GridMouse(TCell5& control, GridView& view) : FControl(control), FView(view)
{
    FScrollTimer.setInterval(ScrollInterval);
    // The timer does not come through GridView::event, whose guard covers the other input, so it
    // needs its own.
    FScrollTimer.callOnTimeout(Guarded([this] { ScrollTowardsMouse(); }));
}

// Asked both for painting the handle and by HitAt, so that the two follow one rule.
bool GridMouse::OffersFill() const
{
    return FControl.AllowExtend && !FControl.WorkbookReadonly && !FView.Entry() && !FFormats && !SelectedChart();
}

// The index is checked on each call, since the sheet shown or its list of charts may have changed:
// with two charts, index 2 gives nothing. Callers use the result as an index without a further
// check.
std::optional<int> GridMouse::SelectedChart() const
{
    return FChart && *FChart < FControl.ShownSheet().Charts.size() ? FChart : std::nullopt;
}

void GridMouse::ClearPreview()
{
    FPreview = {};
    FView.update();
}

void GridMouse::LoadFormatPainter(Clip formats)
{
    FFormats = std::move(formats);
    // The hot spot, at 3 and 19 of 22 pixels, is near the lower left corner of the picture. Handle
    // leaves this cursor alone while FFormats is set.
    FView.setCursor(QCursor(Icon("draw-brush").pixmap(BrushCursorSize), 3, BrushCursorSize - 3));
}

bool GridMouse::Cancel()
{
    // Read before the resets. Finish is not called, and a false result lets an unused Escape go on
    // to the window.
    const bool busy = FDrag || FFormats || SelectedChart();
    FDrag.reset();
    FFormats.reset();
    FChart.reset();
    FScrollTimer.stop();
    if (busy) {
        FView.unsetCursor();
        ClearPreview();
    }
    return busy;
}

// The first match wins, so the order decides between things that overlap: outline buttons,
// headers, charts, the fill handle, the selection's edge, and last the plain cell.
GridMouse::Hit GridMouse::HitAt(QPoint point) const
{
    const GridGeometry geometry = FView.Geometry();
    const QList<OutlineMark> marks = geometry.OutlineMarks();
    for (int index = 0; index < marks.size(); ++index)
        if (marks[index].Button.contains(point))
            return {Zone::Outline, {}, index};

    const std::optional<CellPos> pos = geometry.CellAt(point);
    if (pos && (pos->Col == 0 || pos->Row == 0))
        return HitInHeader(geometry, point, *pos);

    const bool editable = !FControl.WorkbookReadonly && !FFormats;
    const QList<Chart>& charts = FControl.ShownSheet().Charts;
    // Goes backwards, so that of two overlapping charts the later one in the list is found.
    for (int index = static_cast<int>(charts.size()) - 1; index >= 0 && editable; --index) {
        const QRect rect = geometry.RectOf(charts[index]);
        // Needs no cell under the point, because the handle is centred on the chart's corner and
        // sticks out beyond it.
        if (index == SelectedChart() && ChartHandleOf(rect).contains(point))
            return {Zone::ChartHandle, {}, index};
        if (pos && rect.contains(point))
            return {Zone::Chart, *pos, index};
    }

    // The handle, too, is found where there is no cell under the point.
    const Block selection = FControl.Selection();
    if (OffersFill() && geometry.FillHandleOf(selection).contains(point))
        return {Zone::FillHandle, selection.BottomRight()};
    if (!pos)
        return {};
    // The edge is a band of three pixels inside the frame: if the frame starts at 100, pixels 100
    // to 102 belong to it and 103 is plain cell.
    const QRect frame = geometry.RectOf(selection);
    if (FControl.AllowDragdrop && editable && !FView.Entry() && frame.contains(point) &&
        !frame.adjusted(EdgeReach, EdgeReach, -EdgeReach, -EdgeReach).contains(point))
        return {Zone::SelectionEdge, *pos};
    return {Zone::Cell, *pos};
}

GridMouse::Hit GridMouse::HitInHeader(const GridGeometry& geometry, QPoint point, CellPos pos) const
{
    const int col = geometry.Along(Lines::Cols).EdgeNear(point.x(), EdgeReach);
    const int row = geometry.Along(Lines::Rows).EdgeNear(point.y(), EdgeReach - 1);
    // In the corner both conditions can hold, and the column's edge wins. With sizing turned off,
    // the edge is an ordinary part of the header.
    if (pos.Row == 0 && col != GridAxis::Nowhere && FControl.AllowSizeColInGrid)
        return {Zone::ColEdge, {col, 0}};
    if (pos.Col == 0 && row != GridAxis::Nowhere && FControl.AllowSizeRowInGrid)
        return {Zone::RowEdge, {0, row}};
    return {Zone::Header, pos};
}

Qt::CursorShape GridMouse::CursorFor(const Hit& hit, Qt::KeyboardModifiers keys) const
{
    switch (hit.Where) {
    case Zone::ColEdge:
        return Qt::SplitHCursor;
    case Zone::RowEdge:
        return Qt::SplitVCursor;
    case Zone::FillHandle:
        return Qt::CrossCursor;
    case Zone::SelectionEdge:
    case Zone::Chart:
        return Qt::SizeAllCursor;
    case Zone::ChartHandle:
        return Qt::SizeFDiagCursor;
    default:
        const Cell& cell = FControl.ShownSheet().Cells.At(FView.FaceOf(hit.Pos).TopLeft());
        // The hand appears under the same condition under which ClickCell follows the link.
        return keys & Qt::ControlModifier && !cell.Extras().Hyperlink.isEmpty() ? Qt::PointingHandCursor
                                                                                : Qt::ArrowCursor;
    }
}

void GridMouse::Handle(const QMouseEvent& event)
{
    // Kept for the timer, which has no event to take a point from.
    const QPoint point = FLastPoint = event.position().toPoint();
    const QEvent::Type type = event.type();
    if (type == QEvent::MouseMove) {
        if (FDrag && !(event.buttons() & Qt::LeftButton))
            Cancel(); // a handler's message box took the release
        // A copy is called, so the function stays alive even if FDrag is reset while it runs.
        if (const std::optional<Drag> drag = FDrag)
            drag->Move(point);
        else if (!FFormats)
            FView.setCursor(CursorFor(HitAt(point), event.modifiers()));
    } else if (event.button() == Qt::RightButton && !FDrag) {
        // Ignored during a left drag. A right double click counts as another press.
        ClickRight(point, type != QEvent::MouseButtonRelease);
    } else if (event.button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonPress)
            PressLeft(point, event.modifiers());
        else if (type == QEvent::MouseButtonDblClick)
            DoubleClick(point, event.modifiers());
        else
            ReleaseLeft(point);
    }
}

void GridMouse::PressLeft(QPoint point, Qt::KeyboardModifiers keys)
{
    const Hit hit = HitAt(point);
    FPressedOnCell = false;
    // A formula that waits for a reference takes the cell, and the entry stays open.
    // FPressedOnCell stays false, so neither press nor release is reported to OnMouseLClick.
    if (FView.Entry() && FView.Entry()->AwaitsReference() && hit.Where == Zone::Cell) {
        FDrag = PointAtCells(hit.Pos);
        return;
    }
    // May throw for a faulty formula, and then the press has no further effect.
    FView.StoreEntry();
    // Only after HitAt, which finds a chart's handle just on the selected chart.
    FChart.reset();
    FDrag = StartDrag(hit, point, keys);
    if (FDrag && FDrag->Scrolls)
        FScrollTimer.start();
    FView.update();
    FPressedOnCell = hit.Where == Zone::Cell || hit.Where == Zone::Header || hit.Where == Zone::SelectionEdge;
    if (FPressedOnCell && FControl.OnMouseLClick)
        FControl.OnMouseLClick(hit.Pos, true);
}

void GridMouse::ReleaseLeft(QPoint point)
{
    FScrollTimer.stop();
    // Looked up before Finish, which can change what lies under the point.
    const std::optional<CellPos> pos = FView.Geometry().CellAt(point);
    // FDrag is emptied before Finish runs, so an event that arrives meanwhile cannot finish the
    // same drag twice.
    if (const std::optional<Drag> drag = std::exchange(FDrag, {}))
        drag->Finish();
    if (std::exchange(FPressedOnCell, false) && pos && FControl.OnMouseLClick)
        FControl.OnMouseLClick(*pos, false);
}

void GridMouse::ClickCell(CellPos pos, Qt::KeyboardModifiers keys)
{
    // A merged block keeps its check box and link in its first cell.
    const CellPos shown = FView.FaceOf(pos).TopLeft();
    const CellExtras& extras = FControl.ShownSheet().Cells.At(shown).Extras();
    if (extras.CheckBox) {
        FView.ToggleCheckBox(shown);
    } else if (!extras.Hyperlink.isEmpty() && keys & Qt::ControlModifier) {
        if (const auto place = FollowHyperlink(FControl.Doc().Book(), {shown.Col, shown.Row, FControl.CurrentSheet()}))
            FControl.GoTo(*place);
    }
}

void GridMouse::DoubleClick(QPoint point, Qt::KeyboardModifiers keys)
{
    const Hit hit = HitAt(point);
    if (hit.Where == Zone::ColEdge || hit.Where == Zone::RowEdge) {
        const Lines lines = hit.Where == Zone::ColEdge ? Lines::Cols : Lines::Rows;
        const int sheet = FControl.CurrentSheet();
        if (MaySize(lines, hit.Pos))
            SizeLines(lines, hit.Pos.Along(lines), [&](int line) {
                return lines == Lines::Cols ? FControl.BestColWidth(line, sheet) : FControl.BestRowHeight(line, sheet);
            });
        return;
    }
    const CellPos pos = FView.FaceOf(hit.Pos).TopLeft();
    const bool onCell = hit.Where == Zone::Cell || hit.Where == Zone::Header || hit.Where == Zone::SelectionEdge;
    // Two quick clicks on a check box are two clicks.
    if (!onCell || FView.Entry() || FControl.ShownSheet().Cells.At(pos).Extras().CheckBox) {
        // Qt sends the double click in place of the second press, so whatever has no use for it
        // must be handled as a press.
        PressLeft(point, keys);
        return;
    }
    if (FControl.OnMouseDClick)
        FControl.OnMouseDClick(pos);
    // Headers can be typed in only where the settings allow it, and the corner {0, 0} never.
    const bool allowed =
        (pos.Row > 0 || FControl.AllowDbClickTopLabel) && (pos.Col > 0 || FControl.AllowDbClickSideLabel);
    if (allowed && pos != CellPos{})
        FView.BeginEntry(pos, EntryStart::Amend);
}

void GridMouse::ClickRight(QPoint point, bool isDown)
{
    FView.StoreEntry();
    const std::optional<CellPos> found = FView.Geometry().CellAt(point);
    if (!found)
        return;
    const CellPos pos = *found;
    if (isDown) {
        const Block body = FControl.ShownSheet().Body();
        // A header stands for its whole line: {0, 5} means row 5 from column 1 to the last, and
        // the corner means the whole body.
        const Block meant{pos.Col ? pos.Col : 1, pos.Row ? pos.Row : 1, pos.Col ? pos.Col : body.Col2,
                          pos.Row ? pos.Row : body.Row2};
        // A click inside the selection keeps it, so the menu can act on all of it.
        if (!FControl.Selection().Contains(meant))
            FControl.Select(meant.TopLeft(), meant.BottomRight(), meant.IsSingleCell());
    }
    if (FControl.OnMouseRClick)
        FControl.OnMouseRClick(pos, isDown);
    // The press selects; the menu waits for the release.
    if (isDown)
        return;
    const MenuSection inRow = pos.Col == 0 ? MenuSection::RowHeader : MenuSection::Cells;
    const MenuSection inHeader = pos.Col == 0 ? MenuSection::Corner : MenuSection::ColHeader;
    FControl.ShowMenu(pos.Row == 0 ? inHeader : inRow, pos, FView.mapToGlobal(point));
}

void GridMouse::ScrollTowardsMouse()
{
    const std::optional<Drag> drag = FDrag;
    if (!drag || FView.rect().contains(FLastPoint))
        return;
    const GridGeometry geometry = FView.Geometry();
    for (const Lines lines : {Lines::Cols, Lines::Rows}) {
        const GridAxis& axis = geometry.Along(lines);
        const int pixel = Coordinate(FLastPoint, lines);
        if (pixel < 0)
            FControl.ScrollTo(lines, axis.TopAfter(-1));
        else if (pixel > Coordinate(FView.rect().bottomRight(), lines) && axis.Top() < axis.MaxTop())
            FControl.ScrollTo(lines, axis.TopAfter(1));
    }
    // The mouse may be at rest, but other cells have come under it.
    drag->Move(FLastPoint);
}

void GridMouse::Wheel(const QWheelEvent& event)
{
    // Small movements add up: two of 25 give 50, which is one line with 10 left over. Shift turns
    // the wheel sideways.
    FWheelRest += event.modifiers() & Qt::ShiftModifier ? event.angleDelta().transposed() : event.angleDelta();
    if (event.modifiers() & Qt::ControlModifier) {
        const int steps = FWheelRest.y() / WheelPerZoomStep;
        FWheelRest = {0, FWheelRest.y() % WheelPerZoomStep};
        Document& document = FControl.Doc();
        ViewOptions view = FControl.ShownSheet().View;
        // Lands on whole tenths: 0.92 and one step up give 1.0. Less than a full step leaves the
        // zoom unrounded.
        view.Zoom = std::clamp(std::round(view.Zoom / ZoomStep + steps) * ZoomStep, ZoomStep, MaxZoom);
        if (steps != 0)
            document.SetViewOptions(FControl.CurrentSheet(), view);
        return;
    }
    const GridGeometry geometry = FView.Geometry();
    for (const Lines lines : {Lines::Cols, Lines::Rows}) {
        const GridAxis& axis = geometry.Along(lines);
        // Turning upwards is positive, hence the minus. A top already beyond MaxTop is not pulled
        // back: at 50 with a MaxTop of 40, turning down stays at 50 and turning up goes on from
        // there.
        if (const int steps = Coordinate(FWheelRest, lines) / WheelPerLine)
            FControl.ScrollTo(lines, std::min(axis.TopAfter(-steps), std::max(axis.Top(), axis.MaxTop())));
    }
    // The remainder keeps its sign, so -50 scrolls one line and leaves -10.
    FWheelRest = {FWheelRest.x() % WheelPerLine, FWheelRest.y() % WheelPerLine};
}

} // namespace zorvik
