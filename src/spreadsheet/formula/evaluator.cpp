/*
 * Runs a compiled postfix program on a stack of operands, where a number travels with a bound on
 * its rounding. Machine works through the instructions in order: a constant or reference pushes a
 * value, an operator or call replaces its operands by one result, and the jumps of IF move the
 * position. Errors are passed on as values. Cells are read through the context, which also tells
 * when a value already read is out of date; the run then ends before a step that must not act on
 * it.
 */
#include "spreadsheet/formula/evaluator.h"

#include "spreadsheet/formula/builtins.h"

#include <QVarLengthArray>

#include <cmath>
#include <span>

namespace zorvik {

namespace {

// A longer run of digits is a code, such as an identity card number, and a number would lose its end.
bool SpellsFigure(const Operand& text)
{
    // A double keeps 15 significant decimal digits, so two longer texts are compared as texts, and
    // codes that differ only in their last digit stay different.
    constexpr int MaxFigureLength = 15;
    return text.Content.Text().size() <= MaxFigureLength && text.Figure();
}

// An empty cell equals both 0 and "". A text that is no number is above every number.
int Order(const Operand& a, const Operand& b)
{
    // Two texts count as numbers only when both spell one: "10" is above "9", but below "9a",
    // where the characters decide.
    if (a.Content.IsText() && b.Content.IsText() && !(SpellsFigure(a) && SpellsFigure(b)))
        return a.Content.Text().compare(b.Content.Text(), Qt::CaseInsensitive);
    const Quantity x = a.AsQuantity(), y = b.AsQuantity();
    // At most one side is NaN here, because two texts of which one is no number were compared
    // above and Apply has turned errors away.
    if (std::isnan(x.Number) || std::isnan(y.Number))
        return std::isnan(x.Number) ? 1 : -1;
    return Compare(x, y);
}

Operand Power(Quantity base, Quantity exponent)
{
    // std::pow gives 1 for a NaN raised to 0 and for 1 raised to NaN, so without this test "abc"^0
    // would be 1.
    if (std::isnan(base.Number) || std::isnan(exponent.Number))
        return Operand::Failure();
    return Quantity::Stored(std::pow(base.Number, exponent.Number));
}

Operand Apply(OpCode code, const Operand& a, const Operand& b)
{
    // A range carries the error as its content, so A1:A3+1 fails here as well.
    if (a.Content.IsError() || b.Content.IsError())
        return Operand::Failure();
    switch (code) {
    case OpCode::Add:
        return a.AsQuantity() + b.AsQuantity();
    case OpCode::Subtract:
        return a.AsQuantity() - b.AsQuantity();
    case OpCode::Multiply:
        return a.AsQuantity() * b.AsQuantity();
    case OpCode::Divide:
        return a.AsQuantity() / b.AsQuantity();
    case OpCode::Power:
        return Power(a.AsQuantity(), b.AsQuantity());
    case OpCode::Join:
        return TextResult(a.Content.Text() + b.Content.Text());
    case OpCode::Equal:
        return Operand::Truth(Order(a, b) == 0);
    case OpCode::NotEqual:
        return Operand::Truth(Order(a, b) != 0);
    case OpCode::Less:
        return Operand::Truth(Order(a, b) < 0);
    case OpCode::LessOrEqual:
        return Operand::Truth(Order(a, b) <= 0);
    case OpCode::Greater:
        return Operand::Truth(Order(a, b) > 0);
    // Only GreaterOrEqual is left, since Step handles the codes that are not binary operators. A
    // new OpCode without a case of its own would end up here too.
    default:
        return Operand::Truth(Order(a, b) >= 0);
    }
}

// One run of one formula. Formula and context are held by reference and must outlive it, and
// position and stack are not reset, so an object serves for a single Run.
class Machine {
public:
    Machine(const Formula& formula, CellAddress at, EvaluationContext& context)
        : FFormula(formula), FAt(at), FContext(context)
    {
    }

    CellValue Run()
    {
        while (FNext < std::ssize(FFormula.Program)) {
            const Instruction& instruction = FFormula.Program[FNext++];
            // The empty value is only a placeholder for a result that the caller throws away.
            // Other steps do run on outdated values.
            if (ActsOnValues(instruction.Code) && FContext.IsWaiting())
                return {};
            Step(instruction);
        }
        // A parsed program leaves exactly one value. A formula with a Problem has no instructions,
        // and the stack would be empty here.
        return FStack.last().Content;
    }

private:
    // These must not see values that are out of date: they would read the wrong cells or have the wrong effects.
    static bool ActsOnValues(OpCode code)
    {
        return code == OpCode::JumpUnless || code == OpCode::CellLookup || code == OpCode::Custom;
    }

    void Step(const Instruction& instruction)
    {
        switch (instruction.Code) {
        case OpCode::Constant: {
            const CellValue& constant = FFormula.Constants[instruction.Index];
            return FStack.append({constant, constant.IsNumber() ? Quantity::Exact(constant.Number()).Slack : 0});
        }
        case OpCode::Reference:
            return FStack.append(Fetch(FFormula.Mentions[instruction.Index].Target.From(FAt.Sheet)));
        case OpCode::Builtin:
            // Top gives a view into the stack, so the call has to be finished before Replace
            // removes the arguments.
            return Replace(instruction.Count, CallBuiltin(instruction.Index, Top(instruction.Count), FContext));
        case OpCode::Custom:
            return Replace(instruction.Count, CallCustom(instruction));
        case OpCode::CellLookup:
            return Replace(instruction.Count, Lookup(Top(instruction.Count)));
        case OpCode::JumpUnless:
            return Branch(instruction);
        case OpCode::Jump:
            FNext = instruction.Index;
            return;
        case OpCode::Negate:
            // Subtracting from zero keeps the slack as it is and turns 0 into 0, not into -0.
            return Replace(1, Quantity{} - FStack.last().AsQuantity());
        default:
            return Replace(2, Apply(instruction.Code, Top(2)[0], Top(2)[1]));
        }
    }

    std::span<const Operand> Top(int count) const { return {FStack.cend() - count, FStack.cend()}; }

    void Replace(int count, Operand result)
    {
        for (int i = 0; i < count; ++i)
            FStack.removeLast();
        FStack.append(std::move(result));
    }

    Operand Fetch(const Reference& reference)
    {
        // The size decides, not the spelling: B1:B1 is read as a plain cell.
        if (!reference.Area.IsSingleCell())
            return Operand::Of(reference);
        return Operand::Stored(FContext.Read({reference.Area.Col1, reference.Area.Row1, reference.Sheet}));
    }

    void Branch(const Instruction& instruction)
    {
        const Quantity condition = FStack.last().AsQuantity();
        if (std::isnan(condition.Number)) {
            // The failure stays on the stack as the result of the whole IF, and Count leads past
            // both branches.
            FStack.last() = Operand::Failure();
            FNext = instruction.Count;
            return;
        }
        // The condition must go, so that either branch leaves just its own value.
        FStack.removeLast();
        if (Compare(condition, {}) == 0)
            FNext = instruction.Index;
    }

    Operand Lookup(std::span<const Operand> arguments)
    {
        // Column, row and sheet, the sheet counted from 1. Without a third argument it is the
        // formula's own. There is room for three, so the parser's check of the argument count
        // matters here.
        int numbers[] = {0, 0, FAt.Sheet + 1};
        for (size_t i = 0; i < arguments.size(); ++i) {
            const double number = arguments[i].AsQuantity().Number;
            // Written so that NaN fails too. Fractions that pass are cut off below: 2.7 becomes 2.
            if (!(number >= 0 && number < MaxRowCount))
                return Operand::Failure();
            numbers[i] = static_cast<int>(number);
        }
        return Operand::Stored(FContext.ReadComputed({numbers[0], numbers[1], numbers[2] - 1}));
    }

    Operand CallCustom(const Instruction& instruction)
    {
        QList<CellValue> arguments;
        for (const Operand& argument : Top(instruction.Count)) {
            if (argument.Content.IsError())
                return Operand::Failure();
            arguments.append(argument.Content);
        }
        return Operand::Stored(FContext.CallCustom(FFormula.Constants[instruction.Index].Text(), FAt, arguments));
    }

    const Formula& FFormula;
    CellAddress FAt;
    EvaluationContext& FContext;
    QVarLengthArray<Operand, 16> FStack;
    int FNext = 0;
};

} // namespace

Operand Operand::Stored(const CellValue& value)
{
    return {value, value.IsNumber() ? Quantity::Stored(value.Number()).Slack : 0};
}

Operand Operand::Of(const Reference& range)
{
    // With the error as content, code that knows nothing of ranges fails instead of taking a wrong
    // value.
    Operand operand = Failure();
    operand.Range = range;
    return operand;
}

std::optional<Quantity> Operand::Figure() const
{
    if (Content.IsNumber())
        return Quantity{Content.Number(), Slack};
    const std::optional<double> spelled = Content.IsText() ? ParseTypedNumber(Content.Text()) : std::nullopt;
    // A number spelled in a text gets the small slack of a written one, not that of a stored
    // total.
    return spelled ? std::optional(Quantity::Exact(*spelled)) : std::nullopt;
}

Quantity Operand::AsQuantity() const
{
    if (const std::optional<Quantity> figure = Figure())
        return *figure;
    return {Content.IsEmpty() || Content.Text().trimmed().isEmpty() ? 0 : NAN, 0};
}

CellValue RunFormula(const Formula& formula, CellAddress at, EvaluationContext& context)
{
    return Machine(formula, at, context).Run();
}

} // namespace zorvik
