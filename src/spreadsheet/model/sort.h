// Sorting the rows or the columns of a block.
#pragma once

#include "spreadsheet/model/document.h"

#include <QList>

namespace zorvik {

struct SortKey {
    int Index = 1; // the sheet's column when rows are sorted, its row when columns are
    bool Ascending = true;
};

// Reorders the block's `lines`, keeping the order of equal ones. Numbers come before texts, Chinese is ordered by
// pinyin, and empty cells are always last. Contents move and formats stay. Refused when the block holds merged or
// protected cells.
void SortBlock(Document& document, int sheet, const Block& block, Lines lines, const QList<SortKey>& keys);

} // namespace zorvik
