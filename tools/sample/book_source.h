// Builds a book from its readable source; sample/README.md lists the commands.
#pragma once

#include "sample/source_file.h"
#include "spreadsheet/model/workbook.h"

namespace zorvik {

/// `password` is used when the source says "protected".
Workbook BuildBook(const Source& source, const QString& password = {});

} // namespace zorvik
