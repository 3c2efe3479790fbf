// Compares the allowance totals on a unit's pages with the items that explain them (table A02).
#pragma once

#include "platform/ini_file.h"
#include "workbench/core/tables.h"

#include <QString>

#include <optional>

namespace zorvik {

class TSheetBase;

// The message for the first total that differs from the sum of its items; none when all agree.
// Throws when `config` names a cell that is no cell, or the items cannot be read.
std::optional<QString> FindAllowanceMismatch(TSheetBase& sheet, TADOConnection& connection, TableSet tables,
                                             const TIniFile& config, int unitId);

} // namespace zorvik
