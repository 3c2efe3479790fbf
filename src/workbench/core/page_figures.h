// Moves a unit's figures between the data areas of a book and the page tables.
#pragma once

#include "spreadsheet/model/address.h"
#include "workbench/core/tables.h"

#include <vector>

namespace zorvik {

class TSheetBase;

struct StoredFigure {
    CellAddress Cell;
    double Number = 0;
};

// A figure for every data cell of a page whose column the table has; 0 where the unit has no such row.
std::vector<StoredFigure> ReadPageFigures(TADOConnection& connection, TableSet tables, TSheetBase& sheet, int page,
                                          const UnitYear& owner);

// Puts figures into their cells, with zeros hidden. The cells keep their formulas.
void ShowFigures(TSheetBase& sheet, const std::vector<StoredFigure>& figures);

// The data cells of a page into which a text was entered that is no number, and that would therefore be stored as 0.
std::vector<CellAddress> FindTextEntries(TSheetBase& sheet, int page);

// Updates or inserts the unit's rows of a page; never deletes one. The caller provides the transaction.
void SavePageFigures(TADOConnection& connection, TableSet tables, TSheetBase& sheet, int page, const UnitYear& owner);

// Empties every data cell of a page, the read-only ones too.
void ClearPageFigures(TSheetBase& sheet, int page);

} // namespace zorvik
