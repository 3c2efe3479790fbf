// Commands on a block of cells: clearing, drawing and erasing borders, exchanging two lines.
#pragma once

#include "spreadsheet/model/document.h"

namespace zorvik {

// Contents: values and formulas. Formulas: the values stay. Everything: also formats, extras and merged blocks.
enum class ClearWhat { Contents = 1, Formulas = 2, Everything = 32 };

void ClearBlock(Document& document, int sheet, const Block& block, ClearWhat what);

// Frame is the block's outline; the others apply to each of its cells.
enum class BorderKind { Grid = 0, Frame, Left, Right, Top, Bottom, Slash, Backslash };

// A neighbour's line on the same edge is changed too, so that what was asked for is what shows.
void DrawBorders(Document& document, int sheet, const Block& block, BorderKind kind, BorderLine line);
void EraseBorders(Document& document, int sheet, const Block& block, BorderKind kind);

// Exchanges the cells of two rows or columns exactly: values, formula texts, extras and formats, read-only or not.
// Nothing happens unless both lie in the sheet's body.
void ExchangeLines(Document& document, int sheet, Lines lines, int first, int second);

} // namespace zorvik
