/*
 * Checks when formulas are recalculated and what they then show. Tests change cells through Put or
 * SetValue and read results with Values; reading brings stale cells up to date unless manual mode
 * is on. Covered are dependencies known only at run time, cycles, values written over formulas,
 * long chains and custom functions. The last test compares thousands of random edits with a full
 * recalculation.
 */
#include "../document_fixture.h"

#include <random>

namespace zorvik {
namespace {

using Recalculation = DocumentFixture;

TEST_F(Recalculation, FollowsDependenciesAcrossSheetsAndAfterALoad)
{
    Doc.InsertSheets(1, 1);
    // C1 takes its row from D1, so which cell it depends on is known only once D1 is: with D1 at 2
    // it reads A2. B1 reaches A1 by way of the second sheet: 3, then 30, then 31.
    Put("A1", "=SUM(A2:A90)|=CELL(1,1,2)+1|=CELL(1,D1,1)|2;1;2");
    Put("A1", "=CELL(1,1,1)*10", 1);
    EXPECT_EQ(Values("A1:C1"), "3|31|1");
    Put("A90", "4");
    EXPECT_EQ(Values("A1:C1"), "7|71|1");

    const Workbook snapshot = Doc.Book();
    Doc.Load(snapshot);
    Put("A2", "5");
    EXPECT_EQ(Values("A1:C1"), "11|111|5");
    Put("A2", "6");
    EXPECT_EQ(Values("C1"), "6");
    // The snapshot keeps the result it was taken with, whatever happens to the loaded document.
    EXPECT_EQ(snapshot.DisplayText(At("A1")), "7");
}

TEST_F(Recalculation, OnlyWhatDependsOnAChangeIsCalculated)
{
    int calls = 0;
    Doc.RegisterFunction({"COUNTED"}, [&](const FunctionCall&) { return CellValue(++calls); });
    Put("A1", "1|2|=COUNTED(A1)");
    EXPECT_EQ(Values("C1"), "1");
    // A1 gets the value it already had and B1 is not read by C1, so the function must not run
    // again.
    Put("A1", "1|3");
    EXPECT_EQ(Values("C1"), "1");
    Put("A1", "4");
    // Two writes with no read between them cost a single call, because calculation waits for the
    // read.
    Put("A1", "5");
    EXPECT_EQ(Values("C1"), "2");
}

TEST_F(Recalculation, AWriteKeepsTheFormulaAndAnEmptyFormulaKeepsTheValue)
{
    Put("A1", "1|=A1+1|=B1+1|=C1+1");
    // The value stands in for the result until something the formula depends on changes; D1
    // already uses it.
    Doc.SetValue(At("C1"), 50.0);
    EXPECT_EQ(Values("A1:D1"), "1|2|50|51");
    Put("A1", "2");
    Doc.SetValue(At("C1"), 60.0); // while B1 is still out of date
    Put("A1", "3");
    // B1 has to be brought up to date before its formula goes, so it keeps 3+1 and not an older
    // result.
    Doc.SetFormula(At("B1"), "");
    EXPECT_EQ(Values("A1:D1"), "3|4|5|6");
    Put("A1", "9");
    EXPECT_EQ(Entries("A1:C1"), "9|4|=B1+1");
}

TEST_F(Recalculation, CyclesShowTheErrorUntilBroken)
{
    // D1 is outside the loop but reads it and so shows the error. F1 names itself only in the
    // branch not taken, as G1 is 0, and that is no cycle.
    Put("A1", "=B1+1|=SUM(A1,C1)|5|=A1|=E1|=IF(G1,F1,7)|=C1-5");
    EXPECT_EQ(Values("A1:F1"), "#Error|#Error|5|#Error|#Error|7");
    // The written value breaks the loop while A1 keeps its formula; once B1 no longer needs A1,
    // that formula gives 5+1.
    Doc.SetValue(At("A1"), 0.0);
    EXPECT_EQ(Values("A1:D1"), "0|5|5|0");
    Put("B1", "=C1");
    EXPECT_EQ(Values("A1:D1"), "6|5|5|6");
}

TEST_F(Recalculation, ManualModeWaitsToBeAsked)
{
    Doc.InsertSheets(1, 1);
    Put("A1", "1|=A1*2");
    Put("A1", "=CELL(2,1,1)+1", 1);
    const auto results = [&] { return Values("B1") + " " + Values("A1", 1); };
    Doc.SetManualCalc(true);
    Put("A1", "5");
    EXPECT_EQ(results(), "2 3");
    // Only the given sheet is calculated, so the second one still shows 3 although it reads B1.
    Doc.RecalcSheet(0);
    EXPECT_EQ(results(), "10 3");
    Doc.RecalcAll();
    EXPECT_EQ(results(), "10 11");
    Put("A1", "7");
    Doc.SetManualCalc(false);
    EXPECT_EQ(results(), "14 15");
}

TEST_F(Recalculation, AChainOf65000CellsNeedsNoDeepStack)
{
    constexpr int Length = 65000;
    Doc.SetLineCount(0, Lines::Rows, Length + 2);
    // Each cell needs the one below it, so A1 can be settled only after all the others; one
    // recursive call per cell could overflow the stack.
    for (int row = 1; row <= Length; ++row)
        Doc.SetFormula({1, row, 0}, QString("A%1+1").arg(row + 1));
    EXPECT_EQ(Values("A1"), "65000");
    Put("A65001", "5");
    EXPECT_EQ(Values("A1"), "65005");
    // Closes the chain into a ring, which has to be detected at the same depth.
    Put("A65001", "=A1");
    EXPECT_EQ(Values("A1"), "#Error");
}

TEST_F(Recalculation, ACustomFunctionDependsOnWhatItReadsAndCannotWrite)
{
    // Takes no arguments, so the dependency can come only from the cell read during the call. A1
    // uses A2, which uses A3: 10, 11, 12.
    Doc.RegisterFunction({"NEXT"}, [&](const FunctionCall& call) {
        return Doc.CellAt({call.At.Col, call.At.Row + 1, 0}).Content.Number() + 1;
    });
    // Changing the document during a calculation is refused: the cell shows the error instead of
    // 1, and the first row is still there.
    Doc.RegisterFunction({"MEDDLE"}, [&](const FunctionCall&) {
        Doc.DeleteLines(0, Lines::Rows, 1, 1);
        return 1.0;
    });
    Put("A1", "=NEXT()|=MEDDLE();=next();10");
    EXPECT_EQ(Values("A1:B2"), "12|#Error;11|");
    Put("A3", "20");
    EXPECT_EQ(Values("A1"), "22");
}

TEST_F(Recalculation, AnySequenceOfEditsAgreesWithCalculatingAfresh)
{
    std::mt19937 random(3);
    const auto pick = [&](int count) { return 1 + static_cast<int>(random() % count); };
    const auto name = [&] { return CellName({pick(4), pick(20)}); };
    for (int step = 0; step < 3000; ++step) {
        // The computed column in CELL hides its target from a mere reading of the formula, and
        // random names produce cycles too.
        const QStringList entries{QString::number(pick(9)),
                                  QString::number(pick(9)),
                                  "",
                                  "",
                                  "=" + name() + "+" + name(),
                                  "=COUNT(" + name() + ":" + name() + ")",
                                  "=IF(" + name() + ">4," + name() + ",1)",
                                  "=CELL(1+0," + QString::number(pick(20)) + ")"};
        if (const int action = pick(20); action == 1)
            Doc.Undo();
        else if (action == 2)
            Doc.Enter(At(name()), entries[pick(8) - 1]);
        else
            Put(name(), entries[pick(8) - 1]);

        // Checking only about one step in five lets several edits pile up unread, so stale cells
        // are edited as well.
        if (pick(5) == 1) {
            // Has to be read before RecalcAll, which would replace the results under test.
            const QString incremental = Values("A1:D20");
            Doc.RecalcAll();
            ASSERT_EQ(incremental, Values("A1:D20")) << step;
        }
    }
}

} // namespace
} // namespace zorvik
