// Creating, changing and removing units in one database.
#pragma once

#include "data/ado_connection.h"
#include "workbench/core/unit_tree.h"

#include <QString>

namespace zorvik {

/// As a new unit's ObjId: one more than the largest in A01.
inline constexpr int NextFreeId = -1;

/// Adds the unit to A01, marked and visible, and gives it empty rows on pages 1 to lastPage, numbered as unit 1's rows
/// of the year are. Gives its id. All or nothing; throws Error.
int InsertUnit(TADOConnection& connection, const Unit& unit, const QString& year, int lastPage);

/// The same, but a failure is shown to the user and answered with false.
bool CreateUnit(TADOConnection& connection, bool skipPageRows, const Unit& unit, const QString& year, int lastPage);

/// Whether name, code, contact data, nature and industry agree.
bool HaveSameDetails(const Unit& a, const Unit& b);

/// Writes those details to the A01 row with the unit's id. Throws Error when there is none.
void WriteUnitDetails(TADOConnection& connection, const Unit& unit);

/// Removes A01 rows only; the units' figures stay.
void DeleteUnitSubtree(TADOConnection& connection, int objId, bool withDescendants);

/// Removes the units from A01 with their allowances, plans, notes and their rows of every year on pages 1 to lastPage.
void DeleteUnitData(TADOConnection& connection, const QList<int>& objIds, int lastPage);

/// The largest unit id that A01 or any table of per-unit rows holds, received copies aside; 0 when there is none.
int HighestUnitId(TADOConnection& connection);

} // namespace zorvik
