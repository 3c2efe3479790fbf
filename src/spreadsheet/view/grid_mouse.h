// What the mouse does in the grid: selecting, the drags, clicks on check boxes, links and outlines, and the wheel.
#pragma once

#include "spreadsheet/model/clip.h"
#include "spreadsheet/view/grid_painting.h"

#include <QPoint>
#include <QTimer>

#include <functional>
#include <optional>

class QMouseEvent;
class QWheelEvent;

namespace zorvik {

class GridView;
class TCell5;

class GridMouse {
public:
    GridMouse(TCell5& control, GridView& view);

    void Handle(const QMouseEvent& event);
    void Wheel(const QWheelEvent& event);
    // Gives up the drag, the format painter or the selected chart; false when there was none.
    bool Cancel();
    void LoadFormatPainter(Clip formats);

    bool OffersFill() const;
    const DragPreview& Preview() const { return FPreview; }
    void ClearPreview();
    std::optional<int> SelectedChart() const;
    void DeselectChart() { FChart.reset(); }

private:
    enum class Zone { Nothing, Cell, Header, ColEdge, RowEdge, FillHandle, SelectionEdge, Outline, Chart, ChartHandle };

    struct Hit {
        Zone Where = Zone::Nothing;
        CellPos Pos;   // for an edge, the header before it
        int Index = 0; // of the chart or outline mark
    };

    // What happens from the press of the button to its release.
    struct Drag {
        std::function<void(QPoint)> Move;
        std::function<void()> Finish;
        bool Scrolls = true; // when the mouse leaves the window
    };

    Hit HitAt(QPoint point) const;
    Hit HitInHeader(const GridGeometry& geometry, QPoint point, CellPos pos) const;
    Qt::CursorShape CursorFor(const Hit& hit, Qt::KeyboardModifiers keys) const;

    void PressLeft(QPoint point, Qt::KeyboardModifiers keys);
    void ReleaseLeft(QPoint point);
    void DoubleClick(QPoint point, Qt::KeyboardModifiers keys);
    void ClickRight(QPoint point, bool isDown);
    void ClickCell(CellPos pos, Qt::KeyboardModifiers keys);
    void ScrollTowardsMouse();

    // In grid_drags.cpp.
    std::optional<Drag> StartDrag(const Hit& hit, QPoint point, Qt::KeyboardModifiers keys);
    Drag SelectCells(CellPos pos, Qt::KeyboardModifiers keys);
    Drag SelectLines(CellPos header, bool extend);
    Drag PointAtCells(CellPos pos);
    std::optional<Drag> ResizeLine(Lines lines, CellPos header, QPoint start);
    Drag Fill();
    Drag MoveCells(CellPos grabbed, bool copy);
    Drag ShapeChart(int index, QPoint start, bool resize);
    bool MayReplace(const Block& source, const Block& target) const;
    bool MaySize(Lines lines, CellPos header) const;
    void SizeLines(Lines lines, int index, const std::function<int(int line)>& sizeOf);
    void PaintFormats();

    TCell5& FControl;
    GridView& FView;
    std::optional<Drag> FDrag;
    DragPreview FPreview;
    QPoint FLastPoint;
    bool FPressedOnCell = false;
    QPoint FWheelRest;
    QTimer FScrollTimer;
    std::optional<Clip> FFormats;
    std::optional<int> FChart;
};

} // namespace zorvik
