// Blocks as tab-separated text, the form in which spreadsheets exchange cells over the clipboard.
#pragma once

#include "spreadsheet/model/clip.h"

#include <QString>

namespace zorvik {

// Numbers are written unformatted, so that none loses digits. Cells with tabs, line ends or quotes are quoted.
QString BlockToTabText(const Workbook& book, int sheet, const Block& block);

// Stores each field as if typed, except that none becomes a formula. Text holds neither formulas nor formats, so asking
// for just those pastes nothing. Returns the block written.
Block PasteTabText(Document& document, const QString& text, CellAddress at, const PasteOptions& options = {});

} // namespace zorvik
