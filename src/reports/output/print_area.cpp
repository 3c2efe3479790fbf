/*
 * Stretches a sheet's print area downwards to take in a list that has grown.
 */
#include "reports/output/print_area.h"

#include "spreadsheet/model/document.h"

namespace zorvik {

void ExtendPrintArea(Document& book, int sheet, Span rows)
{
    PrintSettings print = book.Structure().SheetAt(sheet).Print;
    // For a list in rows 5 to 104, an area over rows 1 to 20 grows to 104; one that ends at 200
    // stays.
    if (print.Area.IsEmpty() || !print.Area.Along(Lines::Rows).Contains(rows.First) || print.Area.Row2 >= rows.Last)
        return;
    print.Area.Row2 = rows.Last;
    book.SetPrintSettings(sheet, print);
}

} // namespace zorvik
