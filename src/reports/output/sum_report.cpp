/*
 * Opens a report set's sum book in a print window and writes the result of the set's query into
 * it, starting at the cell that the configuration names. The constructor only builds the window;
 * FormShow loads the book and calls Fill when there is a start cell and a query. Errors thrown
 * while opening, querying or filling pass through FormShow to its caller, unlike a missing file,
 * which it reports itself.
 */
#include "reports/output/sum_report.h"

#include "data/ado_connection.h"
#include "platform/busy.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/named_widget.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/text_file.h"
#include "reports/output/print_area.h"
#include "sheet/cell5_control.h"
#include "spreadsheet/view/cell5.h"
#include "workbench/core/report_sets.h"

namespace zorvik {

TfrmSumReportOut::TfrmSumReportOut(QWidget* parent, TADOConnection& connection, QString setFolder)
    : PrintWindow(parent, "汇总报表"), Cell5Control1(NewNamed<TCell5Control>("Cell5Control1", this)),
      FConnection(connection), FFolder(std::move(setFolder))
{
    setWindowState(Qt::WindowMaximized);
    Cell5Control1->SetStatusBarVisible(false);
    SetBook(Cell5Control1, *Cell5Control1->Sheet, Prints::CurrentSheet);
}

bool TfrmSumReportOut::FormShow()
{
    const QString book = JoinPath(FFolder, SetFile::SumReports);
    const TIniFile config(JoinPath(FFolder, SetFile::Config));
    const QString queryFile = JoinPath(FFolder, "SumReportsOut.sql");
    if (!FileExists(book) || !FileExists(config.FileName()) || !FileExists(queryFile)) {
        ShowWarning("配置文件没有找到。");
        return false;
    }
    const CursorScope busy;
    OpenTemplate(*Cell5Control1->Sheet, book);
    const int firstRow = config.ReadInteger("sum", "开始行", 0);
    const int firstCol = config.ReadInteger("sum", "开始列", 0);
    const QString sql = ReadTextFile(queryFile).trimmed();
    if (firstRow > 0 && firstCol > 0 && !sql.isEmpty()) {
        const ReadOnlyScope readOnly(FConnection);
        Fill(FConnection.Query(sql), firstCol, firstRow);
    }
    return true;
}

void TfrmSumReportOut::Fill(const Recordset& records, int firstCol, int firstRow)
{
    // The start comes from a file and may be huge, so the count is subtracted from the limit
    // instead of being added to the start, where the sum could overflow.
    if (firstCol > MaxColCount - records.FieldCount() || firstRow > MaxRowCount - records.RecordCount())
        throw Error("汇总报表的数据超出了表页的最大行列数。");
    TSheetBase& sheet = *Cell5Control1->Sheet;
    const int page = sheet.GetCurrentSheet();
    // The counts include the headers, so each must exceed the last line that is written.
    if (const int missing = firstCol + records.FieldCount() - sheet.GetColCount(page); missing > 0)
        sheet.InsertCols(sheet.GetColCount(page), missing, page);
    // From row 5, ten records end in row 14 and need a count of 15; a sheet with a count of 12
    // gets three more rows at its end.
    if (const int missing = firstRow + records.RecordCount() - sheet.GetRowCount(page); missing > 0)
        sheet.InsertRows(sheet.GetRowCount(page), missing, page, false);
    ExtendPrintArea(sheet.CellControl->Doc(), page, {firstRow, firstRow + records.RecordCount() - 1});
    for (int n = 0; n < records.RecordCount(); ++n)
        for (int field = 0; field < records.FieldCount(); ++field)
            sheet.SetCellText(firstCol + field, firstRow + n, page, records[n][field].AsString(), false, true);
}

} // namespace zorvik
