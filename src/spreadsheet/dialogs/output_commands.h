// The control's commands that ask how a sheet is to be printed or exported.
#pragma once

#include "spreadsheet/model/document.h"

class QWidget;

namespace zorvik {

// True when the settings were confirmed; they are one undo step.
bool RunPageSetup(QWidget* parent, Document& document, int sheet);
void RunPrintPreview(QWidget* parent, const Workbook& book, int sheet);

// These tell the user the outcome themselves. True when the file was written.
bool RunExcelExport(QWidget* parent, const Workbook& book, int sheet);
bool RunTextExport(QWidget* parent, const Workbook& book, int sheet);

} // namespace zorvik
