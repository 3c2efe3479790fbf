/*
 * A missing formula or missing extras are null pointers, which the accessors turn into an empty
 * text or one shared empty object.
 */
#include "spreadsheet/model/cell.h"

#include "spreadsheet/formula/formula.h"

namespace zorvik {

namespace {
const CellExtras& NoExtras()
{
    static const CellExtras none;
    return none;
}
} // namespace

QString Cell::FormulaText() const
{
    return Calculation ? Calculation->Text : QString();
}

const CellExtras& Cell::Extras() const
{
    return Attached ? *Attached : NoExtras();
}

void Cell::SetExtras(const CellExtras& extras)
{
    // Empty extras must become null, or IsBlank would count the cell as filled.
    Attached = extras == NoExtras() ? nullptr : std::make_shared<const CellExtras>(extras);
}

bool Cell::operator==(const Cell& other) const
{
    return Content == other.Content && (Calculation == other.Calculation || FormulaText() == other.FormulaText()) &&
           (Attached == other.Attached || Extras() == other.Extras());
}

} // namespace zorvik
