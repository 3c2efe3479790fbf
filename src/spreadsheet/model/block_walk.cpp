/*
 * Checks and adjustments to make around a block command: refusing protected cells, growing the
 * sheet, and shifting a copied formula.
 */
#include "spreadsheet/model/block_walk.h"

#include "platform/error.h"

namespace zorvik {

Cell CopiedCell(Cell cell, CellPos from, CellPos to)
{
    // From B2 to D5 the formula shifts by 2 columns and 3 rows.
    cell.Calculation = ShiftFormula(cell.Calculation, to.Col - from.Col, to.Row - from.Row);
    return cell;
}

void RequireUnprotected(const Document& document, int sheet, const Block& block)
{
    ForEachAddress(sheet, block, [&](CellAddress at) {
        if (document.IsProtected(at))
            throw Error(QStringLiteral("单元格%1是只读的，不能修改。").arg(CellName(at.Pos())));
    });
}

void MakeRoom(Document& document, int sheet, const Block& block, bool mayGrow)
{
    const Block bounds = document.Structure().SheetAt(sheet).Bounds();
    if (!(mayGrow ? Block{0, 0, MaxColCount - 1, MaxRowCount - 1} : bounds).Contains(block))
        throw Error(QStringLiteral("目标区域超出了表页的范围。"));
    // Indices start at the header's 0, so a last index of 9 makes a count of 10. A block already
    // inside leaves both counts unchanged.
    document.SetLineCount(sheet, Lines::Cols, bounds.United(block).Col2 + 1);
    document.SetLineCount(sheet, Lines::Rows, bounds.United(block).Row2 + 1);
}

} // namespace zorvik
