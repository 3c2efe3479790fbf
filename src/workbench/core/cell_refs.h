// Cell references such as "AB12" in formulas and relations.
#pragma once

#include <QString>

namespace zorvik {

struct CellRef {
    int Col = 0;
    int Row = 0;

    bool operator==(const CellRef&) const = default;
};

// "A" for column 1, "AA" for column 27.
QString ColumnLetters(int column);

// Whether `token` is letters followed by digits and nothing else.
bool IsCellRef(const QString& token);

// Throws when `reference` is not a cell reference.
CellRef ParseCellRef(const QString& reference);

// The cell references of an expression in order of appearance, joined by ",".
QString ExtractCellRefs(const QString& expression);

} // namespace zorvik
