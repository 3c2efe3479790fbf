// Small steps that the commands on blocks of cells have in common.
#pragma once

#include "spreadsheet/model/document.h"

namespace zorvik {

// Calls visit(CellAddress) for every cell of the block, row by row.
template <typename Visit>
void ForEachAddress(int sheet, const Block& block, Visit visit)
{
    for (int row = block.Row1; row <= block.Row2; ++row) {
        for (int col = block.Col1; col <= block.Col2; ++col)
            visit(CellAddress{col, row, sheet});
    }
}

// The cell at a position along one column or row.
inline CellAddress AddressOn(int sheet, Lines lines, int line, int position)
{
    return lines == Lines::Cols ? CellAddress{line, position, sheet} : CellAddress{position, line, sheet};
}

inline Lines Crosswise(Lines lines)
{
    return lines == Lines::Cols ? Lines::Rows : Lines::Cols;
}

// The cell as it reads when copied from one place to another.
Cell CopiedCell(Cell cell, CellPos from, CellPos to);

// Both throw Error: for a protected cell, and for a block beyond the sheet that it may not or cannot grow to hold.
void RequireUnprotected(const Document& document, int sheet, const Block& block);
void MakeRoom(Document& document, int sheet, const Block& block, bool mayGrow);

} // namespace zorvik
