// Rewrites the references of a formula by any rule; ShiftFormula and RemapFormula are the two usual ones.
#pragma once

#include "spreadsheet/formula/formula.h"

#include <functional>
#include <optional>

namespace zorvik {

// `newTarget` answers nothing for cells that are gone. The result is the same object when nothing changes.
FormulaPtr RewriteFormula(const FormulaPtr& formula,
                          const std::function<std::optional<Reference>(const Mention&)>& newTarget);

} // namespace zorvik
