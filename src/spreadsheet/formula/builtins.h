// The functions that every formula may call.
#pragma once

#include "spreadsheet/formula/evaluator.h"
#include "spreadsheet/formula/function_info.h"

#include <QList>
#include <QStringView>

#include <span>

namespace zorvik {

struct BuiltinCall {
    std::span<const Operand> Arguments;
    EvaluationContext& Context;
};

struct Builtin {
    QStringView Name;
    int MinArguments;
    int MaxArguments;
    Operand (*Run)(const BuiltinCall&); // null for the two that the parser compiles itself
    QStringView Category;
    QStringView Parameters;
    QStringView Help;
};

// Their indices in Builtins().
constexpr int IfFunction = 0;
constexpr int CellFunction = 1;

std::span<const Builtin> Builtins();
int FindBuiltin(QStringView name); // in any letter case; -1 when there is none
Operand CallBuiltin(int index, std::span<const Operand> arguments, EvaluationContext& context);
QList<FunctionInfo> DescribeBuiltins();

// The error for a text too long for a cell; a chain of doubling texts would otherwise exhaust the memory.
Operand TextResult(const QString& text);

} // namespace zorvik
