/*
 * Fills the book with generated statistics. The command needs a login first; for a book that holds
 * lists it then settles unsaved entries and shows the unit again, and at last it runs the
 * statistics inside FBook.Generate.
 */
#include "workbench/windows/form_main.h"

#include "framework/session.h"
#include "reports/statistics/statistics_run.h"
#include "sheet/cell5_control.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace zorvik {

void TFormMain::BindGenerateCommand()
{
    VEKLoginDlg1.HaltWhenCancel = false;
    VEKLoginDlg1.LoginLater = true;
    VEKLoginDlg1.StartUp();
    Bind({"N54", "ToolbarButton972"}, [this] { ToolbarButton972Click(); });
}

void TFormMain::ToolbarButton972Click(RunMode mode)
{
    if (!LogInForStatistics(VEKLoginDlg1))
        return;
    if (FBook.HoldsLists()) {
        if (!DBTreeViewUnitChanging())
            return;
        QueryTreeAfterScroll();
    }
    // Brings back the page that was shown, also when the run throws, and does nothing if that page
    // is still current.
    const auto back = qScopeGuard([this, page = Sheet().GetCurrentSheet()] {
        if (Sheet().GetCurrentSheet() != page)
            Sheet().SetCurrentSheet(page);
    });
    // The user can't change the book's shape, but a query-out cell needs room for its records.
    const QScopedValueRollback insertRows(Cell->OnInsertRowBefore, TInsertRowBefore());
    // Both handlers are empty only until this method ends; then the old ones return.
    const QScopedValueRollback insertSheets(Cell->OnInsertSheetBefore, TInsertSheetBefore());
    FBook.Generate([&] { RunStatistics(*Cell->Sheet, *SessionConnection, true, mode); });
}

} // namespace zorvik
