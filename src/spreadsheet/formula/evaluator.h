// Runs formulas: the values a running formula works with, and its view of the book.
#pragma once

#include "spreadsheet/formula/formula.h"
#include "spreadsheet/formula/quantity.h"
#include "spreadsheet/model/value.h"

#include <QList>

#include <functional>
#include <optional>

namespace zorvik {

struct Operand {
    Operand() = default;
    Operand(CellValue value, double slack = 0) : Content(std::move(value)), Slack(slack) {}
    Operand(Quantity quantity) : Content(quantity.Number), Slack(quantity.Slack) {}

    static Operand Stored(const CellValue& value);
    static Operand Truth(bool holds) { return CellValue(holds ? 1.0 : 0.0); }
    static Operand Failure() { return CellValue::Failure(); }
    static Operand Of(const Reference& range);

    // A number, or a text that spells one.
    std::optional<Quantity> Figure() const;
    // For arithmetic: also 0 for an empty or blank cell, and NaN for what is no number.
    Quantity AsQuantity() const;

    CellValue Content; // the error for a range, which only some functions accept
    double Slack = 0;
    std::optional<Reference> Range;
};

class EvaluationContext {
public:
    virtual ~EvaluationContext() = default;

    virtual CellValue Read(CellAddress at) = 0;
    // For a cell that the formula does not mention.
    virtual CellValue ReadComputed(CellAddress at) = 0;
    // Visits the values that are not empty.
    virtual void ReadRange(const Reference& range, const std::function<void(const CellValue&)>& visit) = 0;
    virtual CellValue CallCustom(const QString& name, CellAddress at, QList<CellValue> arguments) = 0;
    // A value that was read is out of date, so the result will be thrown away.
    virtual bool IsWaiting() const = 0;
};

// Runs a formula that has no Problem, as if it stood in that cell.
CellValue RunFormula(const Formula& formula, CellAddress at, EvaluationContext& context);

} // namespace zorvik
