// The control's commands that put a link, picture, barcode or chart into a book, or change or remove the one there.
// Each is one undo step and is true unless the user cancelled.
#pragma once

#include "spreadsheet/model/document.h"

class QWidget;

namespace zorvik {

bool RunInsertHyperlink(QWidget* parent, Document& document, CellAddress at);
bool RunInsertPicture(QWidget* parent, Document& document, CellAddress at);
bool RunInsertBarcode(QWidget* parent, Document& document, CellAddress at);
bool RunChartWizard(QWidget* parent, Document& document, int sheet, const Block& selection);

} // namespace zorvik
