// What a report set's "Config.ini" says about the pages of its book.
#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "platform/ini_file.h"
#include "workbench/core/cell_refs.h"

namespace zorvik {

class TSheetBase;

// "Config.ini" of a set; a missing file has no keys.
TIniFile SetConfigIni(const QString& setName);

// The pages that [system] sort names, in its order; every page when the key is missing or blank.
std::vector<int> ListedPageOrder(const TIniFile& config, TSheetBase& sheet);

// The listed pages followed by those that the list omits.
std::vector<int> CompletePageOrder(const TIniFile& config, TSheetBase& sheet);

// The items of a list of section [system], such as "单位性质".
QStringList ReadPickList(const TIniFile& config, const QString& key);

// The cell of [year] `key` (a page name or "cover") that shows the year; none when the value does not parse.
std::optional<CellRef> ReadYearCell(const TIniFile& config, const QString& key);

} // namespace zorvik
