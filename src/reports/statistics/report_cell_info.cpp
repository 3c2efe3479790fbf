/*
 * Carries statistics parameters between a book's parameter sheet and a StatParams list, and
 * installs and recalculates a page's formulas. Parameters are declared by cell notes below the
 * page rows: ScanParamCells reads them, and ReplaceParamsInSheet writes the values back to those
 * cells and then refreshes the formulas in the page rows. ReadPageParams picks up a page's own
 * values from its row. Formulas are written under manual calculation, which a scope guard ends.
 */
#include "reports/statistics/report_cell_info.h"

#include "platform/paths.h"
#include "platform/text_file.h"
#include "sheet/sheet_base.h"
#include "workbench/core/page_formulas.h"
#include "workbench/core/parameter_sheet.h"

#include <QScopeGuard>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <vector>

namespace zorvik {
namespace {

constexpr int ParameterNameRow = 1;

void ForEachParamCell(TSheetBase& sheet, const std::function<void(int col, int row, const QString& note)>& visit)
{
    // Starts below the last page's row, so that page rows are not taken for declarations.
    for (int row = ParameterRow(LastPage(sheet)) + 1; row < sheet.GetRowCount(ParameterSheet); ++row) {
        for (int col = 1; col < sheet.GetColCount(ParameterSheet); ++col) {
            if (const QString note = sheet.GetCellNote(ParameterSheet, col, row); !note.trimmed().isEmpty())
                visit(col, row, note);
        }
    }
}

// Keep the result in a named variable: manual calculation ends when the guard is destroyed, also
// on an exception. The guard sets false, not the former state, so a nested use would end the outer
// one early.
auto ManualCalculation(TSheetBase& sheet)
{
    sheet.SetManualCalc(true);
    return qScopeGuard([&sheet] { sheet.SetManualCalc(false); });
}

void MarkFailedCells(TSheetBase& sheet, int page)
{
    const QString mark = "错";
    // Gathered before the first mark is written, because a mark made during the scan could hide
    // the error of a total that depends on it.
    std::vector<CellPos> failed;
    ReadPageGeometry(sheet, page).ForEachDataCell([&](int col, int row) {
        if (sheet.GetCellText(col, row, page).contains("#Error"))
            failed.push_back({col, row});
    });
    // Marking a cell recalculates those that depend on it, and a total would then pass over it as over any text.
    bool changed = true;
    // Passes repeat until one changes nothing, with the number of failed cells as the limit: 3
    // failed cells get at most 3 passes, so cells that keep undoing each other can't loop forever.
    for (size_t pass = 0; changed && pass < failed.size(); ++pass) {
        changed = false;
        for (const auto& [col, row] : failed) {
            if (sheet.GetCellText(col, row, page) != mark) {
                sheet.SetCellText(col, row, page, mark, false, false);
                changed = true;
            }
        }
    }
}

} // namespace

TReportCellInfo::ParamText TReportCellInfo::SplitParamText(const QString& text)
{
    // The whole text is trimmed first, so blank lines ahead of the name are skipped: "\n Unit
    // \nselect 1" gives "Unit" and "select 1".
    const QStringList lines = SplitLines(text.trimmed());
    return {lines.value(0).trimmed(), JoinLines(lines.mid(1)).trimmed()};
}

bool TReportCellInfo::IsParamName(const StatParams& params, const QString& noteText)
{
    return FindStatParam(params, SplitParamText(noteText).Head) != nullptr;
}

QString TReportCellInfo::GetParamValue(const StatParams& params, const QString& noteText)
{
    const TVekStatParam* param = FindStatParam(params, SplitParamText(noteText).Head);
    return param ? param->Value : QString();
}

StatParams TReportCellInfo::ScanParamCells(TSheetBase& sheet)
{
    StatParams params;
    ForEachParamCell(sheet, [&](int col, int row, const QString& note) {
        const auto [name, codeSql] = SplitParamText(note);
        const QString value = sheet.GetCellText(col, row, ParameterSheet);
        // The first cell that declares a name supplies its value and code SQL; later ones are
        // passed over here, but ReplaceParamsInSheet writes to them as well.
        if (!IsParamName(params, note))
            params.push_back({name, value, value, codeSql});
    });
    return params;
}

void TReportCellInfo::ReplaceParamsInSheet(TSheetBase& sheet, const StatParams& params)
{
    ForEachParamCell(sheet, [&](int col, int row, const QString& note) {
        if (IsParamName(params, note))
            sheet.SetCellText(col, row, ParameterSheet, GetParamValue(params, note), false, true);
    });
    RefreshParamFormulas(sheet);
}

void TReportCellInfo::RefreshParamFormulas(TSheetBase& sheet)
{
    const auto manual = ManualCalculation(sheet);
    for (int page = 1; page <= LastPage(sheet); ++page) {
        const int row = ParameterRow(page);
        for (int col = ParameterColumn::FirstParameter; col < sheet.GetColCount(ParameterSheet); ++col) {
            if (sheet.HasFormula(col, row, ParameterSheet))
                sheet.SetCellFormula(col, row, ParameterSheet, sheet.GetCellFormula(col, row, ParameterSheet));
        }
    }
}

StatParams TReportCellInfo::ReadPageParams(TSheetBase& sheet, int page)
{
    StatParams params;
    for (int col = ParameterColumn::FirstParameter; col < sheet.GetColCount(ParameterSheet); ++col) {
        // The names stand in row 1 and the values in the page's own row; a column without a name
        // is skipped.
        if (const QString name = sheet.GetCellText(col, ParameterNameRow, ParameterSheet).trimmed(); !name.isEmpty())
            params.push_back({name, sheet.GetCellText(col, ParameterRow(page), ParameterSheet)});
    }
    return params;
}

void TReportCellInfo::ApplyPageFormulas(TSheetBase& sheet, int page, FormulaMode mode)
{
    if (page < 0)
        page = sheet.GetCurrentSheet();
    {
        // The guard's block closes before RecalcSheet, so the recalculation runs with manual mode
        // off.
        const auto manual = ManualCalculation(sheet);
        if (mode != FormulaMode::Recalculate)
            InstallPageFormulas(sheet, page);
    }
    if (mode != FormulaMode::Install) {
        sheet.RecalcSheet(page);
        MarkFailedCells(sheet, page);
        sheet.Redraw();
    }
}

bool TReportCellInfo::PreviewDllExists()
{
    return FileExists(ProgramPath(PreviewLibraryName));
}

void TReportCellInfo::ResetReportWindow(QWidget& form, bool maximise)
{
    const Qt::WindowStates previous = form.windowState();
    QRect place(0, 0, 640, 480);
    place.moveCenter(form.screen()->availableGeometry().center());
    // Geometry set in the normal state is the one that the window returns to after being
    // maximised.
    form.setWindowState(Qt::WindowNoState);
    form.setGeometry(place);
    form.setWindowState(maximise ? Qt::WindowMaximized : previous);
}

} // namespace zorvik
