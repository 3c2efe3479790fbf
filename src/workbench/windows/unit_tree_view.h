// A read-only tree of units with one selected unit, whose change its window can refuse.
#pragma once

#include <functional>
#include <unordered_map>

#include <QTreeWidget>

#include "workbench/core/unit_tree.h"

namespace zorvik {

class UnitTreeView : public QTreeWidget {
public:
    // How a unit's search flag is shown.
    enum class Marks { None, FoundPicture, CheckBoxes };

    explicit UnitTreeView(Marks marks, QWidget* parent = nullptr);

    // Asked before another unit is selected; false keeps the selection.
    std::function<bool()> OnChanging;
    // Another unit has been selected.
    std::function<void()> OnChange;
    // The user double-clicked a unit's line, or code other than SetUnits changed its box. The box follows only through
    // SetUnits.
    std::function<void(int objId, bool ticked)> OnToggle;

    // Shows `units` without firing events. Open branches stay open, and the selected unit stays selected;
    // when it is gone the first unit is selected.
    void SetUnits(UnitTree units);
    const UnitTree& Units() const { return FUnits; }

    // Null only in an empty tree.
    const Unit* SelectedUnit() const;

    // Selects a unit as the user would, firing the events. False when it is unknown or the change was refused.
    bool SelectUnit(int objId);

    // Selects a unit without firing events. False when it is unknown.
    bool LocateUnit(int objId);

    // Opens the branches that lead to marked units.
    void RevealMarkedUnits();

    // Null for an unknown unit.
    QTreeWidgetItem* NodeOf(int objId) const;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    bool HasSameShape(const UnitTree& other) const;
    void RebuildNodes();
    void ShowMark(QTreeWidgetItem& node, bool marked);
    bool ToggleByDoubleClick(const QEvent& event);
    void FollowUserSelection();

    Marks FMarks;
    UnitTree FUnits;
    std::unordered_map<int, QTreeWidgetItem*> FNodes;
    QTreeWidgetItem* FSelected = nullptr;
    bool FInDoubleClick = false;
    const QIcon FFoundIcon;
};

} // namespace zorvik
