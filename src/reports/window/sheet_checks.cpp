/*
 * Runs the relation checks on a report book and lists their lines in the error window, which is
 * then shown and raised even when there are none. ColourDataArea stands apart: it repaints the
 * current page around its data area.
 */
#include "reports/window/sheet_checks.h"

#include "reports/window/error_window.h"
#include "sheet/sheet_base.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/relations.h"

namespace zorvik {
namespace {

constexpr QColor DataAreaColour(153, 204, 255);

void ShowLines(ErrorWindow& errors, const QStringList& lines)
{
    errors.SetLines(lines);
    errors.show();
    errors.raise();
}

} // namespace

void CheckSheetPage(TSheetBase& sheet, ErrorWindow& errors, bool clearFirst)
{
    const CheckResult result = CheckPageRelations(sheet, sheet.GetCurrentSheet(), CheckStyle::ReportWindow);
    // Only this check can add to the lines already listed; the two below replace them.
    ShowLines(errors, clearFirst ? result.Lines : errors.Lines() + result.Lines);
}

void CheckSheetAllPages(TSheetBase& sheet, ErrorWindow& errors)
{
    ShowLines(errors, CheckAllPageRelations(sheet, CheckStyle::ReportWindow).Lines);
}

void CheckSheetCrossTable(TSheetBase& sheet, ErrorWindow& errors)
{
    ShowLines(errors, CheckCrossPageRelations(sheet, CheckStyle::ReportWindow).Lines);
}

void ColourDataArea(TSheetBase& sheet)
{
    const int page = sheet.GetCurrentSheet();
    const PageGeometry area = ReadPageGeometry(sheet, page);
    TCellInfo plain;
    plain.TextColor = sheet.GetColorIndex(Qt::black);
    plain.BackColor = sheet.GetColorIndex(Qt::white);
    // Index 0 is left out and the counts include it: with a count of 6, columns 1 to 5 are
    // painted. This must come before the blue, which it would otherwise cover.
    sheet.SetRangeCellInfo(page, 1, 1, sheet.GetColCount(page) - 1, sheet.GetRowCount(page) - 1, plain,
                           CellMask::TextColor | CellMask::BackColor);
    const int blue = sheet.GetColorIndex(DataAreaColour);
    area.ForEachDataCell([&](int col, int row) { sheet.SetCellBackColor(col, row, page, blue); });
    sheet.Redraw();
}

} // namespace zorvik
