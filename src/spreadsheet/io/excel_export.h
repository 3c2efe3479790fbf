// Writes a book as an Excel 97-2003 workbook: values, formats, merges, sizes and page settings. Formulas go as their
// results.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QString>

#include <optional>

namespace zorvik {

// Throws Error, and leaves an old file as it was, when the book exceeds the format or the file cannot be written.
void ExportExcel(const Workbook& book, const QString& fileName, std::optional<int> onlySheet = {});

} // namespace zorvik
