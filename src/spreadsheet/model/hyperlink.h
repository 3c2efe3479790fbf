// Where a cell's link may lead. Books arrive from outside, so only to a web or mail address or a place in the book.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QString>

#include <optional>

namespace zorvik {

// The cell that "#C5", "#label!C5" or "#name" stands for; `sheet` is the one the link is on.
std::optional<CellAddress> LinkedPlace(const Workbook& book, int sheet, const QString& target);

// Opens a web or mail address with the desktop's program, or returns the place in the book for the view to move to.
// Any other target is an Error.
std::optional<CellAddress> FollowHyperlink(const Workbook& book, CellAddress link);

} // namespace zorvik
