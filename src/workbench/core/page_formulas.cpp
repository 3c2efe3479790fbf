#include "workbench/core/page_formulas.h"

#include "platform/error.h"
#include "sheet/sheet_base.h"
#include "workbench/core/cell_refs.h"
#include "workbench/core/formula_template.h"
#include "workbench/core/parameter_sheet.h"

#include <vector>

namespace zorvik {
namespace {

/// Zeroing a cell recalculates those that depend on it, and they may fail anew.
constexpr int MostZeroingPasses = 8;

struct CellFormula {
    CellRef Target;
    QString Formula;
};

bool IsReadable(TSheetBase& sheet, int page, const CellFormula& formula)
{
    EvaluationStatus status = EvaluationStatus::Invalid;
    sheet.EvaluateNumber(formula.Formula, formula.Target.Col, formula.Target.Row, page, status);
    return status != EvaluationStatus::Invalid;
}

std::vector<CellFormula> ExpandPageFormulas(TSheetBase& sheet, int page)
{
    const PageGeometry geometry = ReadPageGeometry(sheet, page);
    std::vector<CellFormula> formulas;
    for (const QString& line : ReadPageFormulas(sheet, page)) {
        const auto fault = [&](const QString& what) {
            return Error("“" + sheet.GetSheetLabel(page) + "”的公式“" + line + "”" + what);
        };
        const QStringList instances = ExpandFormulaTemplate(geometry, line);
        for (const QString& instance : instances) {
            const qsizetype equals = instance.indexOf('=');
            if (equals < 0)
                throw fault("缺少等号。");
            if (HasUnresolvedPlaceholder(instance))
                throw fault("引用了本表没有的行或列。");
            formulas.push_back({ParseCellRef(instance.left(equals)), instance.mid(equals + 1)});
        }
        // It would turn its cells into zeros. The instances differ only in their references, so one speaks for all.
        if (!instances.isEmpty() && !IsReadable(sheet, page, formulas.back()))
            throw fault("有语法错误或无法识别的名称。");
    }
    return formulas;
}

/// False when no cell had failed.
bool ZeroFailedCells(TSheetBase& sheet, int page)
{
    bool found = false;
    ReadPageGeometry(sheet, page).ForEachDataCell([&](int col, int row) {
        if (sheet.GetCellValueType(page, col, row) == ValueKind::Text &&
            sheet.GetCellText(col, row, page).contains("#Error")) {
            sheet.SetCellNumber(col, row, page, 0, false);
            found = true;
        }
    });
    return found;
}

} // namespace

void InstallPageFormulas(TSheetBase& sheet, int page)
{
    if (page == ParameterSheet)
        return;
    for (const auto& [target, formula] : ExpandPageFormulas(sheet, page))
        sheet.SetCellFormula(target.Col, target.Row, page, formula);
}

void CalculatePageFormulas(TSheetBase& sheet, int page)
{
    if (page < 0 || page > LastPage(sheet))
        page = sheet.GetCurrentSheet();
    InstallPageFormulas(sheet, page);
    sheet.RecalcSheet(page);
    for (int pass = 0; pass < MostZeroingPasses; ++pass) {
        if (!ZeroFailedCells(sheet, page))
            break;
    }
    sheet.Redraw();
}

} // namespace zorvik
