/*
 * Builds the frame's toolbars and their popup menu from the toolbar table, and routes clicks back
 * to the frame. Each table item becomes an action or a widget; an action's click goes through Run,
 * which picks the frame's method by the item's kind. A toolbar's switch is kept apart from its
 * actual visibility, which ApplyVisibility works out from the switch and the top dock. The actions
 * and bars refer to the table's entries in place, so the table must live as long as they do.
 */
#include "sheet/frame/frame_toolbars.h"

#include "platform/guard.h"
#include "sheet/frame/command_icon.h"
#include "sheet/frame/frame_cell5.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace zorvik {
namespace {

constexpr QSize ButtonIconSize(16, 16);

/// A button's key, heard in the grid while the button shows. As a shortcut it would clash with the same key in the
/// window's own menu, and then neither would work; this way the menu comes first.
class ButtonKey : public QObject {
public:
    // The filter is a child of its button's action, so it goes when the action goes and does not
    // outlive the button it triggers.
    ButtonKey(TCell5& control, const QWidget& toolbar, QAction& button, const QKeySequence& key)
        : QObject(&button), FControl(control), FToolbar(toolbar), FButton(button), FKey(key)
    {
        control.Grid()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only the first combination of the key sequence is compared, modifiers included. While a
        // cell is being edited or the toolbar is hidden, the key passes on to the grid, so Ctrl+C
        // in an open cell editor does not run the button.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->keyCombination() != FKey[0] ||
            !FToolbar.isVisible() || FControl.IsEditing())
            return false;
        FButton.trigger();
        // Answering true keeps the grid from handling the same key press again.
        return true;
    }

private:
    const TCell5& FControl;
    const QWidget& FToolbar;
    QAction& FButton;
    const QKeySequence FKey;
};

} // namespace

FrameToolbars::FrameToolbars(TFrameCell5& frame) : ToolbarPopupMenu(new QMenu(&frame)), FFrame(frame)
{
    int row = 0;
    for (const ToolbarSpec& spec : ToolbarTable()) {
        // A break is added when the row number grows, so the table must list its toolbars by
        // ascending row. Rows 0, 0, 1 give one break, before the third toolbar.
        if (spec.Row > row)
            frame.addToolBarBreak();
        row = spec.Row;
        QToolBar* toolbar = BuildToolbar(spec);
        frame.addToolBar(spec.Row == LeftDockRow ? Qt::LeftToolBarArea : Qt::TopToolBarArea, toolbar);
        FBars.push_back({&spec, toolbar, spec.Visible});
    }
    BuildMenu();
    ApplyVisibility();
}

QToolBar* FrameToolbars::BuildToolbar(const ToolbarSpec& spec)
{
    auto* toolbar = new QToolBar(spec.Caption, &FFrame);
    toolbar->setObjectName(spec.Name);
    toolbar->setIconSize(ButtonIconSize);
    toolbar->setFloatable(false);
    // The overflow button is looked up by the name Qt gives it internally. If it is not found, the
    // tooltip is simply left out.
    if (auto* chevron = toolbar->findChild<QToolButton*>("qt_toolbar_ext_button"))
        chevron->setToolTip("更多按钮");
    for (const ToolItem& item : spec.Items)
        AddItem(*toolbar, item);
    return toolbar;
}

void FrameToolbars::AddItem(QToolBar& toolbar, const ToolItem& item)
{
    if (item.Kind == ItemKind::Separator) {
        toolbar.addSeparator();
        return;
    }
    if (item.Kind == ItemKind::Widget) {
        QWidget* widget = BuildWidget(item.Tag);
        widget->setToolTip(item.Hint);
        toolbar.addWidget(widget);
        return;
    }
    // The toolbar is passed as the parent because a button's key is heard only while that parent
    // is visible.
    QAction* action = BuildAction(item, &toolbar);
    toolbar.addAction(action);
    if (item.Kind != ItemKind::DropDown)
        return;
    auto* menu = new QMenu(&toolbar);
    for (const ToolItem& choice : item.Items)
        menu->addAction(BuildAction(choice, menu));
    // The toolbar makes a tool button for a plain action when it is added, so this cast is valid
    // only after addAction.
    auto* button = static_cast<QToolButton*>(toolbar.widgetForAction(action));
    button->setMenu(menu);
    // Without a command of its own, as for the outline menu, the whole button opens the menu.
    // Otherwise the button runs its command and the arrow opens the menu.
    button->setPopupMode(item.Tag == Command::None ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
}

QAction* FrameToolbars::BuildAction(const ToolItem& item, QWidget* parent)
{
    auto* action = new QAction(CommandIcon(item.Picture), item.Hint, parent);
    action->setCheckable(item.Kind == ItemKind::Check);
    action->setVisible(!item.Hidden);
    // Tests for an empty text, so Shortcut must point to a string and not be null.
    if (*item.Shortcut)
        new ButtonKey(*FFrame.Cell5, *parent, *action, QKeySequence(item.Shortcut));
    // The item is captured by reference, which holds because the table is static and constant.
    OnClick(action, [this, &item, action] { Run(item, *action); });

    if (item.Kind == ItemKind::PickedRows || item.Kind == ItemKind::PickedCols)
        FPickingCaptions[action] = item.Hint;
    else if (item.Kind == ItemKind::Button || item.Kind == ItemKind::Check || item.Kind == ItemKind::DropDown)
        FItems[item.Tag] = action;
    return action;
}

void FrameToolbars::Run(const ToolItem& item, QAction& action)
{
    switch (item.Kind) {
    case ItemKind::DrawKind:
        // The button that opens the menu takes over the picture of the last choice. The separate
        // border toolbars use the same kind of item, so they change it too.
        Item(item.Tag).setIcon(action.icon());
        return FFrame.SetCurBorderLineSize(static_cast<BorderKind>(item.Choice));
    case ItemKind::EraseKind:
        Item(item.Tag).setIcon(action.icon());
        return FFrame.SetCurClearBorderLineType(static_cast<BorderKind>(item.Choice));
    case ItemKind::FillChoice:
        return FFrame.SetCurFillType(static_cast<FillKind>(item.Choice));
    case ItemKind::PickedRows:
        return FFrame.TBItemDelOrHideRowClick(action, static_cast<UnpickedAction>(item.Choice));
    case ItemKind::PickedCols:
        return FFrame.TBItemDelOrHideColClick(action, static_cast<UnpickedAction>(item.Choice));
    case ItemKind::EndPicking:
        return FFrame.TBItem38Click();
    default:
        return FFrame.DoOperator(item.Tag);
    }
}

void FrameToolbars::BuildMenu()
{
    ToolbarPopupMenu->setObjectName("ToolbarPopupMenu");
    for (const int tag : ToolbarMenuTags) {
        // The result is used without a check, so each tag in ToolbarMenuTags must belong to an
        // entry of the table.
        const ToolbarSpec& spec = *std::ranges::find(ToolbarTable(), tag, &ToolbarSpec::MenuTag);
        QAction* item = ToolbarPopupMenu->addAction(spec.Caption);
        item->setCheckable(true);
        item->setData(spec.Name);
        OnClick(item, [this, item] { ToolBarPopupDoOperator(*item); });
    }
    QObject::connect(ToolbarPopupMenu, &QMenu::aboutToShow, ToolbarPopupMenu, [this] { ToolbarPopupMenuPopup(); });
}

void FrameToolbars::ToolbarPopupMenuPopup()
{
    // The ticks are set anew at each opening, since toolbars are also switched from elsewhere, as
    // by ShowRowColToolbar.
    for (QAction* item : ToolbarPopupMenu->actions())
        item->setChecked(IsSwitchedOn(item->data().toString()));
}

void FrameToolbars::ToolBarPopupDoOperator(const QAction& item)
{
    // A checkable action flips before it reports the click, so isChecked is already the wanted
    // state.
    SwitchOn(item.data().toString(), item.isChecked());
}

bool FrameToolbars::IsChecked(Command tag) const
{
    return Item(tag).isChecked();
}

bool FrameToolbars::IsSwitchedOn(const QString& name) const
{
    return std::ranges::any_of(FBars, [&](const Bar& bar) { return bar.On && name == bar.Spec->Name; });
}

void FrameToolbars::SwitchOn(const QString& name, bool on)
{
    for (Bar& bar : FBars) {
        if (name == bar.Spec->Name)
            bar.On = on;
    }
    ApplyVisibility();
}

void FrameToolbars::ApplyVisibility()
{
    // Hiding the top dock leaves the switches alone, so the same toolbars come back with it. A bar
    // standing in another area, such as the left one, stays visible.
    for (const Bar& bar : FBars)
        bar.Widget->setVisible(bar.On &&
                               (FFrame.IsDockVisible() || FFrame.toolBarArea(bar.Widget) != Qt::TopToolBarArea));
}

void FrameToolbars::ResetPickingCaptions()
{
    for (const auto& [action, caption] : FPickingCaptions)
        action->setText(caption);
}

} // namespace zorvik
