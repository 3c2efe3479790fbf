// Writes one sheet as delimited text, each cell as it is shown. Failures are Errors and leave an old file as it was.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QString>

namespace zorvik {

// A cell that holds the separator, a quote or a line break is quoted, so the columns can always be told apart.
void ExportText(const Workbook& book, int sheet, const QString& fileName, const QString& separator);

// Besides, a text that a spreadsheet would run as a formula gets a leading apostrophe.
void ExportCsv(const Workbook& book, int sheet, const QString& fileName);

} // namespace zorvik
