// The events of a sheet and of the component around it. The sender is always the hosted spreadsheet control, and a
// Before handler cancels its operation by clearing `allow`.
#pragma once

#include "spreadsheet/model/address.h"

#include <QString>

#include <functional>

namespace zorvik {

class TCell5;

using TInsertColBefore = std::function<void(TCell5* sender, int startCol, bool& allow)>;
using TDeleteColBefore = TInsertColBefore;
using TInsertRowBefore = std::function<void(TCell5* sender, int startRow, bool& allow)>;
using TDeleteRowBefore = TInsertRowBefore;
using TInsertSheetBefore = std::function<void(TCell5* sender, int startSheet, bool& allow)>;
using TDeleteSheetBefore = TInsertSheetBefore;
using TInsertColAfter = std::function<void(TCell5* sender, int startCol, int sheet, int cols)>;
using TDeleteColAfter = std::function<void(TCell5* sender, int startCol, int counts)>;
using TInsertRowAfter = std::function<void(TCell5* sender, int startRow, int sheet, int rows)>;
using TDeleteRowAfter = TInsertRowAfter;
using TInsertSheetAfter = std::function<void(TCell5* sender, int startSheet, int sheets)>;
using TDeleteSheetAfter = TInsertSheetAfter;
using TOpenFileEvent = std::function<void(TCell5* sender, const QString& fileName)>;
using TSheetLabelChangeBefore = std::function<void(TCell5* sender, const QString& labelName, int sheet, bool& allow)>;
using TSheetLabelChangeAfter = std::function<void(TCell5* sender, const QString& labelName, int sheet)>;
using TPasteBefore = std::function<void(TCell5* sender, const Block& sourctRect, int sourceSheet, bool& allow)>;
using TPasteAfter = std::function<void(TCell5* sender, int targetCol, int targetRow, int targetSheet)>;

using TCalcFuncEx =
    std::function<void(TCell5* sender, int col, int row, int sheet, const QString& name, int rettype, int paramnum)>;
using TCellChanged = std::function<void(TCell5* sender, int col, int row, const QString& text)>;
using TSelChanged = std::function<void(TCell5* sender, int col1, int row1, int col2, int row2)>;
using TSheetChanged = std::function<void(TCell5* sender, int oldsheet, int newsheet)>;
using TMouseLClick = std::function<void(TCell5* sender, int col, int row, bool isDown)>;
using TMouseRClick = TMouseLClick;
using TMouseDClick = std::function<void(TCell5* sender, int col, int row)>;
using TMoveCellBefore = std::function<void(TCell5* sender, int source, int target, int sheet, bool isRow, bool& allow)>;
using TMoveCellAfter = std::function<void(TCell5* sender, int source, int target, int sheet, bool isRow)>;
using TAllowSizeCol = std::function<void(TCell5* sender, int col, int row, bool& approve)>;
using TAllowSizeRow = TAllowSizeCol;

/// Asks a Before handler, if there is one, whether its operation may go ahead.
template <typename Handler, typename... Arguments>
bool Allows(const Handler& before, const Arguments&... arguments)
{
    bool allow = true;
    if (before)
        before(arguments..., allow);
    return allow;
}

/// Calls a handler if there is one. It runs on a copy, so it may detach or replace itself.
template <typename Handler, typename... Arguments>
void Notify(Handler handler, const Arguments&... arguments)
{
    if (handler)
        handler(arguments...);
}

} // namespace zorvik
