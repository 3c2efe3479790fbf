// The window of TCell5 in which the cells are shown and entries are typed.
#pragma once

#include "spreadsheet/model/clip.h"
#include "spreadsheet/view/grid_geometry.h"
#include "spreadsheet/view/grid_keys.h"
#include "spreadsheet/view/grid_mouse.h"

#include <QWidget>

#include <optional>

class QHelpEvent;

namespace zorvik {

class CellEditor;
class TCell5;

enum class EntryStart { Replace, Amend };

class GridView : public QWidget {
public:
    explicit GridView(TCell5& control);

    GridGeometry Geometry() const;
    Block FaceOf(CellPos pos) const; // the cell, or its merged block
    // Scrolls the cell into view; while the grid is hidden and has no real size, once it is shown.
    void Reveal(CellPos pos);
    void ForgetReveal() { FToReveal.reset(); }
    void Invalidate();
    void PlaceEditor();

    // Null unless an entry is being typed.
    CellEditor* Entry() const;
    // False, with a hint beside the cell, when the user may not change it.
    bool MayChange(CellPos pos);
    bool BeginEntry(CellPos pos, EntryStart start);
    // Throws Error, and leaves the entry open, when it cannot be stored.
    void StoreEntry();
    void CancelEntry();
    void ToggleCheckBox(CellPos pos);

    GridMouse& Mouse() { return FMouse; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool HandleInput(QEvent& event);
    void HandleComposition(QInputMethodEvent& event);
    void HandleFocusLoss(const QFocusEvent& event);
    void HandleResize();
    void ShowCellHint(const QHelpEvent& event);
    QString EntryProblem() const;
    void FindPageBreaks(GridMarks& marks);

    TCell5& FControl;
    CellEditor* FEditor = nullptr; // made for the first entry
    GridKeys FKeys;
    GridMouse FMouse;
    std::optional<CellPos> FToReveal;
    bool FPaintPending = false;
    std::optional<std::pair<QList<int>, QList<int>>> FPageBreaks;
};

} // namespace zorvik
