// Copying, pasting and moving blocks of cells, within a book or between books.
#pragma once

#include "spreadsheet/model/document.h"

namespace zorvik {

// A copied block. It holds a snapshot, so it outlives changes to its book, and the book itself.
struct Clip {
    Workbook Source;
    int Sheet = 0;
    Block Area;
    bool ShiftReferences = true; // false for cells that were cut: their formulas keep their meaning
};

Clip CopyBlock(const Document& document, int sheet, const Block& block);

enum class PasteWhat { Everything = 0, Formulas = 1, Values = 2, Formats = 3 };

struct PasteOptions {
    PasteWhat What = PasteWhat::Everything;
    bool SkipBlanks = false; // a blank source cell leaves its target's content
    bool Extend = true;      // the sheet grows to hold the block; otherwise one that does not fit is refused
};

// A target of one cell takes the clip at its own size; a larger one is filled by repeating or cutting the clip.
// Everything and Formats bring merged blocks along. Returns the block written.
Block PasteClip(Document& document, const Clip& clip, int sheet, const Block& target, const PasteOptions& options = {});

// Moves a block within its sheet; references to its cells follow. Refused when it would leave the sheet or disturb a
// protected cell. Returns the block's new place.
Block MoveBlock(Document& document, int sheet, const Block& block, CellPos target);

} // namespace zorvik
