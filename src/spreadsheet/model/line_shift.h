// What inserting or deleting columns or rows does to everything that has a place on a sheet.
#pragma once

#include "spreadsheet/model/sheet.h"

namespace zorvik {

struct LineShift {
    Lines Along = Lines::Rows;
    int At = 1;
    int Delta = 0; // the number of lines inserted before At, or minus the number deleted from At on

    // Empty when all of it is deleted. Lines inserted inside it become part of it.
    Span Applied(Span span) const;
    Block Applied(const Block& block) const;
    // All but the references of formulas.
    void ApplyTo(Sheet& sheet) const;
};

// Restores the order of an axis's outlines and drops empty and repeated ones.
void NormalizeOutlines(QList<Outline>& outlines);

} // namespace zorvik
