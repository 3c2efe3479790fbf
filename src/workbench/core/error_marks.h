// Finds the cells that a line of the error list is about.
#pragma once

#include "workbench/core/cell_refs.h"

#include <QString>

#include <optional>
#include <vector>

namespace zorvik {

class TSheetBase;

enum class ErrorScope {
    InPage,   // every reference means the current page
    CrossPage // a reference belongs to the page named last before it
};

// The page to turn to for a first-level line: the page of that name, or the first page of a cross-page relation.
// None when the current page will do.
std::optional<int> PageOfErrorHeading(TSheetBase& sheet, const QString& heading);

// The cells of the current page that `line` refers to, in order; none for a template or a page's name.
std::vector<CellRef> CellsOfErrorLine(TSheetBase& sheet, const QString& line, ErrorScope scope);

} // namespace zorvik
