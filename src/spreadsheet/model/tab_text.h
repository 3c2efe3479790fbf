// Blocks as tab-separated text, the form in which spreadsheets exchange cells over the clipboard.
#pragma once

#include "spreadsheet/model/document.h"

#include <QString>

namespace zorvik {

// Numbers are written unformatted, so that none loses digits. Cells with tabs, line ends or quotes are quoted.
QString BlockToTabText(const Workbook& book, int sheet, const Block& block);

// Stores each field as if typed, except that none becomes a formula. The sheet grows if `extend` allows; otherwise
// text that does not fit is refused. Returns the block written.
Block PasteTabText(Document& document, const QString& text, CellAddress at, bool extend = true);

} // namespace zorvik
