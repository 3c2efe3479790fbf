/*
 * Reads three pairs of colours from the settings and gives cells the pair that fits their state.
 * The painter turns the pairs into palette indexes once, when it is made, so that painting a cell
 * only compares and writes numbers.
 */
#include "workbench/core/cell_colours.h"

#include "sheet/sheet_base.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/program_settings.h"

namespace zorvik {

CellColours LoadCellColours()
{
    // The kind is the start of two setting names: "只读" reads 只读前景 for the text and 只读背景 for the
    // background.
    const auto read = [](const QString& kind) {
        return CellColours::Pair{ReadColour(kind + "前景"), ReadColour(kind + "背景")};
    };
    return {read("数据"), read("只读"), read("错误")};
}

// Resolve uses FSheet, and members are initialised in the order of their declaration, so FSheet
// must stay declared ahead of the indexes.
CellStatePainter::CellStatePainter(TSheetBase& sheet, const CellColours& colours)
    : FSheet(sheet), FData(Resolve(colours.Data)), FReadOnly(Resolve(colours.ReadOnly)), FError(Resolve(colours.Error))
{
}

CellStatePainter::PaletteIndexes CellStatePainter::Resolve(const CellColours::Pair& pair) const
{
    return {FSheet.GetColorIndex(pair.Text), FSheet.GetColorIndex(pair.Back)};
}

void CellStatePainter::PaintCellState(int col, int row, bool error, int page) const
{
    if (page == CurrentSheetIndex)
        page = FSheet.GetCurrentSheet();
    // An error outranks read-only. GetCellType takes the page first, the colour calls take it
    // last.
    const PaletteIndexes& colours = error                                                      ? FError
                                    : FSheet.GetCellType(page, col, row) == CellType::ReadOnly ? FReadOnly
                                                                                               : FData;
    // Most cells have their colours already, and reading a format is far cheaper than writing one.
    if (FSheet.GetCellTextColor(col, row, page) != colours.Text)
        FSheet.SetCellTextColor(col, row, page, colours.Text);
    if (FSheet.GetCellBackColor(col, row, page) != colours.Back)
        FSheet.SetCellBackColor(col, row, page, colours.Back);
}

void CellStatePainter::PaintDataArea(int page) const
{
    // Passing false for the error also takes away marks left by an earlier check.
    ReadPageGeometry(FSheet, page).ForEachDataCell([&](int col, int row) { PaintCellState(col, row, false, page); });
}

} // namespace zorvik
