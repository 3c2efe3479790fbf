/*
 * Follows undo and redo through UserEdit and Enter, which record steps, and through direct writes
 * by the program, which do not. A step covers the whole command: it is undone in one go, rolled
 * back if the command throws, and announced when it is complete. Read-only cells bind user edits
 * alone.
 */
#include "../document_fixture.h"
#include "spreadsheet/model/block_edit.h"
#include "spreadsheet/model/clip.h"
#include "spreadsheet/model/fill.h"

namespace zorvik {
namespace {

using UserEdits = DocumentFixture;

// Compares sheets and nothing else of the book, so names, colour tables and the active sheet may
// differ. The callback runs for differing cells, and one is enough to clear the flag.
bool SameSheets(const Workbook& a, const Workbook& b)
{
    return std::ranges::equal(a.Sheets, b.Sheets, [](const Sheet& x, const Sheet& y) {
        bool same = std::tie(x.Label, x.Cols, x.Rows, x.Merges, x.Charts, x.View, x.Print) ==
                    std::tie(y.Label, y.Cols, y.Rows, y.Merges, y.Charts, y.View, y.Print);
        x.Cells.ForEachDifference(y.Cells, [&](CellPos) { same = false; });
        return same;
    });
}

TEST_F(UserEdits, EveryCommandIsOneStepBothWays)
{
    Put("A1", "1|=A1*2;2|=SUM(A1:A2)");
    // The order matters: the later entries address sheet 1 because InsertSheets(0, 1) has pushed
    // the original sheet there.
    const std::function<void()> commands[] = {
        [&] { Doc.Enter(At("A1"), "５"); },
        [&] { Doc.Enter(At("B1"), "文字"); },
        [&] { Doc.SetNote(At("B2"), "注"); },
        [&] { DrawBorders(Doc, 0, Area("A1:C3"), BorderKind::Grid, {LineStyle::Thin}); },
        [&] { FillBlock(Doc, 0, Area("B2:B5"), FillKind::Down); },
        [&] { Doc.Merge(0, Area("D1:E2")); },
        [&] { Doc.SetLineSize(0, Lines::Cols, 1, 9); },
        [&] { PasteClip(Doc, CopyBlock(Doc, 0, Area("A1:E2")), 0, Area("Z100")); },
        [&] { Doc.DeleteLines(0, Lines::Rows, 1, 1); },
        [&] {
            MoveBlock(Doc, 0, Area("A1"), {7, 7});
        },
        [&] { Doc.InsertSheets(0, 1); },
        [&] { Doc.SetSheetLabel(1, "改名"); },
        [&] { Doc.SetCharts(1, {Chart{}}); },
        [&] { Doc.SetPrintSettings(1, {.Copies = 2}); },
        [&] { Doc.DeleteSheets(1, 1); },
    };
    QList<Workbook> states{Doc.Book()};
    for (const auto& command : commands) {
        Doc.UserEdit(command);
        // A command that changed nothing would make the later comparison with its neighbouring
        // state worthless.
        ASSERT_FALSE(SameSheets(states.last(), Doc.Book()));
        states.append(Doc.Book());
    }
    // There is one state more than there are commands, so the first undo must lead to the last but
    // one.
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        Doc.Undo();
        ASSERT_TRUE(SameSheets(Doc.Book(), states[i])) << i;
    }
    EXPECT_FALSE(Doc.CanUndo());
    for (qsizetype i = 1; i < states.size(); ++i) {
        Doc.UserEdit([&] { Doc.Redo(); }); // as when a toolbar runs all its commands as user edits
        ASSERT_TRUE(SameSheets(Doc.Book(), states[i])) << i;
    }
}

TEST_F(UserEdits, TheProgramsWritesAreNeitherRecordedNorUndone)
{
    Put("A1", "1|2|=A1+B1");
    EXPECT_FALSE(Doc.CanUndo());
    Doc.Enter(At("A1"), "10");
    Put("B1", "20");
    Protect("A1");
    // The undo takes back the user's 10 in A1 but leaves the program's 20 and the protection: 1 +
    // 20 = 21.
    Doc.Undo();
    EXPECT_EQ(Values("A1:C1"), "1|20|21");
    EXPECT_TRUE(Doc.StyleAt(At("A1")).IsReadOnly());

    Doc.UserEdit([&] { Doc.InsertLines(0, Lines::Rows, 1, 1); });
    Put("B2", "30");
    Doc.Undo();
    // The row is still inserted after the undo: the program's write to B2 came after the cells had
    // moved, and it stays at its place, 1 + 30 = 31.
    EXPECT_EQ(Values("A2:C2"), "1|30|31");

    Doc.Enter(At("D1"), "x");
    Doc.Load(Doc.Book());
    EXPECT_FALSE(Doc.CanUndo() || Doc.IsModified());
}

TEST_F(UserEdits, AFailedCommandChangesNothing)
{
    Put("A1", "1|=A1");
    Doc.SetModified(false);
    EXPECT_THROW(Doc.UserEdit([&] {
        Put("A1", "2");
        Doc.InsertLines(0, Lines::Cols, 1, 1);
        // Deleting the last sheet throws, after the write and the insert have already succeeded.
        // Both have to be rolled back.
        Doc.DeleteSheets(0, 1);
    }),
                 Error);
    EXPECT_THAT(ErrorOf([&] { Doc.Enter(At("A1"), "=合计+1"); }), HasText("合计"));
    EXPECT_EQ(Values("A1:C1"), "1|1|");
    EXPECT_FALSE(Doc.CanUndo() || Doc.IsModified());
}

TEST_F(UserEdits, OnlyTheProgramWritesReadOnlyCells)
{
    Protect("B1");
    Put("A1", "1|2|3");
    EXPECT_THROW(Doc.Enter(At("B1"), "9"), Error);
    // A move onto a read-only cell is refused as a whole, whereas the fill, clear and paste below
    // pass over such a cell and carry on with the rest.
    EXPECT_THROW(Doc.UserEdit([&] { MoveBlock(Doc, 0, Area("A1"), {2, 1}); }), Error);
    Doc.UserEdit([&] { FillBlock(Doc, 0, Area("A1:C1"), FillKind::Right); });
    EXPECT_EQ(Values("A1:C1"), "1|2|1");
    Doc.UserEdit([&] { ClearBlock(Doc, 0, Area("A1:C1"), ClearWhat::Everything); });
    Doc.UserEdit([&] { PasteClip(Doc, CopyBlock(Doc, 0, Area("A1")), 0, Area("B1")); });
    EXPECT_EQ(Values("A1:C1"), "|2|");
    EXPECT_TRUE(Doc.StyleAt(At("B1")).IsReadOnly());
}

TEST_F(UserEdits, ChangedEntriesAreAnnouncedAfterTheStep)
{
    QStringList announced;
    // Reading C1 at the time of the call shows that the step is complete and recalculated:
    // clearing A1 and B1 gives 0 at both calls, never the half-way 2.
    Doc.OnCellEdited = [&](CellAddress at) { announced.append(CellName(at.Pos()) + "=" + Values("C1")); };
    Put("A1", "1|2|=A1+B1");
    Doc.UserEdit([&] { ClearBlock(Doc, 0, Area("A1:B9"), ClearWhat::Contents); });
    Doc.Undo();
    Doc.UserEdit([&] { Doc.SetNote(At("A1"), "注"); });
    Doc.Enter(At("A1"), "=7");
    // Blank cells in A1:B9, the note and the program's own Put are not announced. The last entry
    // gives 7 + 2 = 9.
    EXPECT_EQ(announced.join(u' '), "A1=0 B1=0 A1=3 B1=3 A1=9");
}

} // namespace
} // namespace zorvik
