/*
 * Checks the formula language by evaluating expressions against a small document and comparing the
 * text of the results. Most tests fill cells with Put and hand a table of expressions to Expect.
 * Three outcomes are kept apart throughout: a value, a calculation that failed and shows #Error,
 * and an expression that is Invalid because it cannot be evaluated at all. The later tests turn to
 * extreme input, to binary rounding and to functions registered at run time.
 */
#include "../document_fixture.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace zorvik {
namespace {

class FormulaLanguage : public DocumentFixture {
protected:
    using Cases = std::initializer_list<std::pair<const char*, const char*>>;

    // Evaluates as if from Z9, a cell outside the data the tests fill. A failed calculation passes
    // the status check, because only bad syntax or unknown names are Invalid; the text comparison
    // then catches it.
    void Expect(Cases cases) const
    {
        for (const auto& [expression, expected] : cases) {
            const Evaluation evaluation = Doc.Evaluate(expression, At("Z9"));
            EXPECT_NE(evaluation.Status, EvaluationStatus::Invalid) << expression;
            EXPECT_EQ(evaluation.Result.Text(), expected) << expression;
        }
    }
};

TEST_F(FormulaLanguage, OperatorsFollowTheirPrecedence)
{
    Put("A1", "2|3|工资");
    // Equal operators group from the left: 10-4-3 is 6-3. Signs after an operator belong to the
    // operand, so a1--+b1 is 2-(-3), or 5. Addition binds tighter than &, which makes C1&A1+B1
    // join the text to 5. Comparisons give 1 or 0, and a text that is no number does not equal 0.
    Expect({{"1+2*3^2", "19"},
            {"(1+2)*3", "9"},
            {"10-4-3", "3"},
            {"24/4/2", "3"},
            {"2^-1", "0.5"},
            {"A1++B1", "5"},
            {"a1--+b1", "5"},
            {" = $A$1 * B$1 ", "6"},
            {"1.5e2+.5", "150.5"},
            {"C1&A1+B1", "工资5"},
            {R"("a""b"&D1)", "a\"b"},
            {"A1+1=B1", "1"},
            {"A1<>B1", "1"},
            {"A1<A1", "0"},
            {"A1<=A1", "1"},
            {"A1>B1", "0"},
            {"B1>=A1", "1"},
            {"C1=\"工资\"", "1"},
            {"C1=0", "0"}});
}

TEST_F(FormulaLanguage, EveryRunOfSignsWithAMinusMakesANumber)
{
    // Stored as text on purpose, so that the minus has something to convert. A run of plus signs
    // alone leaves its operand as it is, while two minus signs cancel out but still force a
    // number: --B1 on an empty cell gives 0, and a text such as abc gives the error.
    Doc.SetValue(At("A1"), QString("5"));
    const struct {
        const char* Expression;
        EvaluationStatus Status;
        const char* Result;
    } cases[] = {
        {"-A1", EvaluationStatus::Number, "-5"},          {"--A1", EvaluationStatus::Number, "5"},
        {"-+-A1", EvaluationStatus::Number, "5"},         {"----A1*2", EvaluationStatus::Number, "10"},
        {"--B1", EvaluationStatus::Number, "0"},          {"--\"\"", EvaluationStatus::Number, "0"},
        {"\"x\"&--B1", EvaluationStatus::Text, "x0"},     {"--\"abc\"", EvaluationStatus::Text, "#Error"},
        {"---\"abc\"", EvaluationStatus::Text, "#Error"}, {"+\"abc\"", EvaluationStatus::Text, "abc"},
    };
    for (const auto& [expression, status, result] : cases) {
        const Evaluation evaluation = Doc.Evaluate(expression, At("Z9"));
        EXPECT_EQ(evaluation.Status, status) << expression;
        EXPECT_EQ(evaluation.Result.Text(), result) << expression;
    }
}

TEST_F(FormulaLanguage, FunctionsWorkInAnyLetterCase)
{
    // Leaves A2 without a figure and A3 with a word. Both are skipped by the aggregates: the four
    // numbers 1, 4, -2 and 7 add up to 10 and average 2.5.
    Put("A1", "1|4;|-2;合计|7");
    Doc.InsertSheets(1, 1);
    // Sheet 1 here is sheet 2 for CELL, which counts from one and takes column, row and sheet:
    // CELL(2,3,2) reads this 40, and CELL(2,3,1) reads the 7 on the first sheet.
    Put("B3", "40", 1);
    // IF evaluates only the branch it takes, so the 1/0 in the other one does no harm. INT rounds
    // down and MOD takes the sign of the divisor: -7 is -3*3+2. ROUND sends halves away from zero,
    // so 1250 becomes 1300 and -0.5 becomes -1.
    Expect({{"sum(A1:B3,10)", "20"},
            {"SUM(B3:A1)", "10"},
            {"Average(A1:B3)", "2.5"},
            {"MIN(A1:B3)", "-2"},
            {"MAX(A1:B3)", "7"},
            {"MAX(D1:D9)", "0"},
            {"COUNT(A1:B3)", "4"},
            {"IF(A1>0,\"是\",1/0)", "是"},
            {"IF(A2,1/0)", "0"},
            {"IF(0,1,IF(1,2,3))+1", "3"},
            {"AND(1,A1=1)", "1"},
            {"AND(1,A2)", "0"},
            {"OR(0,A2,B1)", "1"},
            {"NOT(A2)", "1"},
            {"ABS(B2)", "2"},
            {"INT(-1.5)", "-2"},
            {"MOD(-7,3)", "2"},
            {"ROUND(1250,-2)", "1300"},
            {"ROUND(-0.5)", "-1"},
            {"LEN(A3)", "2"},
            {"LEFT(A3)", "合"},
            {"RIGHT(A3,5)", "合计"},
            {"MID(\"abcde\",2,3)", "bcd"},
            {"UPPER(\"a\")&LOWER(\"B\")", "Ab"},
            {"TRIM(\" a \")", "a"},
            {"CONCATENATE(A3,A1)", "合计1"},
            {"FIND(\"计\",A3)", "2"},
            {"FIND(\"计\",A3,3)", "0"},
            {"VALUE(\"１２\")+1", "13"},
            {"cell(2,3,2)+CELL(2,3,1)", "47"},
            {"CELL(A1+1,3,2)", "40"},
            {"CELL(2,1)", "4"}});
}

TEST_F(FormulaLanguage, EmptyCellsAreZeroAndFiguresStoredAsTextCount)
{
    Doc.SetValue(At("A1"), QString("9"));
    Doc.SetValue(At("A2"), QString("10"));
    Doc.SetValue(At("A3"), QString(" "));
    // Figures stored as text compare as numbers; as texts, "10" would come before "9". The two
    // long digit strings must not be compared that way: doubles of that size are 16 apart, and
    // both would round to the same one.
    Expect({{"B1", "0"},
            {"B1=0", "1"},
            {"B1=\"\"", "1"},
            {"ZZ99999+1", "1"},
            {"A1+A2+A3", "19"},
            {"SUM(A1:A3)", "19"},
            {"A1<A2", "1"},
            {R"("110101199003070011"="110101199003070012")", "0"}});
}

TEST_F(FormulaLanguage, FailedCalculationsShowTheError)
{
    Put("A1", "字|=1/0");
    // An error spreads through whatever uses it, even B1=B1. A1^0 fails although any number to
    // that power is 1, since A1 holds a word, and 10^999 is beyond the range of a double.
    for (const char* expression :
         {"1/0", "A1+1", "-A1", "B1=B1", "B1&1", "SUM(A1:B1)", "IF(B1,1,2)", "A1:B1", "MOD(1,0)", "10^999", "A1^0",
          "AVERAGE(C1:C2)", "CELL(1,1,9)", "LEFT(A1,-1)", "#REF!+1"}) {
        const Evaluation evaluation = Doc.Evaluate(expression, At("Z9"));
        EXPECT_EQ(evaluation.Status, EvaluationStatus::Text) << expression;
        EXPECT_EQ(evaluation.Result.Text(), "#Error") << expression;
    }
}

TEST_F(FormulaLanguage, BadSyntaxAndUnknownNamesCannotBeEvaluated)
{
    // Names are checked before anything is calculated, so NOSUCH is refused even in a branch that
    // IF would not take.
    for (const char* expression :
         {"", "1+", "(1", "1)", "1 2", "1..2", "1e", "\"a", "A0", "A1:", "行1+行2", "total", "SUM()", "ABS(1,2)",
          "IF(1)", "IF(1,2,NOSUCH(3))", "AAAAAAAAAAAA1", "A99999999999"}) {
        EXPECT_EQ(Doc.Evaluate(expression, At("A1")).Status, EvaluationStatus::Invalid) << expression;
        EXPECT_NE(Doc.FormulaProblem(expression), "") << expression;
    }
    // SetFormula reports the failure yet keeps the text in the cell, which then shows the error.
    EXPECT_FALSE(Doc.SetFormula(At("A1"), "1 +"));
    EXPECT_EQ(Entries("A1") + Values("A1"), "=1 +#Error");
}

TEST_F(FormulaLanguage, AbsurdInputIsSurvived)
{
    constexpr int Many = 100000;
    const auto evaluate = [&](const QString& text) { return Doc.Evaluate(text, At("A1")); };
    // Nesting this deep has to be refused rather than followed by recursion, which could exhaust
    // the stack. The long runs below are flat and must still work: an even number of minus signs
    // leaves 1, and 100000 ones add up to 100000.
    EXPECT_EQ(evaluate(QString("(").repeated(Many) + "1" + QString(")").repeated(Many)).Status,
              EvaluationStatus::Invalid);
    EXPECT_EQ(evaluate(QString("ABS(").repeated(Many)).Status, EvaluationStatus::Invalid);
    EXPECT_EQ(evaluate(QString("-").repeated(Many) + "1").Result.Number(), 1);
    EXPECT_EQ(evaluate(QString("1+").repeated(Many) + "0").Result.Number(), Many);

    Put("A1", "x");
    // Each cell doubles the text of the one above, so A60 would hold 2^59 characters; the
    // calculation has to give up before building that.
    for (int row = 2; row <= 60; ++row)
        Doc.SetFormula({1, row, 0}, QString("A%1&A%1").arg(row - 1));
    EXPECT_EQ(Values("A60"), "#Error");
}

TEST_F(FormulaLanguage, ComparisonForgivesBinaryRoundingAndNothingMore)
{
    Put("A1", "1000000.3|1000000.1|=A1-B1;1000000000.01|1000000000;900000000000.01|900000000000");
    // The margin has to follow the size of the operands. Near a million, doubles are about 1.2e-10
    // apart, so 1000000.3-1000000.1 may miss 0.2 by nearly that much and must still equal it,
    // while 0.0000000001 must not equal 0. ROUND, INT and MOD forgive the same way: 0.3/0.1 comes
    // out just below 3 in binary, yet INT gives 3.
    Expect({{"0.1+0.2=0.3", "1"},
            {"0.1+0.2>0.3", "0"},
            {"0.3<0.1+0.2", "0"},
            {"1000000.3-1000000.1=0.2", "1"},
            {"C1", "0.2"},
            {"C1=0.2", "1"},
            {"0.3-0.1-0.2", "0"},
            {"1.1*1.1=1.21", "1"},
            {"1/3*3=1", "1"},
            {"1000000000.01=1000000000", "0"},
            {"1000000000.0001=1000000000", "0"},
            {"A2=B2", "0"},
            {"A2-B2=0", "0"},
            {"A3=B3", "0"},
            {"A3>B3", "1"},
            {"0.0000000001=0", "0"},
            {"ROUND(2.675,2)", "2.68"},
            {"ROUND(1.005*1000,-1)", "1010"},
            {"ROUND(2.67499,2)", "2.67"},
            {"INT(0.3/0.1)", "3"},
            {"MOD(0.3,0.1)", "0"}});
}

TEST_F(FormulaLanguage, ATotalEqualsItsPartsInAnyOrder)
{
    constexpr int Count = 5000;
    Doc.SetLineCount(0, Lines::Rows, Count + 1);
    QStringList names;
    // Listed from the last row up, so that the formula in B2 adds in the opposite order to the
    // cells.
    for (int row = Count; row >= 1; --row)
        names.append(CellName({1, row}));

    // The fixed seed makes each run draw the same numbers.
    std::mt19937 random(7);
    for (const int spread : {1, 1000, 10000000}) { // with a spread of 1 every addition errs the same way
        std::vector<double> figures(Count);
        // Figures run from 0.10 upwards in whole cents; a spread of 1000 reaches 10.09.
        for (int i = 0; i < Count; ++i)
            Doc.SetValue({1, i + 1, 0}, figures[i] = static_cast<double>(10 + random() % spread) / 100);
        std::ranges::shuffle(figures, random);
        // B1 gets a ready-made sum in a third order, as a plain value with no formula behind it.
        Doc.SetValue(At("B1"), std::accumulate(figures.begin(), figures.end(), 0.0));
        Doc.SetFormula(At("B2"), names.join(u'+'));
        // The totals must agree despite their different rounding, but a single cent added to one
        // of them must still show.
        Expect({{"B1=SUM(A1:A5000)", "1"},
                {"B1=B2", "1"},
                {"B2-SUM(A1:A5000)", "0"},
                {"B1-B2+0.01=0.01", "1"},
                {"B1+0.01=B2", "0"}});
    }
}

TEST_F(FormulaLanguage, RegisteredFunctionsAreListedWithTheirHelp)
{
    const FunctionInfo info = ParseFunctionRegistration(
        "\"序号\" String Tag( String a, Double b] )\r\nBEGIN_HELP\r\n第一行\r\n第二行\r\nEND_HELP");
    Doc.RegisterFunction(info, [](const FunctionCall& call) {
        // TAG(1+1) gives the name as registered, then Z9, then 2; the second argument was not
        // passed and adds nothing.
        return call.Function.Name + CellName(call.At.Pos()) + call.Argument(0).Text() + call.Argument(1).Text();
    });
    Expect({{"TAG(1+1)", "TagZ92"}});

    const FunctionInfo listed = Doc.Functions().last();
    // The stray bracket is gone from the signature, and the line breaks of the help are reduced to
    // \n.
    EXPECT_EQ(listed.Category + listed.Signature + listed.Help, "序号Tag( String a, Double b )第一行\n第二行");
    EXPECT_EQ(listed.Result, ValueKind::Text);
    EXPECT_THROW(ParseFunctionRegistration("Tag()"), Error);
}

} // namespace
} // namespace zorvik
