// The editor around the spreadsheet control: toolbars, context menus and a status bar, whose commands work on the
// selection through the sheet interface.
#pragma once

#include "sheet/cell_sheet.h"
#include "sheet/frame/command.h"
#include "sheet/frame/toolbar_table.h"
#include "spreadsheet/view/cell5.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

namespace zorvik {

class FrameStatusBar;
class FrameToolbars;
class TPasteSpecialfrm;

/// Which half of the toolbars to bring up to date.
enum class ToolbarState { Cell = 1, Sheet = 2 };

class TFrameCell5 : public QMainWindow {
public:
    explicit TFrameCell5(QWidget* parent = nullptr);
    ~TFrameCell5() override;

    TCell5* const Cell5;
    FrameStatusBar* const StatusBar;

    // --- The sheet that the commands work on: the given one, or else one of the frame's own

    void SetSheet(TCellSheet* sheet) { FGivenSheet = sheet; }
    TCellSheet& GetActiveSheet();
    int ActiveCol() { return GetActiveSheet().GetCurrentCol(); }
    int ActiveRow() { return GetActiveSheet().GetCurrentRow(); }
    int ActiveSheetIndex() { return GetActiveSheet().GetCurrentSheet(); }

    // --- Toolbars

    /// Built when first needed: most frames never show them.
    FrameToolbars& Toolbars();
    bool IsDockVisible() const { return FDockVisible; }
    void SetDockVisible(bool visible);
    void SetStatusBarVisible(bool visible);
    void UpdateToolbarState(int col, int row, int sheet, ToolbarState kind);
    /// Brings the toolbars and the status bar up to date with the current sheet and cell.
    void ShowCurrentState();

    /// Runs a toolbar item's command as one undo step. A check item has toggled by then.
    void DoOperator(Command tag);
    /// These choose the kind that their command uses from now on, and run it.
    void SetCurBorderLineSize(BorderKind kind);
    void SetCurClearBorderLineType(BorderKind kind);
    void SetCurFillType(FillKind kind);

    TMoveCellBefore MoveCellBefore;
    TMoveCellAfter MoveCellAfter;
    /// Asked before the two commands that shift or drop lines without the sheet's events: picking and resizing.
    std::function<void(bool& allow)> ReshapeBefore;

    // --- Context menus

    bool SheetSizeMenuVisible = false;
    bool EditLabelMenuVisible = false;
    bool SheetOrderMenuVisible = false;
    bool ClearAllContentMenuVisible = false;
    void SetZeroMenuVisible(bool visible) { FZeroMenuVisible = visible; }
    void SetTemplateMenuVisible(bool visible) { FTemplateMenuVisible = visible; }

    void Cell5MenuStart(MenuSection section);
    void Cell5MenuCommand(int itemId);

    // --- Modes

    /// Adds a row and a column of check boxes to the current sheet, or takes them away again.
    void RowColSelectMode(bool on);
    /// `item` is the toolbar's, and changes its caption between hiding and showing.
    void TBItemDelOrHideRowClick(QAction& item, UnpickedAction action);
    void TBItemDelOrHideColClick(QAction& item, UnpickedAction action);
    void TBItem38Click();

    void ToggleZeroDisplay();
    /// One check for all the sheets: whether the sheet that the zero command last worked on still hides the zeros
    /// of all its cells. An undo or redo of the command, or any later change there, shows in it.
    bool ZerosHidden();
    /// Lets the user change the sizes in the open book's file, then opens that file again.
    void AdjustDocumentTemplate();

    QMenu* createPopupMenu() override { return nullptr; }

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct MenuEntry {
        int Id = 0;
        QString Caption{}; // empty for a separator
        std::function<void()> Run{};
        bool Shown = true;
        bool Checked = false;
    };
    using MenuEntries = std::vector<MenuEntry>;

    bool Cell5AllowMove();
    static bool Cell5AllowEditSheetLabel(int) { return false; }
    void Cell5BookChanged();
    void Cell5BookLoaded();
    Block Selection() const { return Cell5->Selection(); }
    void Edit(const std::function<void()>& command) { Cell5->Doc().UserEdit(command); }
    /// A user edit that writes read-only cells too: for changes of shape and for sums.
    void Reshape(const std::function<void()>& command) { Cell5->Doc().UnprotectedEdit(command); }

    void Dispatch(Command tag);
    void DoEditFormatCommand(Command tag);
    void DoRowColCommand(Command tag);
    void DoPrintCommand(Command tag);
    void DoMergeCommand(Command tag);
    void DoCalculateCommand(Command tag);
    void DoInsertCommand(Command tag);
    void MoveLine(Lines lines, int step);
    void ResizeSheet(int cols, int rows);

    void FormatSelection(const TCellInfo& info, int mask);
    void ToggleCellFormatBit(int value, int mask, bool clear);
    void ApplyFontSize();
    void ApplyColor(int mask);
    void ApplyDecimals();
    void DrawSelectionBorders();

    MenuEntries EntriesOf(MenuSection section);
    MenuEntries ClipboardEntries(int firstId);
    MenuEntries CellEntries();
    MenuEntries RowHeaderEntries();
    MenuEntries ColHeaderEntries();
    MenuEntries SheetTabEntries();
    MenuEntries SheetListEntries();
    MenuEntries ClosingEntries();
    std::function<void()> Running(Command tag);

    void AskPasteSpecial();
    void AskLineSize(Lines lines);
    void AskSheetLabel();
    void AskSheetSize();
    void AskSaveSheet();
    void AskSaveBook();
    std::optional<QString> AskFileName(const QString& extension);

    void ToggleRowColSelection();
    void ShowRowColToolbar(bool visible);
    bool IsRowColSelecting() const;
    void ApplyToUnpicked(Lines lines, QAction& item, UnpickedAction action);

    TCellSheet* FGivenSheet = nullptr;
    std::unique_ptr<TCellSheet> FOwnSheet;
    std::unique_ptr<FrameToolbars> FToolbars;
    std::unique_ptr<TPasteSpecialfrm> FPasteSpecial;
    bool FDockVisible = true;
    bool FZeroMenuVisible = false;
    bool FTemplateMenuVisible = false;
    int FZeroSheet = -1; // where the zero command last worked
    int FRowColSelectSheet = -1;
    BorderKind FBorderLineKind = BorderKind::Grid;
    BorderKind FClearBorderLineKind = BorderKind::Grid;
    FillKind FFillKind = FillKind::Down;
    QString FSaveFilter = "Cell文件(*.Cel)|*.Cel|所有文件(*.*)|*.*";
};

} // namespace zorvik
