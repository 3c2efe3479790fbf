// The rows above a page's data area: markers that stand for the unit and the year, and field cells, whose text is
// stored for each unit in the note table.
#pragma once

#include "workbench/core/tables.h"

#include <QString>

namespace zorvik {

class TSheetBase;

// Writes the unit's name and the year's dates over their markers.
void FillHeaderMarkers(TSheetBase& sheet, int page, const QString& unitName, const QString& year);

// Gives every field cell the unit's text, or none. Without the note table all are left empty.
void LoadFieldNotes(TADOConnection& connection, TableSet tables, TSheetBase& sheet, int page, const UnitYear& owner);

// Replaces the unit's notes of a page. The caller provides the transaction.
void SaveFieldNotes(TADOConnection& connection, TableSet tables, TSheetBase& sheet, int page, const UnitYear& owner);

} // namespace zorvik
