// Sums the stored figures of subordinate units into their parent.
#pragma once

#include "workbench/core/tables.h"
#include "workbench/core/unit_tree.h"

#include <vector>

namespace zorvik {

// The direct subordinates of a unit, ordered by code and name.
std::vector<Unit> ReadSubordinates(TADOConnection& connection, TableSet tables, int parentId);

// Stores, for each of `units`, whether it takes part in summing (Unit::Visible).
void StoreSumChoice(TADOConnection& connection, TableSet tables, const std::vector<Unit>& units);

void IncludeAllUnitsInSums(TADOConnection& connection, TableSet tables);

// Replaces the parent's rows of one page by the sums over its direct subordinates that take part; all or nothing.
void SumChildUnits(TADOConnection& connection, TableSet tables, int page, int columnCount, const UnitYear& parent);

// A unit and those of its descendants that have subordinates, each after all of its own descendants.
std::vector<int> SummingOrder(const UnitTree& units, int objId);

} // namespace zorvik
