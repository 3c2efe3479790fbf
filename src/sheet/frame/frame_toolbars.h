// The editor frame's toolbars and their menu, built from the toolbar table. The widgets belong to the frame.
#pragma once

#include "sheet/frame/toolbar_table.h"

#include <QString>

#include <map>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QSpinBox;
class QToolBar;
class QWidget;

namespace zorvik {

class TCellSheet;
class TFrameCell5;
class TImageComboBox;

class FrameToolbars {
public:
    explicit FrameToolbars(TFrameCell5& frame);

    /// The button or menu item of a command that has one.
    QAction& Item(Command tag) const { return *FItems.at(tag); }
    bool IsChecked(Command tag) const;

    /// A toolbar that is switched on still hides with the top dock while it stands there.
    bool IsSwitchedOn(const QString& name) const;
    void SwitchOn(const QString& name, bool on);
    void ApplyVisibility();

    /// Make the items show a cell of the current sheet, or a sheet.
    void ShowCell(const TCellSheet& sheet, int col, int row);
    void ShowSheet(const TCellSheet& sheet, int index);
    bool IsBeingTypedIn() const;
    /// Gives the items that hide unticked lines their first captions back.
    void ResetPickingCaptions();

    QMenu* const ToolbarPopupMenu;
    QComboBox* CmbScale = nullptr;
    QComboBox* CmbFontName = nullptr;
    QComboBox* CmbFontSize = nullptr;
    QSpinBox* SpinDecimals = nullptr;
    TImageComboBox* CmbBorderLineType = nullptr;

private:
    struct Bar {
        const ToolbarSpec* Spec;
        QToolBar* Widget;
        bool On;
    };

    QToolBar* BuildToolbar(const ToolbarSpec& spec);
    void BuildMenu();
    void ToolbarPopupMenuPopup();
    void ToolBarPopupDoOperator(const QAction& item);
    void AddItem(QToolBar& toolbar, const ToolItem& item);
    QAction* BuildAction(const ToolItem& item, QWidget* parent);
    void Run(const ToolItem& item, QAction& action);

    QWidget* BuildWidget(Command tag);
    QComboBox* BuildList(Command tag, const char* name, const QStringList& items);
    QComboBox* BuildFontSizeBox();
    QSpinBox* BuildDecimalsSpin();
    TImageComboBox* BuildLinePicker();

    TFrameCell5& FFrame;
    std::vector<Bar> FBars;
    std::map<Command, QAction*> FItems;
    std::map<QAction*, QString> FPickingCaptions;
};

} // namespace zorvik
