/*
 * Paints the grid's window from back to front: background, outline strips, panes of cells, then
 * dividers, page breaks and the selection, and at the end the selected chart's marks and the drag
 * preview. Positions come from the GridGeometry and the things to mark from the GridMarks, so
 * nothing is kept between two calls. The clipping changes on the way and decides what may cover
 * what, so the order of the steps matters.
 */
#include "spreadsheet/view/grid_painting.h"

#include "spreadsheet/view/grid_colors.h"

#include <QPainter>
#include <QRegion>

namespace zorvik {
namespace {

constexpr int ChartHandleSize = 9;

void PaintFrame(QPainter& painter, const QRect& rect, Qt::PenStyle style = Qt::SolidLine)
{
    // An empty rectangle stands for nothing to mark, such as a preview without a drag.
    if (rect.isEmpty())
        return;
    painter.setPen(QPen(GridColor::Accent, 2, style, Qt::SquareCap, Qt::MiterJoin));
    // PaintOutlines leaves a white brush in the painter, which would fill the frame and hide the
    // cells.
    painter.setBrush(Qt::NoBrush);
    // The outline of drawRect reaches one pixel beyond the rectangle's width and height.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void PaintHandle(QPainter& painter, const QRect& handle)
{
    if (handle.isEmpty())
        return;
    painter.fillRect(handle, Qt::white);
    // Leaves a white rim of one pixel: a handle of 9 pixels has a core of 7.
    painter.fillRect(handle.adjusted(1, 1, -1, -1), GridColor::Accent);
}

void PaintSelection(QPainter& painter, const GridGeometry& geometry, const GridMarks& marks)
{
    const QRect selection = geometry.RectOf(marks.Selection);
    // The current cell is cut out of the tint. If it is the whole selection, nothing is tinted and
    // only the frame remains.
    for (const QRect& part : QRegion(selection) - QRegion(geometry.RectOf(marks.Current)))
        painter.fillRect(part, GridColor::Selection);
    PaintFrame(painter, selection);
    if (marks.FillHandle)
        PaintHandle(painter, geometry.FillHandleOf(marks.Selection));
}

// A line right across the cells, on the edge before `pixel`.
void PaintAcross(QPainter& painter, const GridGeometry& geometry, Lines lines, int pixel)
{
    const QRect body = geometry.BodyRect();
    if (lines == Lines::Cols)
        painter.drawLine(pixel - 1, body.top(), pixel - 1, body.bottom());
    else
        painter.drawLine(body.left(), pixel - 1, body.right(), pixel - 1);
}

void PaintDividers(QPainter& painter, const GridGeometry& geometry, Lines lines, const QList<int>& pageBreaks)
{
    const GridAxis& axis = geometry.Along(lines);
    painter.setPen(GridColor::Divider);
    // The divider separates the frozen lines from the scrolled ones.
    if (axis.HasFrozen())
        PaintAcross(painter, geometry, lines, axis.ScrollStart());
    painter.setPen(QPen(GridColor::Accent, 1, Qt::DashLine));
    // Breaks at lines that are out of sight have no pixels and are skipped.
    for (const int line : pageBreaks)
        if (const GridAxis::Pixels pixels = axis.PixelsOf(line, line); !pixels.IsEmpty())
            PaintAcross(painter, geometry, lines, pixels.Start);
}

void PaintOutlines(QPainter& painter, const QRect& window, const GridGeometry& geometry)
{
    painter.fillRect(0, 0, geometry.Along(Lines::Cols).Margin(), window.height(), GridColor::Header);
    painter.fillRect(0, 0, window.width(), geometry.Along(Lines::Rows).Margin(), GridColor::Header);
    painter.setPen(GridColor::Divider);
    painter.setBrush(Qt::white);
    for (const OutlineMark& mark : geometry.OutlineMarks()) {
        const QPoint middle = mark.Button.center();
        const QPoint across(3, 0);
        const QPoint down(0, 3);
        // An open group has a bracket with a short tick at its end, pointing right for rows and
        // down for columns. A collapsed one has only its button.
        if (!mark.Group.Collapsed) {
            painter.drawLine(mark.Bracket);
            painter.drawLine(mark.Bracket.p2(), mark.Bracket.p2() + (mark.Along == Lines::Rows ? across : down));
        }
        // Comes after the bracket, so the button's white filling covers it. One stroke makes a
        // minus, and the second one below turns it into a plus.
        painter.drawRect(mark.Button.adjusted(0, 0, -1, -1));
        painter.drawLine(middle - across, middle + across);
        if (mark.Group.Collapsed)
            painter.drawLine(middle - down, middle + down);
    }
}

} // namespace

// HitAt uses this too, so the handle is grabbed where it is drawn. A corner at {200, 150} gives
// pixels 196 to 204 across and 146 to 154 down.
QRect ChartHandleOf(const QRect& chart)
{
    QRect handle(0, 0, ChartHandleSize, ChartHandleSize);
    handle.moveCenter(chart.bottomRight());
    return handle;
}

void PaintGrid(QPainter& painter, const QRect& window, const Workbook& book, int sheet, const GridGeometry& geometry,
               const GridMarks& marks)
{
    // The view is marked as painting itself opaquely, so Qt clears nothing beforehand and each
    // pixel must be covered here.
    painter.fillRect(window, GridColor::Outside);
    painter.fillRect(geometry.BodyRect(), Qt::white);
    PaintOutlines(painter, window, geometry);
    const SheetPainter cells(book, sheet,
                             {.Scale = geometry.Zoom(),
                              .GridLines = book.SheetAt(sheet).View.GridLines,
                              .OnScreen = true,
                              .ReadOnlyColor = marks.ReadOnlyColor,
                              .Highlighted = marks.Selection});
    for (const Pane& pane : geometry.Panes())
        cells.Paint(painter, pane.Cells, pane.Rect.topLeft());

    // Marks on cells stay under the charts, which float above them.
    const QRect body = window.adjusted(geometry.BodyRect().left() - 1, geometry.BodyRect().top() - 1, 0, 0);
    // The body is one pixel larger at the left and top, because frames two pixels wide and the
    // lines of PaintAcross reach that far before the first cell.
    QRegion uncovered(body);
    for (const Chart& chart : book.SheetAt(sheet).Charts)
        uncovered -= geometry.RectOf(chart);
    painter.setClipRegion(uncovered);
    PaintDividers(painter, geometry, Lines::Cols, marks.ColBreaks);
    PaintDividers(painter, geometry, Lines::Rows, marks.RowBreaks);
    if (marks.SelectedChart.isEmpty())
        PaintSelection(painter, geometry, marks);

    // The selected chart's marks may lie over charts, but not over the headers.
    painter.setClipRect(body);
    if (!marks.SelectedChart.isEmpty()) {
        PaintFrame(painter, marks.SelectedChart);
        PaintHandle(painter, ChartHandleOf(marks.SelectedChart));
    }
    // Previews are drawn without clipping, above everything else.
    painter.setClipping(false);
    PaintFrame(painter, geometry.RectOf(marks.Preview.Cells), Qt::DotLine);
    PaintFrame(painter, marks.Preview.Frame, Qt::DotLine);
}

} // namespace zorvik
