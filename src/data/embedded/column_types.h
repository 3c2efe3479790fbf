// The field types that the embedded engine reports for the column types of CREATE TABLE.
#pragma once

#include "data/field.h"

#include <optional>

namespace zorvik {

/// The size of a text column declared without one, and of a text expression.
inline constexpr int DefaultTextSize = 255;

/// Type, size and precision for a declaration such as "VARCHAR(20)"; nothing for an unknown one.
/// Every sized text is ftWideString and money is ftBCD, so that a field keeps its type through the dataset copier.
std::optional<TFieldDef> FieldOfDeclaredType(const QString& declaration);

} // namespace zorvik
