// Writes one sheet as a web page of one table, with its formats and merged blocks.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QString>

namespace zorvik {

// A failure is an Error and leaves an old file as it was.
void ExportHtml(const Workbook& book, int sheet, const QString& fileName);

} // namespace zorvik
