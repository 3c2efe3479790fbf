// What the keys do in the grid: moving, selecting, starting and finishing entries, and the editing shortcuts.
#pragma once

#include "spreadsheet/model/address.h"

class QKeyEvent;

namespace zorvik {

class CellEditor;
class GridView;
class TCell5;

class GridKeys {
public:
    GridKeys(TCell5& control, GridView& view) : FControl(control), FView(view) {}

    // False for a key that is left to the window.
    bool Press(QKeyEvent& event);

private:
    bool PressInEntry(QKeyEvent& event, CellEditor& entry);
    bool Navigate(const QKeyEvent& event);
    bool RunShortcut(const QKeyEvent& event);
    bool StartTyping(QKeyEvent& event);

    CellPos Stepped(CellPos from, Lines lines, int direction) const;
    CellPos Jumped(CellPos from, Lines lines, int direction) const;
    CellPos Tabbed(CellPos from, int direction) const;
    CellPos Paged(CellPos from, int direction);
    void Arrive(CellPos pos, bool extend);
    void DeleteSelected();

    TCell5& FControl;
    GridView& FView;
};

} // namespace zorvik
