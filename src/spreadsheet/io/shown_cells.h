// The cells of a sheet as its reader sees them, for the exports.
#pragma once

#include "spreadsheet/model/sheet.h"

namespace zorvik {

// Without the values that lie hidden under merged blocks, which would reappear, or be summed, in another program.
CellGrid ShownCells(const Sheet& sheet);

} // namespace zorvik
