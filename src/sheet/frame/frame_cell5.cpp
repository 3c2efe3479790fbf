/*
 * Hosts the spreadsheet control as the central widget of a dockable window and turns its callbacks
 * into menu, toolbar and status bar updates. GetActiveSheet and Toolbars create their objects on
 * first use, so a frame that never shows its toolbars need not build them. ShowCurrentState passes
 * the current sheet and cell to the toolbars, if built, and to the status bar, if visible. Loading
 * a book, showing the frame and changing the book all lead there, the last only while nothing is
 * being typed.
 */
#include "sheet/frame/frame_cell5.h"

#include "platform/guard.h"
#include "sheet/dialogs/sheet_dialogs.h"
#include "sheet/frame/frame_status_bar.h"
#include "sheet/frame/frame_toolbars.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace zorvik {

TFrameCell5::TFrameCell5(QWidget* parent)
    : QMainWindow(parent), Cell5(new TCell5(this)), StatusBar(new FrameStatusBar(this))
{
    // A main window for the sake of its toolbar docks, but placed like any other widget.
    setWindowFlags(Qt::Widget);
    Cell5->setObjectName("Cell5");
    setCentralWidget(Cell5);
    setStatusBar(StatusBar);

    Cell5->OnMenuStart = [this](CellPos, MenuSection section) { Cell5MenuStart(section); };
    Cell5->OnMenuCommand = [this](CellPos, int itemId) { Cell5MenuCommand(itemId); };
    Cell5->OnAllowMove = [this](CellPos, CellPos) { return Cell5AllowMove(); };
    Cell5->OnAllowEditSheetLabel = Cell5AllowEditSheetLabel;
    Cell5->OnBookChanged = [this] { Cell5BookChanged(); };
    Cell5->OnBookLoaded = [this] { Cell5BookLoaded(); };
}

TFrameCell5::~TFrameCell5()
{
    // The control's handlers use this object's members.
    delete Cell5;
}

TCellSheet& TFrameCell5::GetActiveSheet()
{
    // A given sheet takes precedence and stays the caller's; only the fallback below is owned by
    // the frame.
    if (FGivenSheet)
        return *FGivenSheet;
    if (!FOwnSheet) {
        FOwnSheet = std::make_unique<TCellSheet>();
        FOwnSheet->CellControl = Cell5;
        FOwnSheet->SetControlFlag(true);
    }
    return *FOwnSheet;
}

FrameToolbars& TFrameCell5::Toolbars()
{
    // FToolbars is set before ShowCurrentState because UpdateToolbarState returns early while it
    // is null; in the other order new toolbars would start without the current state.
    if (!FToolbars) {
        FToolbars = std::make_unique<FrameToolbars>(*this);
        ShowCurrentState();
    }
    return *FToolbars;
}

void TFrameCell5::SetDockVisible(bool visible)
{
    // The flag may have to wait: a frame that is not visible yet builds no toolbars here, and its
    // Show event builds them if the flag is still set.
    FDockVisible = visible;
    if (FToolbars || (visible && isVisible()))
        Toolbars().ApplyVisibility();
}

void TFrameCell5::SetStatusBarVisible(bool visible)
{
    StatusBar->setVisible(visible);
    ShowCurrentState();
}

void TFrameCell5::UpdateToolbarState(int col, int row, int sheet, ToolbarState kind)
{
    if (!FToolbars)
        return;
    if (kind == ToolbarState::Cell)
        FToolbars->ShowCell(GetActiveSheet(), col, row);
    else
        FToolbars->ShowSheet(GetActiveSheet(), sheet);
}

void TFrameCell5::ShowCurrentState()
{
    // The -1 values fill arguments that the sheet half does not read.
    UpdateToolbarState(-1, -1, ActiveSheetIndex(), ToolbarState::Sheet);
    UpdateToolbarState(ActiveCol(), ActiveRow(), CurrentSheetIndex, ToolbarState::Cell);
    if (StatusBar->isVisible())
        StatusBar->Describe(*Cell5);
}

bool TFrameCell5::Cell5AllowMove()
{
    if (StatusBar->isVisible())
        StatusBar->Describe(*Cell5);
    return true;
}

void TFrameCell5::Cell5BookChanged()
{
    // Showing the state would store a half-typed entry, or overwrite a half-typed size.
    if (!Cell5->IsEditing() && !(FToolbars && FToolbars->IsBeingTypedIn()))
        ShowCurrentState();
}

void TFrameCell5::Cell5BookLoaded()
{
    // The check boxes went with the old book, and the new one's first row and column are its own.
    if (FRowColSelectSheet >= 0) {
        FRowColSelectSheet = -1;
        ShowRowColToolbar(false);
    }
    ShowCurrentState();
}

bool TFrameCell5::event(QEvent* event)
{
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and are passed on without a refresh.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        RunGuarded([this] {
            if (FDockVisible)
                Toolbars();
            ShowCurrentState();
        });
    }
    return QMainWindow::event(event);
}

void TFrameCell5::contextMenuEvent(QContextMenuEvent* event)
{
    if (FToolbars && event->pos().y() < Cell5->y())
        FToolbars->ToolbarPopupMenu->popup(event->globalPos());
}

} // namespace zorvik
