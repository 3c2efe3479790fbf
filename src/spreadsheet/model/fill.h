// Filling a block from its first cells: copies, number series and formulas.
#pragma once

#include "spreadsheet/model/document.h"

#include <optional>

namespace zorvik {

// Down, Right, Up and Left copy the block's edge across it, formats included. The other three run down each column, or
// along a block of one row, and continue the cells filled at its start: by repeating them, by their difference (1 after
// a single number) or by their ratio (2 after a single number).
enum class FillKind { Down = 1, Right = 2, Up = 4, Left = 8, Repeat = 16, Arithmetic = 32, Geometric = 64 };

void FillBlock(Document& document, int sheet, const Block& block, FillKind kind);

struct Series {
    Lines Along = Lines::Cols; // Cols: down each column; Rows: along each row
    bool Geometric = false;
    double Step = 1;
    std::optional<double> Start; // else the number in each line's first cell
    std::optional<double> Stop;
};

// Throws Error when there is no number to start from.
void FillSeries(Document& document, int sheet, const Block& block, const Series& series);

// Copies the formula at the top of each column down the block. It goes from the left of each row across instead when
// the block is one row, or when its first column is all formulas and its first row is not. References shift; formats
// stay.
void FillFormulas(Document& document, int sheet, const Block& block);

// The fill handle: continues the source over the target, which contains it and is longer in one direction. Two or more
// numbers go on as an arithmetic series; anything else repeats.
void ExtendBlock(Document& document, int sheet, const Block& source, const Block& target);

} // namespace zorvik
