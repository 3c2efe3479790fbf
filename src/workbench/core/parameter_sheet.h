// Sheet 0 of a report book, whose row p + 1 describes report page p.
#pragma once

#include "spreadsheet/model/style.h"

#include <QString>
#include <QStringList>

namespace zorvik {

class TSheetBase;

inline constexpr int ParameterSheet = 0;

namespace ParameterColumn {
inline constexpr int Title = 1;
inline constexpr int BeginCol = 2;
inline constexpr int BeginRow = 3;
inline constexpr int ColCount = 4;
inline constexpr int RowCount = 5;
inline constexpr int Parent = 6;
inline constexpr int Formulas = 12;
inline constexpr int Relations = 13;
inline constexpr int FirstParameter = 14;
} // namespace ParameterColumn

constexpr int ParameterRow(int page)
{
    return page + 1;
}

// The data area of a page. Cell (BeginCol + i, BeginRow + j) holds column X<i> of the page table's row j.
struct PageGeometry {
    int BeginCol = 0;
    int BeginRow = 0;
    int ColCount = 0;
    int RowCount = 0;

    // Calls visit(col, row) with the sheet position of every data cell, row by row.
    template <typename Visit>
    void ForEachDataCell(Visit visit) const
    {
        for (int row = BeginRow + 1; row <= BeginRow + RowCount; ++row)
            for (int col = BeginCol + 1; col <= BeginCol + ColCount; ++col)
                visit(col, row);
    }
};

// The number of the last report page, which is also the number of pages.
int LastPage(TSheetBase& sheet);

// Throws when the data area does not lie within its page. The parameter sheet itself has an empty one.
PageGeometry ReadPageGeometry(TSheetBase& sheet, int page);

// The lines of a page's formula and relation cells, and the cross-page relations. Blank lines are left out.
QStringList ReadPageFormulas(TSheetBase& sheet, int page);
QStringList ReadPageRelations(TSheetBase& sheet, int page);
QStringList ReadCrossPageRelations(TSheetBase& sheet);

// The number that `text` spells, rounded down; 0 when it is no number.
int FloorOfText(const QString& text);

// Sets the zero display of the current page from its first data cell to its last row and column.
void SetDataAreaZeroDisplay(TSheetBase& sheet, ZeroDisplay value);

} // namespace zorvik
