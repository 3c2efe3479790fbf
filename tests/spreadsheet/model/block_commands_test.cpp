/*
 * Runs the commands that act on blocks of cells, such as paste, move, clear, borders, fill, sort,
 * find and tab text, and compares the cells with what a user would expect to see. Blocks are
 * written with Put and read back with Entries, which gives what was entered, formulas included, or
 * with Values, which gives results. The main concern is how references shift: relative parts
 * follow a copy, while a move makes the formulas that pointed at the block follow it. Most
 * commands run directly on Doc; read-only cells matter where a command is wrapped in UserEdit.
 */
#include "../document_fixture.h"
#include "spreadsheet/model/block_edit.h"
#include "spreadsheet/model/clip.h"
#include "spreadsheet/model/fill.h"
#include "spreadsheet/model/find.h"
#include "spreadsheet/model/sort.h"
#include "spreadsheet/model/tab_text.h"

namespace zorvik {
namespace {

using BlockCommands = DocumentFixture;

TEST_F(BlockCommands, PasteBringsWhatWasAskedFor)
{
    // Copied from C1 to D3, the formula moves one column right and two rows down: A1 becomes B3,
    // $A$1 stays, and A$1 becomes B$1.
    Put("A1", "5||=A1+$A$1+A$1");
    Doc.SetStyle(At("A1"), {.Align = CellAlign::Right});
    const Clip clip = CopyBlock(Doc, 0, Area("A1:C1"));
    // The columns are options, expected entries and expected alignment, where 0 is the default.
    // With blanks skipped, the y under the empty middle cell survives. Pasting formulas leaves x
    // and y alone, and pasting values writes the result 5 + 5 + 5 = 15.
    const std::tuple<PasteOptions, const char*, int> cases[] = {
        {{PasteWhat::Everything}, "5||=B3+$A$1+B$1", CellAlign::Right},
        {{PasteWhat::Everything, true}, "5|y|=B3+$A$1+B$1", CellAlign::Right},
        {{PasteWhat::Formulas}, "x|y|=B3+$A$1+B$1", 0},
        {{PasteWhat::Values}, "5||15", 0},
        {{PasteWhat::Formats}, "x|y|=1", CellAlign::Right},
    };
    for (const auto& [options, entries, align] : cases) {
        // Formats must go as well as entries, or the right alignment of one case would leak into
        // the next.
        ClearBlock(Doc, 0, Area("B3:D3"), ClearWhat::Everything);
        Put("B3", "x|y|=1");
        EXPECT_EQ(PasteClip(Doc, clip, 0, Area("B3"), options), Area("B3:D3"));
        EXPECT_EQ(Entries("B3:D3"), entries);
        EXPECT_EQ(Doc.StyleAt(At("B3")).Align, align);
    }
}

TEST_F(BlockCommands, PasteRepeatsOverItsTargetOrGrowsTheSheet)
{
    Put("A2", "a|=A1");
    Doc.Merge(0, Area("A2:B2"));
    const Clip clip = CopyBlock(Doc, 0, Area("A2:B2"));
    // The clip is two columns by one row and the target three by two, so it repeats and its last
    // copy is cut. In D1 the reference would point to row 0 and becomes #REF!; in D2 it is C1. The
    // copy cut off at column E brings no merge.
    PasteClip(Doc, clip, 0, Area("C1:E2"));
    EXPECT_EQ(Entries("C1:E2"), "a|=#REF!|a;a|=C1|a");
    EXPECT_THAT(FirstSheet().Merges, testing::ElementsAre(Area("A2:B2"), Area("C1:D1"), Area("C2:D2")));

    // Two columns from Z on need AA, one more than the sheet has: this is refused when Extend is
    // off and grows the sheet by default.
    EXPECT_THROW(PasteClip(Doc, clip, 0, Area("Z5"), {.Extend = false}), Error);
    PasteClip(Doc, clip, 0, Area("Z5"));
    EXPECT_EQ(Entries("AA5"), "=Z4");
}

TEST_F(BlockCommands, PasteIntoAnotherBookKeepsColoursFontsAndPictures)
{
    Document other;
    other.SetStyle(At("A1"), {.BackColor = other.ColorIndex(qRgb(1, 2, 3)), .FontIndex = other.FontIndex("黑体")});
    other.EditExtras(At("A1"), [&](CellExtras& extras) { extras.Picture = CellPicture{other.AddPicture("theirs")}; });
    // Taking up entries in the target's own tables first makes the indexes of the two books
    // differ. Style or picture indexes copied without translation would then lead to the wrong
    // entry, such as "ours" instead of "theirs".
    Doc.ColorIndex(qRgb(9, 9, 9));
    Doc.FontIndex("楷体");
    Doc.AddPicture("ours");

    PasteClip(Doc, CopyBlock(other, 0, Area("A1")), 0, Area("B2"));
    const Workbook& book = Doc.Book();
    EXPECT_EQ(book.Colors.At(book.StyleAt(At("B2")).BackColor), qRgb(1, 2, 3));
    EXPECT_EQ(book.Fonts.At(book.StyleAt(At("B2")).FontIndex), "黑体");
    EXPECT_EQ(book.Pictures[book.CellAt(At("B2")).Extras().Picture.value().Id], "theirs");
}

TEST_F(BlockCommands, ReferencesFollowAMovedBlock)
{
    Put("A1", "1|=SUM(A1:A2)|7;=A1+C1");
    // The target A2:A3 overlaps the source, so the move must not read cells it has already
    // overwritten. Formulas inside the block and outside it both follow, and B1 gives 1 + (1 + 7)
    // = 9.
    MoveBlock(Doc, 0, Area("A1:A2"), {1, 2});
    EXPECT_EQ(Entries("A1:B3"), "|=SUM(A2:A3);1|;=A2+C1|");
    EXPECT_EQ(Values("B1"), "9");
    // Line counts include row 0, so DefaultRowCount - 1 is the last row, and a block of two rows
    // does not fit there.
    EXPECT_THROW(MoveBlock(Doc, 0, Area("A2:A3"), {1, DefaultRowCount - 1}), Error);
}

TEST_F(BlockCommands, ClearingHasThreeDepths)
{
    Put("A1", "=1+1|=2+2|=3+3");
    for (const char* name : {"A1", "B1", "C1"})
        Doc.SetNote(At(name), "注");
    Doc.EditStyles(0, Area("A1:C1"), [](CellStyle& style) { style.Decimals = 2; });
    // Clearing formulas leaves the result 2 as a plain value, clearing contents keeps the note and
    // the format, and clearing everything returns the cell to the default style.
    ClearBlock(Doc, 0, Area("A1"), ClearWhat::Formulas);
    ClearBlock(Doc, 0, Area("B1"), ClearWhat::Contents);
    ClearBlock(Doc, 0, Area("C1"), ClearWhat::Everything);
    EXPECT_EQ(Entries("A1:C1"), "2||");
    EXPECT_EQ(Doc.CellAt(At("B1")).Extras().Note, "注");
    EXPECT_EQ(Doc.StyleAt(At("B1")).Decimals, 2);
    EXPECT_TRUE(Doc.CellAt(At("C1")).IsBlank() && Doc.StyleAt(At("C1")) == CellStyle{});
}

TEST_F(BlockCommands, AnEdgeShowsWhatWasLastDrawnFromEitherSide)
{
    const auto line = [&](const char* name, BorderSide side) { return Doc.StyleAt(At(name)).Border(side).Style; };
    DrawBorders(Doc, 0, Area("A1:B2"), BorderKind::Frame, {LineStyle::Thick});
    EXPECT_EQ(line("A1", BorderSide::Right), LineStyle::None);
    EXPECT_EQ(line("B2", BorderSide::Bottom), LineStyle::Thick);
    // Neighbouring cells share an edge. The grid around C1 therefore replaces the thick right side
    // of B1, and erasing the left side of C2 also removes the right side of B2.
    DrawBorders(Doc, 0, Area("C1"), BorderKind::Grid, {LineStyle::Thin});
    EraseBorders(Doc, 0, Area("C2"), BorderKind::Left);
    EXPECT_EQ(line("B1", BorderSide::Right), LineStyle::Thin);
    EXPECT_EQ(line("B2", BorderSide::Right), LineStyle::None);
    // Column D and row 3 must not come into use, although lines were drawn along the edges they
    // share with the block.
    EXPECT_EQ(Doc.Book().UsedBlock(0), Area("A1:C2"));
}

TEST_F(BlockCommands, TwoLinesAreExchangedExactly)
{
    Put("A1", "|=D9+1;x|8");
    Doc.SetValue(At("A1"), 1.0 / 3);
    Protect("B1");
    // B1 is read-only, yet the exchange passes as a user edit because the cell moves whole,
    // protection included.
    Doc.UserEdit([&] { ExchangeLines(Doc, 0, Lines::Rows, 1, 2); });
    ExchangeLines(Doc, 0, Lines::Rows, 1, 0);
    ExchangeLines(Doc, 0, Lines::Cols, 1, DefaultColCount);
    EXPECT_EQ(Entries("A1:B1") + Entries("B2"), "x|8=D9+1");
    // 1/3 has to keep its full precision, so the exchange may not go through displayed text.
    EXPECT_EQ(Doc.CellAt(At("A2")).Content, CellValue(1.0 / 3));
    EXPECT_TRUE(Doc.StyleAt(At("B2")).IsReadOnly() && !Doc.StyleAt(At("B1")).IsReadOnly());
}

TEST_F(BlockCommands, TheSevenFills)
{
    // The first row, or the last for Up, is the source. Right fills the empty B3 over the y.
    // Arithmetic needs two figures for a step, 0.1 and 0.2 giving 0.3, and takes 1 for the lone 7;
    // 2 and 6 give the geometric ratio 3, hence 18 and 54.
    const std::tuple<FillKind, const char*, const char*, const char*> cases[] = {
        {FillKind::Down, "B2:C3", "1|=B2;x|y", "1|=B2;1|=B3"},
        {FillKind::Right, "B2:C3", "=B1|x;|y", "=B1|=C1;|"},
        {FillKind::Up, "B2:B4", "x;y;=A4", "=A2;=A3;=A4"},
        {FillKind::Left, "B2:C2", "x|y", "y|y"},
        {FillKind::Repeat, "B2:B6", "男;女", "男;女;男;女;男"},
        {FillKind::Arithmetic, "B2:C5", "0.1|7;0.2|", "0.1|7;0.2|8;0.3|9;0.4|10"},
        {FillKind::Geometric, "B2:E2", "2|6", "2|6|18|54"},
    };
    for (const auto& [kind, block, before, after] : cases) {
        // An empty book for each case, since the blocks differ in size and leftovers would show up
        // in the next one.
        Doc.Load({});
        Put("B2", before);
        FillBlock(Doc, 0, Area(block), kind);
        EXPECT_EQ(Entries(block), after);
    }
}

TEST_F(BlockCommands, SeriesFormulasAndTheFillHandle)
{
    // The stop value 0 is part of the series even though subtracting 0.1 three times from 0.3 is
    // not exactly 0 in binary. A5 would lie past it and stays empty.
    FillSeries(Doc, 0, Area("A1:A5"), {.Step = -0.1, .Start = 0.3, .Stop = 0});
    EXPECT_EQ(Values("A1:A5"), "0.3;0.2;0.1;0;");
    EXPECT_THROW(FillSeries(Doc, 0, Area("B1:B5"), {}), Error);

    Put("B1", "=A1*2;x");
    FillFormulas(Doc, 0, Area("B1:B2"));
    // Over a block of two columns the first formula is carried both ways: =A1*2 becomes =B1*2 to
    // the right and =A2*2 below.
    FillFormulas(Doc, 0, Area("B1:C2"));
    EXPECT_EQ(Entries("B1:C2"), "=A1*2|=B1*2;=A2*2|=B2*2");

    Put("E3", "10|5;20|x");
    // Extending upwards continues the series backwards: 10 and 20 give 0 and then -10. The pair 5
    // and x is no series, so it repeats in turn.
    ExtendBlock(Doc, 0, Area("E3:F4"), Area("E1:F4"));
    EXPECT_EQ(Entries("E1:F2"), "-10|5;0|x");
}

TEST_F(BlockCommands, SortingKeepsRowsTogether)
{
    Put("A1", "张|1|=B1;|2|=B2;10|3|=B3;李|4|=B4;9|5|=B5;安|6|=B6;李|7|=B7");
    SortBlock(Doc, 0, Area("A1:C7"), Lines::Rows, {{1, true}, {2, false}});
    // Numbers come before text, 9 before 10 by size, and the blank goes last. The two equal 李 rows
    // are settled by the second key in descending order, 7 before 4. Column C proves that each
    // formula still reads its own row.
    EXPECT_EQ(Values("A1:A7") + Values("C1:C7"), "9;10;安;李;李;张;5;3;6;7;4;1;2");
    SortBlock(Doc, 0, Area("A1:C7"), Lines::Rows, {{1, false}});
    // Descending order still leaves the blank last, and the equal rows keep the order of the
    // previous sort, 7 before 4.
    EXPECT_EQ(Values("C1:C7"), "1;7;4;6;3;5;2");

    Put("E1", "2|3|1");
    SortBlock(Doc, 0, Area("E1:G1"), Lines::Cols, {{1, true}});
    EXPECT_EQ(Values("E1:G1"), "1|2|3");
    Doc.Merge(0, Area("E1:F1"));
    // The merged E1:F1 would have to be torn apart by the exchange of columns, so the sort is
    // refused.
    EXPECT_THROW(SortBlock(Doc, 0, Area("E1:G1"), Lines::Cols, {{1, false}}), Error);
}

TEST_F(BlockCommands, FindGoesRoundTheBook)
{
    Doc.InsertSheets(1, 1);
    Put("A1", "Abc|=SUM(5);ab");
    Put("C3", "ab", 1);
    const auto find = [&](const char* after, const FindOptions& options) {
        return FindNext(Doc.Book(), At(after), options);
    };
    EXPECT_EQ(find("A1", {"ab"}), At("A2"));
    EXPECT_EQ(find("A2", {"ab"}), At("A1"));
    // The search starts behind the given cell and comes back to it last, which is why A2 can be
    // its own answer.
    EXPECT_EQ(find("A2", {.Text = "ab", .MatchCase = true}), At("A2"));
    EXPECT_EQ(find("A2", {.Text = "AB", .WholeCell = true}), At("A2"));
    EXPECT_EQ(find("A1", {.Text = "ab", .AllSheets = true, .Backwards = true}), At("C3", 1));
    EXPECT_EQ(find("A1", {"sum", FindIn::Formulas}), At("B1"));
    // By default the shown results are searched: B1 shows 5, so "sum" is found just in its
    // formula.
    EXPECT_EQ(find("A1", {"sum"}), std::nullopt);
}

TEST_F(BlockCommands, TabTextCarriesAwkwardCellsAndWholeNumbers)
{
    Put("A1", "两\n行|说\"明|;=1.2345|\t|");
    Doc.SetStyle(At("A2"), {.Decimals = 1});
    const QString text = BlockToTabText(Doc.Book(), 0, Area("A1:C2"));
    // Cells holding a line break, quote or tab are quoted and inner quotes doubled. A2 has one
    // decimal place but is written as 1.2345, so that pasting loses no digits. Each row ends in CR
    // LF.
    EXPECT_EQ(text, "\"两\n行\"\t\"说\"\"明\"\t\r\n1.2345\t\"\t\"\t\r\n");
    EXPECT_EQ(PasteTabText(Doc, text, At("A5")), Area("A5:C6"));
    EXPECT_EQ(Values("A5:C6"), Values("A1:C2"));

    EXPECT_EQ(PasteTabText(Doc, "1,200.5\t=A1\n\"a\"b\t", At("Z100")), Area("Z100:AA101"));
    // Pasted text is data: "1,200.5" is read as a number, but =A1 stays text. A quoted part
    // followed by more text is no quoted field, so its quotes are kept.
    EXPECT_EQ(Values("Z100:AA101"), "1200.5|=A1;\"a\"b|");
}

TEST_F(BlockCommands, SkippedBlanksLeaveTheFiguresUnderThem)
{
    Put("A1", "1|2|3");
    PasteTabText(Doc, "\t5\t", At("A1"), {.SkipBlanks = true});
    // With formulas alone asked for, plain figures such as 7 and 8 write nothing.
    PasteTabText(Doc, "7\t8", At("A1"), {PasteWhat::Formulas});
    Doc.SetNote(At("A2"), "空");
    // A2 has a note but no entry, so it must not wipe out the 1 under it.
    PasteClip(Doc, CopyBlock(Doc, 0, Area("A2")), 0, Area("A1"), {.SkipBlanks = true});
    EXPECT_EQ(Values("A1:C1"), "1|5|3");
}

} // namespace
} // namespace zorvik
