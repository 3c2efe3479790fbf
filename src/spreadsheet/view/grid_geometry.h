// Where everything lies in the grid's window at one moment. Cheap to make: it looks only at what is visible.
#pragma once

#include "spreadsheet/view/grid_axis.h"
#include "spreadsheet/view/sheet_painter.h"

#include <QLine>
#include <QList>
#include <QRect>

#include <optional>

namespace zorvik {

inline int Coordinate(QPoint point, Lines lines)
{
    return lines == Lines::Cols ? point.x() : point.y();
}

struct OutlineMark {
    Lines Along = Lines::Rows;
    Outline Group;
    QRect Button;
    QLine Bracket;
};

// A block that is drawn in one piece: headers, frozen cells or scrolled cells.
struct Pane {
    Block Cells;
    QRect Rect;
};

class GridGeometry {
public:
    GridGeometry(const Workbook& book, int sheet, CellPos scroll, QSize window);

    const GridAxis& Along(Lines lines) const { return lines == Lines::Cols ? FCols : FRows; }
    double Zoom() const { return FZoom; }
    QList<Pane> Panes() const; // headers first
    QRect BodyRect() const;

    std::optional<CellPos> CellAt(QPoint point) const;
    CellPos CellNear(QPoint point) const;
    QRect RectOf(const Block& block) const; // its visible part
    QRect FillHandleOf(const Block& block) const;
    QRect RectOf(const Chart& chart) const;
    QList<OutlineMark> OutlineMarks() const;

private:
    GridAxis MakeAxis(Lines lines, int top, int extent) const;
    void AddOutlineMarks(Lines lines, QList<OutlineMark>& marks) const;

    const Sheet& FSheet;
    const double FZoom;
    const SheetPainter FSizes;
    const GridAxis FCols;
    const GridAxis FRows;
};

} // namespace zorvik
