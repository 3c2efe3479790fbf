#include "workbench/core/error_marks.h"

#include "sheet/sheet_base.h"
#include "workbench/core/formula_template.h"

#include <optional>

namespace zorvik {

std::vector<CellRef> CellsOfErrorLine(TSheetBase& sheet, const QString& line, ErrorScope scope)
{
    std::vector<CellRef> cells;
    if (!IsPlainExpression(line) || sheet.IndexOfSheetLabel(line) >= 0)
        return cells;
    const int current = sheet.GetCurrentSheet();
    bool onCurrentPage = scope == ErrorScope::InPage;
    for (const QString& reference : ExtractCellRefs(line).split(',', Qt::SkipEmptyParts)) {
        if (const int page = sheet.IndexOfSheetLabel(reference); page >= 0 && scope == ErrorScope::CrossPage) {
            onCurrentPage = page == current;
            continue;
        }
        const std::optional<CellPos> cell = ParseCellName(reference);
        if (onCurrentPage && cell && cell->Col < sheet.GetColCount(current) && cell->Row < sheet.GetRowCount(current))
            cells.push_back({cell->Col, cell->Row});
    }
    return cells;
}

} // namespace zorvik
