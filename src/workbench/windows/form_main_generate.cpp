#include "workbench/windows/form_main.h"

#include "framework/session.h"
#include "platform/error.h"
#include "reports/statistics/statistics_run.h"
#include "sheet/cell5_control.h"
#include "workbench/core/parameter_sheet.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace zorvik {
namespace {

/// Figures are stored by their position, so a shifted data row would be saved as its neighbour.
void RefuseToShiftDataRows(TSheetBase& sheet, int insertAt)
{
    const PageGeometry area = ReadPageGeometry(sheet, sheet.GetCurrentSheet());
    if (area.RowCount > 0 && area.ColCount > 0 && insertAt <= area.BeginRow + area.RowCount)
        throw Error("查询结果需要插入行，这会移动本表的数据区。请把查询放在数据区之下。");
}

} // namespace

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
    const auto back = qScopeGuard([this, page = Sheet().GetCurrentSheet()] {
        if (Sheet().GetCurrentSheet() != page)
            Sheet().SetCurrentSheet(page);
    });
    // The user can't change the book's shape, but a query-out cell needs room for its records.
    const QScopedValueRollback insertRows(Cell->OnInsertRowBefore, TInsertRowBefore([this](TCell5*, int row, bool&) {
                                              RefuseToShiftDataRows(Sheet(), row);
                                          }));
    const QScopedValueRollback deleteRows(Cell->OnDeleteRowBefore, TDeleteRowBefore());
    const QScopedValueRollback insertSheets(Cell->OnInsertSheetBefore, TInsertSheetBefore());
    RunStatistics(*Cell->Sheet, *SessionConnection, true, mode);
}

} // namespace zorvik
