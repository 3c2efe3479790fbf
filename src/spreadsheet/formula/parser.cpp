// Compiles a formula's text into a postfix program.
#include "spreadsheet/formula/builtins.h"
#include "spreadsheet/formula/formula.h"

#include <cmath>
#include <utility>

namespace zorvik {

namespace {

// Parentheses, arguments and the parts of IF all pass through Expression, which does the counting.
// Between two such calls Operations goes only as deep as there are precedences.
constexpr int MaxNesting = 200; // bounds the parser's recursion

// Thrown anywhere in the parser and turned into the formula's Problem by Parse, so it does not
// reach callers.
struct SyntaxProblem {
    QString Text;
};

// A higher precedence binds more tightly: in 1+2*3 the 4 of "*" beats the 3 of "+".
struct BinaryOperator {
    QStringView Symbol;
    OpCode Code;
    int Precedence;
};

// Longer symbols come before their prefixes.
constexpr BinaryOperator Operators[] = {
    {u"+", OpCode::Add, 3},          {u"-", OpCode::Subtract, 3},
    {u"=", OpCode::Equal, 1},        {u"*", OpCode::Multiply, 4},
    {u"/", OpCode::Divide, 4},       {u"<>", OpCode::NotEqual, 1},
    {u"<=", OpCode::LessOrEqual, 1}, {u">=", OpCode::GreaterOrEqual, 1},
    {u"<", OpCode::Less, 1},         {u">", OpCode::Greater, 1},
    {u"&", OpCode::Join, 2},         {u"^", OpCode::Power, 5},
};

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Recursive descent that emits an instruction once its operands have been emitted, which gives the
// postfix order. FAt is the next character to read.
class Parser {
public:
    explicit Parser(Formula& formula) : FOut(formula), FText(formula.Text) {}

    void Run()
    {
        Take(u'=');
        Expression();
        // Whatever is left after a complete expression is a mistake, as the second number in "1
        // 2".
        if (SkipBlanks(); FAt < FText.size())
            Unexpected();
    }

private:
    // The null character at the end is neither blank, letter nor digit, so the scanning loops stop
    // there without a check of their own.
    QChar Current() const { return FAt < FText.size() ? FText[FAt] : QChar(); }
    // The index that the next instruction will get, which makes it usable as a jump target.
    int Here() const { return static_cast<int>(FOut.Program.size()); }

    void SkipBlanks()
    {
        while (Current().isSpace())
            ++FAt;
    }

    // Blanks are skipped even when the character is not found. Primary relies on this before it
    // looks at Current, and NameOrCall has to undo it.
    bool Take(QChar c)
    {
        SkipBlanks();
        const bool found = Current() == c;
        FAt += found;
        return found;
    }

    void Expect(QChar c)
    {
        if (!Take(c))
            throw SyntaxProblem{QStringLiteral("第%1个字符处缺少“%2”").arg(FAt + 1).arg(c)};
    }

    [[noreturn]] void Unexpected() const
    {
        if (FAt >= FText.size())
            throw SyntaxProblem{QStringLiteral("公式不完整")};
        throw SyntaxProblem{QStringLiteral("第%1个字符“%2”无法识别").arg(FAt + 1).arg(Current())};
    }

    int Emit(OpCode code, int index = 0, int count = 0)
    {
        FOut.Program.push_back({code, index, count});
        return Here() - 1;
    }

    void EmitWithConstant(OpCode code, CellValue constant, int count = 0)
    {
        // The index is taken before the constant is added, so it names the new slot. Constants are
        // not shared between instructions, which Call relies on when it takes them back.
        Emit(code, static_cast<int>(FOut.Constants.size()), count);
        FOut.Constants.push_back(std::move(constant));
    }

    // FAt must stand right behind the reference, because the length is measured up to it and
    // rewriting replaces exactly that piece of text.
    void EmitMention(Mention mention, int start)
    {
        mention.Start = start;
        mention.Length = FAt - start;
        Emit(OpCode::Reference, static_cast<int>(FOut.Mentions.size()));
        FOut.Mentions.push_back(mention);
    }

    void Expression()
    {
        if (++FNesting > MaxNesting)
            throw SyntaxProblem{QStringLiteral("公式嵌套太深")};
        Operations(1);
        --FNesting;
    }

    // Operators of at least that precedence, from left to right.
    void Operations(int precedence)
    {
        SignedOperand();
        for (const BinaryOperator* next; (next = NextOperator()) && next->Precedence >= precedence;) {
            FAt += static_cast<int>(next->Symbol.size());
            // The right side takes only tighter operators, so equal ones group from the left:
            // 1-2-3 is (1-2)-3, and 2^3^2 is 8^2 = 64.
            Operations(next->Precedence + 1);
            Emit(next->Code);
        }
    }

    // Only looks ahead. An operator that binds too loosely for this level must stay unread for an
    // outer call of Operations.
    const BinaryOperator* NextOperator()
    {
        SkipBlanks();
        for (const BinaryOperator& candidate : Operators) {
            if (Current() == candidate.Symbol.front() && FText.sliced(FAt).startsWith(candidate.Symbol))
                return &candidate;
        }
        return nullptr;
    }

    // A plus sign changes nothing; minus signs make a number of their operand even when they cancel out, so
    // --"5" is 5 and --"abc" fails as -"abc" does.
    void SignedOperand()
    {
        // Signs belong to the operand and bind tighter than any operator, so -2^2 is 4, and 2^-1
        // needs no parentheses.
        int minuses = 0;
        for (bool minus; (minus = Take(u'-')) || Take(u'+');)
            minuses += minus;
        Primary();
        // An odd number of minuses gives one Negate, an even number two.
        if (minuses > 0)
            Emit(OpCode::Negate);
        if (minuses > 0 && minuses % 2 == 0)
            Emit(OpCode::Negate);
    }

    void Primary()
    {
        if (Take(u'(')) {
            Expression();
            Expect(u')');
        } else if (Take(u'"')) {
            TextLiteral();
        } else if (IsDigit(Current()) || Current() == u'.') {
            NumberLiteral();
        } else if (Current() == u'#' && FText.sliced(FAt).startsWith(LostReferenceText)) {
            // A lost reference is valid syntax for the error value, so the formula keeps its text
            // and the rest of its references.
            FAt += static_cast<int>(LostReferenceText.size());
            EmitWithConstant(OpCode::Constant, CellValue::Failure());
        } else {
            NameOrCall();
        }
    }

    void TextLiteral()
    {
        QString text;
        for (;; ++FAt) {
            if (FAt >= FText.size())
                throw SyntaxProblem{QStringLiteral("文字缺少结束的引号")};
            // A doubled quote stands for one: the first is stepped over and the second added to
            // the text. After a single quote FAt is already behind the literal.
            if (Current() == u'"' && (++FAt, Current() != u'"'))
                break;
            text += Current();
        }
        EmitWithConstant(OpCode::Constant, text);
    }

    void NumberLiteral()
    {
        const int start = FAt;
        while (IsDigit(Current()) || Current() == u'.')
            ++FAt;
        if (Current() == u'e' || Current() == u'E') {
            ++FAt;
            FAt += Current() == u'+' || Current() == u'-';
            while (IsDigit(Current()))
                ++FAt;
        }
        const QStringView digits = FText.sliced(start, FAt - start);
        bool ok = false;
        const double number = digits.toDouble(&ok);
        if (!ok)
            throw SyntaxProblem{QStringLiteral("“%1”不是有效的数字").arg(digits)};
        EmitWithConstant(OpCode::Constant, number);
    }

    QStringView Word()
    {
        SkipBlanks();
        const int start = FAt;
        while (Current().isLetterOrNumber() || Current() == u'$' || Current() == u'_')
            ++FAt;
        if (FAt == start)
            Unexpected();
        return FText.sliced(start, FAt - start);
    }

    void NameOrCall()
    {
        const int start = FAt;
        const QStringView first = Word();
        // Looking for "(" and ":" skips blanks. Going back to this place keeps the blank in "A1
        // +B1" out of the mention, or rewriting would drop it.
        const int end = FAt;
        if (Take(u'('))
            return Call(first, start);

        const bool isRange = Take(u':');
        if (!isRange)
            FAt = end;
        EmitMention(MentionOf(first, isRange ? Word() : first, isRange), start);
    }

    static Mention MentionOf(QStringView first, QStringView last, bool isRange)
    {
        // A single cell passes through as a range whose two corners are the same.
        const std::optional<CellPos> from = ParseCellName(first), to = isRange ? ParseCellName(last) : from;
        if (!from || !to)
            throw SyntaxProblem{QStringLiteral("未知的名称“%1”").arg(from ? last : first)};

        Mention mention;
        mention.Target.Area = Block::Between(*from, *to);
        mention.IsRange = isRange;
        mention.FixedCol1 = first.front() == u'$';
        mention.FixedCol2 = last.front() == u'$';
        // A "$" in first place belongs to the column, any later one to the row: $A1 fixes the
        // column, A$1 the row.
        mention.FixedRow1 = first.sliced(1).contains(u'$');
        mention.FixedRow2 = last.sliced(1).contains(u'$');
        // The marks go with the smaller and larger column, not with the order of writing: in
        // $B1:A5 the fixed column is the second one.
        if (from->Col > to->Col)
            std::swap(mention.FixedCol1, mention.FixedCol2);
        if (from->Row > to->Row)
            std::swap(mention.FixedRow1, mention.FixedRow2);
        return mention;
    }

    int Arguments()
    {
        if (Take(u')'))
            return 0;
        int count = 0;
        do {
            Expression();
            ++count;
        } while (Take(u','));
        Expect(u')');
        return count;
    }

    void Call(QStringView name, int start)
    {
        const int index = FindBuiltin(name);
        // IF has to place jumps between its arguments, so it cannot go through Arguments.
        if (index == IfFunction)
            return Conditional();

        const int firstInstruction = Here();
        const int count = Arguments();
        // An unknown name is not an error here: it is taken for a custom function, to be looked up
        // by its name in capitals when the formula runs.
        if (index < 0) {
            FOut.IsDynamic = true;
            return EmitWithConstant(OpCode::Custom, name.toString().toUpper(), count);
        }
        const Builtin& function = Builtins()[index];
        if (count < function.MinArguments || count > function.MaxArguments)
            throw SyntaxProblem{QStringLiteral("函数%1的参数个数不对").arg(function.Name)};

        if (index != CellFunction) {
            Emit(OpCode::Builtin, index, count);
        } else if (const std::optional<Reference> target = ConstantCell(firstInstruction)) {
            // CELL(2,5,1) becomes a mention of column 2, row 5 on the first sheet, so it can be
            // rewritten like A1. Its three instructions each own one constant, the last three in
            // the list, and both are removed.
            FOut.Program.resize(firstInstruction);
            FOut.Constants.resize(FOut.Constants.size() - count);
            EmitMention({*target}, start);
        } else {
            FOut.IsDynamic = true;
            Emit(OpCode::CellLookup, 0, count);
        }
    }

    // The cell named by the instructions from `first` on, when they are just three whole numbers.
    std::optional<Reference> ConstantCell(int first) const
    {
        constexpr int ArgumentCount = 3;
        if (Here() - first != ArgumentCount)
            return std::nullopt;
        int numbers[ArgumentCount];
        for (int i = 0; i < ArgumentCount; ++i) {
            const Instruction& instruction = FOut.Program[first + i];
            if (instruction.Code != OpCode::Constant || !FOut.Constants[instruction.Index].IsNumber())
                return std::nullopt;
            const double number = FOut.Constants[instruction.Index].Number();
            // Anything else, such as a fraction or 0, is left to the lookup at run time.
            if (number < 1 || number >= MaxRowCount || number != std::floor(number))
                return std::nullopt;
            numbers[i] = static_cast<int>(number);
        }
        return Reference{numbers[2] - 1, Block::Of({numbers[0], numbers[1]})};
    }

    // Only the chosen branch is calculated, so IF(B1=0,0,A1/B1) is safe.
    void Conditional()
    {
        Expression();
        const int test = Emit(OpCode::JumpUnless);
        Expect(u',');
        Expression();
        const int skip = Emit(OpCode::Jump);
        // In IF(B1=0,0,A1/B1) the test is instruction 3 and the skip 5. A false condition goes to
        // 6, where A1 is pushed; the skip, like an error in the condition, goes to 9, behind the
        // division.
        FOut.Program[test].Index = Here();
        if (Take(u','))
            Expression();
        else
            EmitWithConstant(OpCode::Constant, 0.0);
        Expect(u')');
        FOut.Program[test].Count = FOut.Program[skip].Index = Here();
    }

    Formula& FOut;
    // A view into the formula's Text, which must not change while the parser runs.
    QStringView FText;
    int FAt = 0;
    int FNesting = 0;
};

} // namespace

FormulaPtr Formula::Parse(const QString& text)
{
    auto formula = std::make_shared<Formula>();
    formula->Text = text;
    try {
        Parser(*formula).Run();
    } catch (const SyntaxProblem& problem) {
        *formula = Formula();
        // The half-built program has been discarded, but the user's text is kept.
        formula->Text = text;
        formula->Problem = problem.Text;
    }
    return formula;
}

} // namespace zorvik
