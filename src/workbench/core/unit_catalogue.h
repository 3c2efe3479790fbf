// Table B01, the catalogue of known units from which the unit dialogs pick.
#pragma once

#include "workbench/core/unit_tree.h"

#include <optional>
#include <vector>

namespace zorvik {

/// The entries whose code or name begins with the text, ordered by parent, code and name.
std::vector<Unit> FindCatalogueUnits(TADOConnection& connection, const QString& text);

/// Nothing unless exactly one entry has that id.
std::optional<Unit> ReadCatalogueUnit(TADOConnection& connection, int objId);

/// Whether the code has at least three bytes in code page 936, and those begin the code of an entry.
bool IsCatalogueCode(TADOConnection& connection, const QString& code);

} // namespace zorvik
