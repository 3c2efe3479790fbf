// Puts a sheet's pages on a printer or into a PDF file. Failures are Errors.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QString>

namespace zorvik {

// With `askUser` through the print dialog, otherwise straight to the default printer. False when the user cancels.
// An empty sheet is an Error when the user is to be asked, and is passed over otherwise, as one of several printed.
bool PrintSheet(const Workbook& book, int sheet, bool askUser);
// The block in place of the sheet's print area, through the print dialog.
bool PrintSheetBlock(Workbook book, int sheet, const Block& block);

void ExportPdf(const Workbook& book, int sheet, const QString& fileName);

} // namespace zorvik
