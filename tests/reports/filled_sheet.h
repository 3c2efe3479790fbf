// Short ways to compare what a fill has left in a sheet.
#pragma once

#include "data/recordset.h"
#include "sheet/sheet_base.h"
#include "spreadsheet/view/cell5.h"
#include "support/workbench/statistics_book.h"

#include <QStringList>

namespace zorvik {

/// "a,b;c,d" for a block such as "A1:B2".
inline QString TextsIn(const TSheetBase& sheet, const QString& blockName, int page = 0)
{
    return BlockText(sheet, page, blockName);
}

/// "A1:A2 B3:B4"
inline QString MergesOf(const TSheetBase& sheet, int page = 0)
{
    QStringList names;
    for (const Block& merge : sheet.CellControl->Doc().Structure().SheetAt(page).Merges)
        names.append(BlockName(merge));
    names.sort();
    return names.join(' ');
}

/// One integer field that counts from 1.
inline Recordset NumberedRecords(int count)
{
    Recordset records{{{.Name = "n", .DataType = ftInteger}}, {}};
    for (int n = 1; n <= count; ++n)
        records.Rows.push_back({n});
    return records;
}

} // namespace zorvik
