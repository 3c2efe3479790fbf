// Searching a book's cells for a text.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QString>

#include <optional>

namespace zorvik {

enum class FindIn { Values, Formulas, Notes }; // Values: as shown or unformatted

struct FindOptions {
    QString Text;
    FindIn In = FindIn::Values;
    bool MatchCase = false;
    bool WholeCell = false;
    bool AllSheets = false;
    bool Backwards = false;
};

// The next match after a cell, row by row and wrapping round; the cell itself is tried last.
std::optional<CellAddress> FindNext(const Workbook& book, CellAddress after, const FindOptions& options);

} // namespace zorvik
