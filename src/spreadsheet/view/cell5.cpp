/*
 * Ties a document to the grid, sheet tabs and scroll bars that show it. User actions on the tabs
 * and bars come in through the callbacks set up here, while changes of the book come back through
 * BookChanged and CellEdited. Repainting and notices to the outside are gathered on zero timers,
 * so a run of changes causes one update. Commands reach the book through Doc(), which first stores
 * an open entry; the control's own notification handlers use FDocument directly and leave the
 * entry alone.
 */
#include "spreadsheet/view/cell5.h"

#include "platform/error.h"
#include "platform/guard.h"
#include "platform/prompts.h"
#include "spreadsheet/view/cell_text.h"
#include "spreadsheet/view/grid_view.h"
#include "spreadsheet/view/sheet_tabs.h"

#include <QGridLayout>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace zorvik {

TCell5::TCell5(QWidget* parent) : QWidget(parent), FPlaceLabel(ShownSheet().Label)
{
    BuildLayout();
    HookTabs();
    // Hooked up only after BuildLayout, because BookChanged uses the grid.
    FDocument.OnChanged = [this](BookChange change) { BookChanged(change); };
    FDocument.OnCellEdited = [this](CellAddress at) { CellEdited(at); };
}

TCell5::~TCell5()
{
    // The grid gets events while it goes, and needs the book for them.
    FGrid->CancelEntry();
    // Left to the QWidget destructor, the grid would go only after FDocument had been destroyed.
    delete FGrid;
}

void TCell5::BuildLayout()
{
    FGrid = new GridView(*this);
    FTabs = new SheetTabs(this);
    FColScroll = new QScrollBar(Qt::Horizontal, this);
    FRowScroll = new QScrollBar(Qt::Vertical, this);
    connect(FColScroll, &QScrollBar::valueChanged, this, [this](int col) { SetLeftCol(col); });
    connect(FRowScroll, &QScrollBar::valueChanged, this, [this](int row) { SetTopRow(row); });
    setFocusProxy(FGrid);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(FTabs, 7);
    bottom->addWidget(FColScroll, 3);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FGrid, 0, 0);
    layout->addWidget(FRowScroll, 0, 1);
    layout->addLayout(bottom, 1, 0);
    layout->setRowStretch(0, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TCell5::HookTabs()
{
    FTabs->OnChosen = [this](int sheet) {
        // The entry is stored while its own sheet is still current. If storing throws, the sheet
        // is not switched.
        FGrid->StoreEntry();
        SetCurrentSheet(sheet);
        FGrid->setFocus();
    };
    FTabs->OnTabMenu = [this](QPoint at) { ShowMenu(MenuSection::SheetTabs, CurrentCell(), at); };
    FTabs->OnListMenu = [this](QPoint at) { ShowMenu(MenuSection::SheetList, CurrentCell(), at); };
    FTabs->OnAllowRename = [this](int sheet) {
        // A read-only book refuses before the handler is asked; without a handler, renaming is
        // allowed.
        return !WorkbookReadonly && (!OnAllowEditSheetLabel || OnAllowEditSheetLabel(sheet));
    };
    FTabs->OnRenamed = [this](int sheet, const QString& label) {
        Doc().UserEdit([&] { FDocument.SetSheetLabel(sheet, label); });
        FGrid->setFocus();
    };
}

Document& TCell5::Doc()
{
    CommitEntry();
    return FDocument;
}

void TCell5::CommitEntry()
{
    if (!IsEditing())
        return;
    try {
        FGrid->StoreEntry();
    } catch (const Error& error) {
        // The command that wants the book goes on, perhaps to another unit's figures: the entry cannot stay open.
        FGrid->CancelEntry();
        ShowError("正在输入的内容未能保存。\n" + MessageOf(error));
    }
}

bool TCell5::IsEditing() const
{
    return FGrid->Entry() != nullptr;
}

void TCell5::SetRdonlyCellColor(const QColor& color)
{
    FReadOnlyColor = color;
    Redraw();
}

int TCell5::BestColWidth(int col, int sheet)
{
    // Going through Doc() stores the open entry first, so the text just typed is measured too.
    return BestLineSize(Doc().Book(), sheet, Lines::Cols, col);
}

int TCell5::BestRowHeight(int row, int sheet)
{
    return BestLineSize(Doc().Book(), sheet, Lines::Rows, row);
}

void TCell5::BookChanged(BookChange change)
{
    FGrid->Invalidate();
    ScheduleChangeNotice();
    if (change == BookChange::Cells)
        return;
    const int sheetCount = FDocument.Structure().SheetCount();
    // An open entry or a drag refers to cells of the previous book, so both end before the view
    // moves to the new one.
    if (change == BookChange::Loaded) {
        FGrid->CancelEntry();
        FGrid->Mouse().Cancel();
    }
    // A changed count reveals that sheets were added or removed. FollowActiveSheet runs while
    // FPlaceLabel and FSheetCount still hold the old state; they are brought up to date only
    // afterwards.
    if (change == BookChange::Loaded || sheetCount != FSheetCount)
        FollowActiveSheet();
    FPlaceLabel = ShownSheet().Label;
    FSheetCount = sheetCount;
    ScheduleSync();
    if (change == BookChange::Loaded && OnBookLoaded)
        OnBookLoaded();
}

void TCell5::CellEdited(CellAddress at)
{
    // Keeps the first address of a run; later cells do not replace it while it is set.
    if (!FFirstEdited)
        FFirstEdited = at;
    if (OnChangeCell)
        OnChangeCell(at, FDocument.CellAt(at).Content.Text());
}

void TCell5::AddMenuItem(int id, const QString& caption, bool checked)
{
    // The menu is created by the first ShowMenu, so earlier calls have no effect.
    if (!FMenu)
        return;
    if (caption.isEmpty()) {
        FMenu->addSeparator();
        return;
    }
    QAction* item = FMenu->addAction(caption);
    item->setData(id);
    item->setCheckable(checked);
    item->setChecked(checked);
}

void TCell5::ShowMenu(MenuSection section, CellPos at, QPoint globalPos)
{
    FGrid->StoreEntry();
    // One menu for good: a command may still be running from the last one, behind a dialog.
    if (!FMenu)
        FMenu = new QMenu(this);
    FMenu->clear();
    if (OnMenuStart)
        OnMenuStart(at, section);
    for (QAction* item : FMenu->actions()) {
        // The id is copied into the handler, which therefore does not depend on the item still
        // existing when the command runs.
        OnClick(item, [this, at, id = item->data().toInt()] {
            if (OnMenuCommand)
                OnMenuCommand(at, id);
        });
    }
    if (!FMenu->isEmpty())
        FMenu->popup(globalPos);
}

void TCell5::Redraw()
{
    FGrid->Invalidate();
}

void TCell5::Refresh()
{
    if (!isVisible())
        return;
    SyncBars();
    FGrid->repaint();
}

QWidget* TCell5::Grid() const
{
    return FGrid;
}

QRect TCell5::CellRect(CellPos pos) const
{
    return FGrid->Geometry().RectOf(FGrid->FaceOf(pos));
}

void TCell5::showEvent(QShowEvent*)
{
    // ScheduleSync does nothing while the control is hidden, so the bars catch up here.
    SyncBars();
}

void TCell5::ScheduleChangeNotice()
{
    // Visibility is tested first: setting the flag without starting a timer would block every
    // later notice. Fifty changes in a row start one timer, as the other 49 find the flag set.
    if (!isVisible() || std::exchange(FNoticePending, true))
        return;
    QTimer::singleShot(0, this, Guarded([this] {
                           // Cleared before the handler runs, so that a change made by the handler
                           // schedules a notice of its own.
                           FNoticePending = false;
                           if (OnBookChanged)
                               OnBookChanged();
                       }));
}

void TCell5::ScheduleSync()
{
    if (!isVisible() || std::exchange(FSyncPending, true))
        return;
    QTimer::singleShot(0, this, [this] { SyncBars(); });
    FGrid->update();
}

void TCell5::SyncBars()
{
    FSyncPending = false;
    QStringList labels;
    for (const Sheet& sheet : FDocument.Structure().Sheets)
        labels << sheet.Label;
    FTabs->Display(labels, CurrentSheet());
    const ViewOptions& view = ShownSheet().View;
    FTabs->setVisible(view.SheetTabs);
    FColScroll->setVisible(view.HorizontalScrollBar);
    FRowScroll->setVisible(view.VerticalScrollBar);
    SyncScrollBar(*FColScroll, Lines::Cols);
    SyncScrollBar(*FRowScroll, Lines::Rows);
    FGrid->PlaceEditor();
    FGrid->update();
}

void TCell5::SyncScrollBar(QScrollBar& bar, Lines lines)
{
    const GridGeometry geometry = FGrid->Geometry();
    const GridAxis& axis = geometry.Along(lines);
    // Without this, setting the value would fire valueChanged and scroll the grid from within its
    // own update.
    const QSignalBlocker quiet(bar);
    // The range comes before the value, which Qt clamps to it. The view may already stand beyond
    // MaxTop: with MaxTop 40 and Top 45 the range reaches to 45, so the bar shows the true
    // position.
    bar.setRange(axis.FirstScrollable(), std::max(axis.MaxTop(), axis.Top()));
    bar.setPageStep(axis.LinesPerPage());
    bar.setValue(axis.Top());
}

} // namespace zorvik
