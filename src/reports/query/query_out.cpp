/*
 * Runs one TQueryOutMuchData fill that reads its formats from the sheet it writes to, beginning at
 * the given cell of the current sheet.
 */
#include "reports/query/query_out.h"

#include "reports/query/query_out_much_data.h"
#include "sheet/cell5_control.h"

#include <QScopeGuard>

namespace zorvik {

void ExecuteQueryOut(TSheetBase& sheet, int col, int row, TQueryOutObj& query, std::uint8_t argC, bool fieldNameNotes)
{
    TQueryOutMuchData fill(query, sheet, sheet);
    fill.ArgC = argC;
    fill.StartCol = col;
    fill.StartRow = row;
    fill.SheetIndex = sheet.GetCurrentSheet();
    fill.FieldNameNotes = fieldNameNotes;

    const QuietSheetChanges quiet(sheet);
    const CellAddress before{sheet.GetCurrentCol(), sheet.GetCurrentRow(), fill.SheetIndex};
    // Destroyed before `quiet`, so the old cell is current again, even after an error, before that
    // scope ends.
    const auto goBack = qScopeGuard([&] {
        sheet.SetCurrentSheet(before.Sheet);
        sheet.MoveTo(before.Col, before.Row);
    });
    sheet.MoveTo(col, row);
    fill.Execute();
}

} // namespace zorvik
