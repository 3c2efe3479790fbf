/*
 * Holds the table of functions built into formulas, together with the code that finds, describes
 * and runs them. A function is known by its position in Table: FindBuiltin turns a name into that
 * index and CallBuiltin runs it. Functions over many values walk arguments and ranges through
 * ForEachFigure, whereas functions of single values are wrapped by OfScalars, which hands them a
 * Scalars to convert arguments on request. In both families an error is only noted at first, and
 * the result is replaced by a failure at the end.
 */
#include "spreadsheet/formula/builtins.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvik {

namespace {

constexpr int Many = std::numeric_limits<int>::max();
constexpr int MaxTextLength = 32767;

// Visits the numbers among the arguments and in their ranges, passing over empty cells and words. False when an error
// is among them.
template <typename Visit>
bool ForEachFigure(const BuiltinCall& call, Visit visit)
{
    // An error does not stop the walk. The visitor may still be called afterwards, so callers must
    // discard what they gathered when this returns false.
    bool sound = true;
    const auto take = [&](const Operand& operand) {
        if (operand.Content.IsError())
            sound = false;
        else if (const std::optional<Quantity> figure = operand.Figure())
            visit(*figure);
    };
    for (const Operand& argument : call.Arguments) {
        if (argument.Range)
            call.Context.ReadRange(*argument.Range, [&](const CellValue& value) { take(Operand::Stored(value)); });
        else
            take(argument);
    }
    return sound;
}

Operand Sum(const BuiltinCall& call)
{
    Total total;
    return ForEachFigure(call, [&](Quantity figure) { total.Add(figure); }) ? total.Result() : Operand::Failure();
}

Operand Count(const BuiltinCall& call)
{
    double count = 0;
    return ForEachFigure(call, [&](Quantity) { ++count; }) ? CellValue(count) : CellValue::Failure();
}

// Walks the arguments twice, and both walks pass over the same cells: 2, an empty cell and 4 give
// 6 / 2 = 3.
Operand Average(const BuiltinCall& call)
{
    return Sum(call).AsQuantity() / Count(call).AsQuantity();
}

template <typename Better>
Operand Extreme(const BuiltinCall& call)
{
    // Stays unset until the first number, so that no starting value can win by mistake. Better is
    // strict, so the first of equal figures is kept. Without any number the result is a default
    // Quantity, not a failure.
    std::optional<Quantity> best;
    const bool sound = ForEachFigure(call, [&](Quantity figure) {
        if (!best || Better()(figure.Number, best->Number))
            best = figure;
    });
    return sound ? best.value_or(Quantity{}) : Operand::Failure();
}

bool Holds(Quantity condition)
{
    return Compare(condition, {}) != 0;
}

Operand And(const BuiltinCall& call)
{
    // ForEachFigure would silently pass over an argument with empty content, so it is made to
    // count as false here. Or needs no such step, because skipping a value and finding it false
    // come to the same there.
    bool all = std::ranges::none_of(call.Arguments, [](const Operand& argument) { return argument.Content.IsEmpty(); });
    // Short-circuiting spares only Holds, not the walk, so an error after a false condition still
    // makes the whole result a failure.
    const bool sound = ForEachFigure(call, [&](Quantity figure) { all = all && Holds(figure); });
    return sound ? Operand::Truth(all) : Operand::Failure();
}

Operand Or(const BuiltinCall& call)
{
    bool any = false;
    const bool sound = ForEachFigure(call, [&](Quantity figure) { any = any || Holds(figure); });
    return sound ? Operand::Truth(any) : Operand::Failure();
}

// The functions of single values, whose arguments are converted as they are asked for.
class Scalars {
public:
    explicit Scalars(std::span<const Operand> arguments) : FArguments(arguments) {}

    size_t Count() const { return FArguments.size(); }
    bool IsSound() const { return FSound; }
    // Once a requirement has failed, later ones cannot make the arguments sound again.
    void Require(bool condition) { FSound = FSound && condition; }

    // After a failure it returns a default Quantity, so that the function can run on to its end
    // without meeting a NaN. The index must exist; it is not checked here.
    Quantity Number(size_t index)
    {
        const Quantity number = FArguments[index].AsQuantity();
        Require(!std::isnan(number.Number));
        return FSound ? number : Quantity{};
    }

    // Cuts off the fraction, so 2.9 gives 2 and -2.9 gives -2. Clamping keeps the cast within the
    // range of int, where a larger double would be undefined behaviour. The omitted value serves
    // only for an argument that was not written at all.
    int Whole(size_t index, int omitted)
    {
        constexpr double Limit = 1e9;
        return index < Count() ? static_cast<int>(std::clamp(Number(index).Number, -Limit, Limit)) : omitted;
    }

    // A negative length is noted as a failure but still returned; what the caller makes of it is
    // thrown away by OfScalars.
    int Length(size_t index)
    {
        const int length = Whole(index, 1);
        Require(length >= 0);
        return length;
    }

    QString Text(size_t index)
    {
        Require(!FArguments[index].Content.IsError());
        return FArguments[index].Content.Text();
    }

private:
    std::span<const Operand> FArguments;
    bool FSound = true;
};

// Makes a plain function with the signature that Table needs out of one that takes Scalars.
// Soundness is tested only after the call, since arguments are converted during it.
template <Operand (*Function)(Scalars&)>
Operand OfScalars(const BuiltinCall& call)
{
    Scalars arguments(call.Arguments);
    Operand result = Function(arguments);
    return arguments.IsSound() ? result : Operand::Failure();
}

// 0.3 / 0.1 falls just short of 3, and must still give 3.
double Floor(Quantity quantity)
{
    // Takes the nearest whole number if the quantity compares equal to it, and rounds down
    // otherwise: 2.7 gives 2 and -2.5 gives -3.
    const double nearest = std::round(quantity.Number);
    return Compare(quantity, {nearest, 0}) == 0 ? nearest : std::floor(quantity.Number);
}

Operand Not(Scalars& in)
{
    return Operand::Truth(!Holds(in.Number(0)));
}

Operand Round(Scalars& in)
{
    return Quantity::Exact(RoundDecimal(in.Number(0).Number, in.Whole(1, 0)));
}

Operand Abs(Scalars& in)
{
    const Quantity number = in.Number(0);
    return Quantity{std::abs(number.Number), number.Slack};
}

Operand Int(Scalars& in)
{
    return Quantity::Exact(Floor(in.Number(0)));
}

Operand Mod(Scalars& in)
{
    const Quantity number = in.Number(0), divisor = in.Number(1);
    // Rounding the quotient down gives the remainder the sign of the divisor: for -7 and 3 the
    // multiple is 3 * -3 = -9 and the result 2; for 7 and -3 it is 9 and the result -2.
    const Quantity multiple = divisor * Quantity{Floor(number / divisor), 0};
    // Returns a clean zero when the two compare equal, instead of a tiny rounding remainder.
    return Compare(number, multiple) == 0 ? Quantity{} : number - multiple;
}

Operand Len(Scalars& in)
{
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    return CellValue(static_cast<double>(in.Text(0).size()));
}

Operand Left(Scalars& in)
{
    return CellValue(in.Text(0).left(in.Length(1)));
}

Operand Right(Scalars& in)
{
    return CellValue(in.Text(0).right(in.Length(1)));
}

Operand Mid(Scalars& in)
{
    const int start = in.Whole(1, 1);
    in.Require(start >= 1);
    // Positions count from 1 in formulas and from 0 in QString: for "abcdef", 2 and 3 this takes
    // mid(1, 3), which is "bcd".
    return CellValue(in.Text(0).mid(start - 1, in.Length(2)));
}

Operand Upper(Scalars& in)
{
    return CellValue(in.Text(0).toUpper());
}

Operand Lower(Scalars& in)
{
    return CellValue(in.Text(0).toLower());
}

Operand Trim(Scalars& in)
{
    return CellValue(in.Text(0).trimmed());
}

Operand Concatenate(Scalars& in)
{
    QString text;
    // Stops as soon as the text is too long. Skipping the remaining arguments loses nothing, as
    // TextResult then fails whatever they hold.
    for (size_t i = 0; i < in.Count() && text.size() <= MaxTextLength; ++i)
        text += in.Text(i);
    return TextResult(text);
}

Operand Find(Scalars& in)
{
    const int start = in.Whole(2, 1);
    in.Require(start >= 1);
    // Adding 1 turns the index into a position and also turns the -1 for "not found" into 0.
    // Looking for "c" in "abcabc" from position 4 finds index 5 and gives 6. Letter case matters.
    return CellValue(static_cast<double>(in.Text(1).indexOf(in.Text(0), start - 1) + 1));
}

Operand ToNumber(Scalars& in)
{
    return in.Number(0);
}

constexpr QStringView Logic = u"逻辑函数", Places = u"引用函数", Statistics = u"统计函数", Maths = u"数学函数",
                      Texts = u"文本函数";

// The first two rows must stay where IfFunction and CellFunction expect them. MinArguments is also
// what the functions rely on when they read an argument without checking Count.
constexpr Builtin Table[] = {
    {u"IF", 2, 3, nullptr, Logic, u"条件,成立时的值,不成立时的值", u"按条件是否成立取两个值之一。"},
    {u"CELL", 2, 3, nullptr, Places, u"列号,行号,页号", u"取指定单元格的值。页号从1算起，省略时为本页。"},
    {u"SUM", 1, Many, Sum, Statistics, u"数值或区域,...", u"求各数值之和。"},
    {u"AVERAGE", 1, Many, Average, Statistics, u"数值或区域,...", u"求各数值的平均值，空单元格不计。"},
    {u"MIN", 1, Many, Extreme<std::less<>>, Statistics, u"数值或区域,...", u"求最小的数值。"},
    {u"MAX", 1, Many, Extreme<std::greater<>>, Statistics, u"数值或区域,...", u"求最大的数值。"},
    {u"COUNT", 1, Many, Count, Statistics, u"数值或区域,...", u"求数值的个数。"},
    {u"AND", 1, Many, And, Logic, u"条件,...", u"所有条件都成立时为1，否则为0。"},
    {u"OR", 1, Many, Or, Logic, u"条件,...", u"任一条件成立时为1，否则为0。"},
    {u"NOT", 1, 1, OfScalars<Not>, Logic, u"条件", u"条件不成立时为1，否则为0。"},
    {u"ROUND", 1, 2, OfScalars<Round>, Maths, u"数值,小数位数", u"四舍五入到指定的小数位数。"},
    {u"ABS", 1, 1, OfScalars<Abs>, Maths, u"数值", u"求绝对值。"},
    {u"INT", 1, 1, OfScalars<Int>, Maths, u"数值", u"求不大于该数的最大整数。"},
    {u"MOD", 2, 2, OfScalars<Mod>, Maths, u"被除数,除数", u"求余数，符号与除数相同。"},
    {u"LEN", 1, 1, OfScalars<Len>, Texts, u"文本", u"求文本的字数。"},
    {u"LEFT", 1, 2, OfScalars<Left>, Texts, u"文本,字数", u"取文本开头的若干个字。"},
    {u"RIGHT", 1, 2, OfScalars<Right>, Texts, u"文本,字数", u"取文本末尾的若干个字。"},
    {u"MID", 3, 3, OfScalars<Mid>, Texts, u"文本,起始位置,字数", u"从指定位置起取若干个字，位置从1算起。"},
    {u"UPPER", 1, 1, OfScalars<Upper>, Texts, u"文本", u"把字母转为大写。"},
    {u"LOWER", 1, 1, OfScalars<Lower>, Texts, u"文本", u"把字母转为小写。"},
    {u"TRIM", 1, 1, OfScalars<Trim>, Texts, u"文本", u"去掉文本两端的空格。"},
    {u"CONCATENATE", 1, Many, OfScalars<Concatenate>, Texts, u"文本,...", u"把各文本连接起来。"},
    {u"FIND", 2, 3, OfScalars<Find>, Texts, u"要找的文本,文本,起始位置", u"求首次出现的位置，找不到时为0。"},
    {u"VALUE", 1, 1, OfScalars<ToNumber>, Texts, u"文本", u"把文本转为数值。"},
};

} // namespace

std::span<const Builtin> Builtins()
{
    return Table;
}

int FindBuiltin(QStringView name)
{
    const auto found = std::ranges::find_if(Table, [name](const Builtin& function) {
        return function.Name.size() == name.size() && function.Name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == std::end(Table) ? -1 : static_cast<int>(found - Table);
}

// The index must belong to a row with a Run function, so neither IF nor CELL may come here. The
// number of arguments is not checked either.
Operand CallBuiltin(int index, std::span<const Operand> arguments, EvaluationContext& context)
{
    return Table[index].Run({arguments, context});
}

QList<FunctionInfo> DescribeBuiltins()
{
    QList<FunctionInfo> infos;
    for (const Builtin& function : Table) {
        infos.append({function.Name.toString(), function.Category.toString(),
                      QStringLiteral("%1(%2)").arg(function.Name, function.Parameters), function.Help.toString()});
    }
    return infos;
}

Operand TextResult(const QString& text)
{
    // A text of exactly 32767 units still passes; one more makes it a failure.
    return text.size() > MaxTextLength ? CellValue::Failure() : CellValue(text);
}

} // namespace zorvik
