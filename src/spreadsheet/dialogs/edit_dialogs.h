// The control's commands that ask the user first. Each works on the selection and is one undo step.
#pragma once

#include "spreadsheet/model/address.h"

namespace zorvik {

class TCell5;

// Those that answer say whether the user confirmed.
bool ShowCellFormatDialog(TCell5& control);
void ShowFindDialog(TCell5& control);
bool ShowFormulaDialog(TCell5& control, CellPos pos);
bool ShowSeriesDialog(TCell5& control);
bool ShowSortDialog(TCell5& control, bool ascending);
bool ShowSheetOrderDialog(TCell5& control);

} // namespace zorvik
