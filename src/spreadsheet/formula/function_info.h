// How sheet functions are described to the user, and how a custom function is called.
#pragma once

#include "spreadsheet/model/address.h"
#include "spreadsheet/model/value.h"

#include <QList>
#include <QString>

#include <functional>

namespace zorvik {

struct FunctionInfo {
    QString Name;
    QString Category;
    QString Signature;
    QString Help;
    ValueKind Result = ValueKind::Number;
};

struct FunctionCall {
    const FunctionInfo& Function;
    CellAddress At; // the cell being evaluated
    QList<CellValue> Arguments;

    CellValue Argument(int index) const { return Arguments.value(index); } // empty when it was left out
};

// It may read the document, and is calculated again when a cell that it read through Document::CellAt changes.
// It may relabel sheets but not write cells. An exception makes the result "#Error".
using CustomFunction = std::function<CellValue(const FunctionCall&)>;

// Reads a registration text, and throws Error when its first line is not of this form:
//     "category" Double NAME(Double a, String b)
//     BEGIN_HELP
//     lines of help
//     END_HELP
FunctionInfo ParseFunctionRegistration(const QString& text);

} // namespace zorvik
