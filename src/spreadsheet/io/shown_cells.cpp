/*
 * Copies the sheet's grid and blanks each filled merged cell except the top left one; the styles
 * stay.
 */
#include "spreadsheet/io/shown_cells.h"

namespace zorvik {

CellGrid ShownCells(const Sheet& sheet)
{
    CellGrid shown = sheet.Cells;
    for (const Block& merge : sheet.Merges)
        sheet.Cells.ForEach(merge, [&](CellPos pos, const Cell&) {
            if (pos != merge.TopLeft())
                shown.Set(pos, {});
        });
    return shown;
}

} // namespace zorvik
