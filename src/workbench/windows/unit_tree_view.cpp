#include "workbench/windows/unit_tree_view.h"

#include "platform/guard.h"
#include "platform/icons.h"

#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace zorvik {
namespace {

constexpr int IdRole = Qt::UserRole;
constexpr int NoUnit = std::numeric_limits<int>::min();
constexpr int Indentation = 14;
/// A tree that fits on the screen starts fully open, a larger one with its first level.
constexpr size_t MostUnitsShownOpen = 30;

int IdOf(const QTreeWidgetItem& node)
{
    return node.data(0, IdRole).toInt();
}

} // namespace

UnitTreeView::UnitTreeView(Marks marks, QWidget* parent)
    : QTreeWidget(parent), FMarks(marks), FFoundIcon(Icon("edit-find"))
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIndentation(Indentation);
    connect(this, &QTreeWidget::itemChanged, this, Guarded([this](QTreeWidgetItem* node) {
                const int id = IdOf(*node);
                const bool ticked = node->checkState(0) == Qt::Checked;
                ShowMark(*node, FUnits.Find(id)->SearchFlag);
                if (OnToggle)
                    OnToggle(id, ticked);
            }));
}

void UnitTreeView::ShowMark(QTreeWidgetItem& node, bool marked)
{
    const QSignalBlocker notByUser(this);
    if (FMarks == Marks::CheckBoxes)
        node.setCheckState(0, marked ? Qt::Checked : Qt::Unchecked);
    else if (FMarks == Marks::FoundPicture)
        node.setIcon(0, marked ? FFoundIcon : QIcon());
}

void UnitTreeView::SetUnits(UnitTree units)
{
    const UnitTree previous = std::exchange(FUnits, std::move(units));
    if (!HasSameShape(previous))
        RebuildNodes();
    const QSignalBlocker notByUser(this);
    for (const auto& [id, node] : FNodes) {
        const Unit& unit = *FUnits.Find(id);
        node->setText(0, unit.Caption());
        node->setToolTip(0, "<p style='white-space:pre'>" + unit.Caption().toHtmlEscaped());
        ShowMark(*node, unit.SearchFlag);
    }
}

// Nodes are kept whenever they can be: a click on a check box is still being handled when its answer arrives.
bool UnitTreeView::HasSameShape(const UnitTree& other) const
{
    return FUnits.Roots() == other.Roots() && std::ranges::all_of(FNodes, [&](const auto& entry) {
               return FUnits.Children(entry.first) == other.Children(entry.first);
           });
}

void UnitTreeView::RebuildNodes()
{
    const int selected = FSelected ? IdOf(*FSelected) : NoUnit;
    const bool isNew = FNodes.empty();
    std::vector<int> open = isNew ? FUnits.Roots() : std::vector<int>();
    for (const auto& [id, node] : FNodes) {
        if (node->isExpanded())
            open.push_back(id);
    }
    FSelected = nullptr;
    FNodes.clear();
    clear();

    for (const int root : FUnits.Roots()) {
        for (const int id : FUnits.Subtree(root)) {
            auto* node = new QTreeWidgetItem;
            node->setData(0, IdRole, id);
            // A unit is ticked by a double click only: a single click, on its box too, just selects it.
            node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
            if (id != root)
                FNodes.at(FUnits.Find(id)->ParentId)->addChild(node);
            FNodes.emplace(id, node);
        }
        addTopLevelItem(FNodes.at(root));
    }
    for (const int id : open) {
        if (QTreeWidgetItem* node = NodeOf(id))
            node->setExpanded(true);
    }
    if (isNew && FNodes.size() <= MostUnitsShownOpen)
        expandAll();
    if (!LocateUnit(selected) && !FUnits.Roots().empty())
        LocateUnit(FUnits.Roots().front());
}

const Unit* UnitTreeView::SelectedUnit() const
{
    return FSelected ? FUnits.Find(IdOf(*FSelected)) : nullptr;
}

QTreeWidgetItem* UnitTreeView::NodeOf(int objId) const
{
    const auto node = FNodes.find(objId);
    return node == FNodes.end() ? nullptr : node->second;
}

bool UnitTreeView::LocateUnit(int objId)
{
    QTreeWidgetItem* node = NodeOf(objId);
    if (!node)
        return false;
    FSelected = node;
    setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
    scrollToItem(node);
    return true;
}

void UnitTreeView::RevealMarkedUnits()
{
    scheduleDelayedItemsLayout(); // or every branch would lay the tree out anew
    for (const auto& [id, node] : FNodes) {
        if (!FUnits.Find(id)->SearchFlag)
            continue;
        for (QTreeWidgetItem* branch = node->parent(); branch; branch = branch->parent())
            branch->setExpanded(true);
    }
}

bool UnitTreeView::SelectUnit(int objId)
{
    if (!NodeOf(objId))
        return false;
    if (NodeOf(objId) == FSelected)
        return true;
    if ((OnChanging && !OnChanging()) || !LocateUnit(objId))
        return false;
    if (OnChange)
        OnChange();
    return true;
}

bool UnitTreeView::event(QEvent* event)
{
    const bool handled = QTreeWidget::event(event);
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)
        FollowUserSelection();
    return handled;
}

bool UnitTreeView::viewportEvent(QEvent* event)
{
    // Dragging would run through, and load, every unit on its way.
    if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton)
        return true;
    if (FMarks == Marks::CheckBoxes && ToggleByDoubleClick(*event))
        return true;
    const bool handled = QTreeWidget::viewportEvent(event);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
        event->type() == QEvent::MouseButtonRelease) {
        FollowUserSelection();
    }
    return handled;
}

// A double click toggles a unit once, wherever on its line it falls.
bool UnitTreeView::ToggleByDoubleClick(const QEvent& event)
{
    if (event.type() == QEvent::MouseButtonPress)
        FInDoubleClick = false;
    if (event.type() == QEvent::MouseButtonRelease)
        return std::exchange(FInDoubleClick, false);
    if (event.type() != QEvent::MouseButtonDblClick)
        return false;
    const auto& click = static_cast<const QMouseEvent&>(event);
    const QTreeWidgetItem* node = itemAt(click.pos());
    if (click.button() != Qt::LeftButton || !node || !visualItemRect(node).contains(click.pos()))
        return false;
    FInDoubleClick = true;
    if (OnToggle)
        RunGuarded([&] { OnToggle(IdOf(*node), node->checkState(0) != Qt::Checked); });
    return true;
}

// Qt cannot be asked before it moves the selection. So the move is taken back once Qt has finished with the click or
// key, and made again the way that can be refused.
void UnitTreeView::FollowUserSelection()
{
    const QTreeWidgetItem* wanted = currentItem();
    if (!FSelected || (wanted == FSelected && FSelected->isSelected()))
        return;
    const int id = IdOf(wanted ? *wanted : *FSelected);
    setAutoScroll(false);
    setCurrentItem(FSelected, 0, QItemSelectionModel::ClearAndSelect);
    setAutoScroll(true);
    RunGuarded([&] { SelectUnit(id); });
}

} // namespace zorvik
