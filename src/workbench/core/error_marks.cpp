/*
 * Leads from a line of the error list to a page and to the cells on it. Both functions look for
 * cross-page references first; CellsOfErrorLine then adds plain ones such as B5.
 */
#include "workbench/core/error_marks.h"

#include "sheet/sheet_base.h"
#include "workbench/core/cross_references.h"
#include "workbench/core/formula_template.h"

#include <algorithm>

namespace zorvik {

std::optional<int> PageOfErrorHeading(TSheetBase& sheet, const QString& heading)
{
    if (const int page = sheet.IndexOfSheetLabel(heading); page > ParameterSheet)
        return page;
    const std::vector<CrossReference> references = FindCrossReferences(sheet, heading);
    const auto isShown = [&](const CrossReference& reference) {
        return reference.Cell.Sheet == sheet.GetCurrentSheet();
    };
    // One reference to the page on show is enough to stay there.
    if (references.empty() || std::ranges::any_of(references, isShown))
        return std::nullopt;
    return references.front().Cell.Sheet;
}

std::vector<CellRef> CellsOfErrorLine(TSheetBase& sheet, const QString& line, ErrorScope scope)
{
    std::vector<CellRef> cells;
    const int current = sheet.GetCurrentSheet();
    for (const CrossReference& reference : FindCrossReferences(sheet, line)) {
        if (reference.Cell.Sheet == current)
            cells.push_back({reference.Cell.Col, reference.Cell.Row});
    }
    // A template's 行 and 列 stand for no single cell, and a page's name may itself look like a
    // cell, so neither is searched for plain references.
    if (!IsPlainExpression(line) || sheet.IndexOfSheetLabel(line) >= 0)
        return cells;
    // Across pages, a reference before the first page name belongs to no page and is dropped.
    bool onCurrentPage = scope == ErrorScope::InPage;
    for (const QString& reference : ExtractCellRefs(line).split(',', Qt::SkipEmptyParts)) {
        // With page A01 current, "A01.B5=A02.C6" gives B5 alone: A01 switches collecting on and
        // A02 switches it off before C6.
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
