/*
 * Changes the structure of the book, its lines, sheets, merges and outlines, and checks that
 * whatever is tied to a place moves with it. Formulas, names, charts, frozen lines and print
 * ranges are compared after inserts and deletes. Addresses that do not exist are ignored without
 * marking the document as modified, while sizes and orders that cannot be met throw. The last test
 * runs a long pseudo-random sequence and holds the lookup of merges against a plain filter.
 */
#include "../document_fixture.h"

#include <climits>
#include <random>

namespace zorvik {
namespace {

using BookLayout = DocumentFixture;

TEST_F(BookLayout, AnAddressOutsideTheBookIsHarmless)
{
    // Row DefaultRowCount is already outside, because the count includes row 0. Sheet 1 does not
    // exist either, as the book has a single sheet.
    for (const CellAddress at :
         {CellAddress{-1, 1, 0}, {1, INT_MIN, 0}, {INT_MAX, 1, 0}, {1, DefaultRowCount, 0}, {1, 1, 1}, {1, 1, -1}}) {
        Doc.SetValue(at, 1.0);
        Doc.SetFormula(at, "1");
        Doc.SetNote(at, "注");
        Doc.SetStyle(at, {.Align = CellAlign::Left});
        EXPECT_TRUE(Doc.CellAt(at).IsBlank());
        EXPECT_EQ(Doc.StyleAt(at), CellStyle{});
    }
    Doc.InsertLines(3, Lines::Rows, 1, 1);
    Doc.DeleteLines(0, Lines::Rows, 0, 1);
    Doc.SetLineSize(0, Lines::Cols, 999, 10);
    Doc.Merge(3, Area("A1:B2"));
    Doc.AddOutline(0, Lines::Rows, {500, 600});
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(BookLayout, ImpossibleSizesAreRefused)
{
    EXPECT_THROW(Doc.SetLineCount(0, Lines::Cols, 0), Error);
    EXPECT_THROW(Doc.SetLineCount(0, Lines::Rows, MaxRowCount + 1), Error);
    // Adding INT_MAX to the present count would overflow an int, so the limit has to be checked
    // without that sum.
    EXPECT_THROW(Doc.InsertLines(0, Lines::Cols, 1, INT_MAX), Error);
    EXPECT_THROW(Doc.SetLineSize(0, Lines::Rows, 1, -1), Error);
    EXPECT_THROW(Doc.DeleteSheets(0, 1), Error);
    // The order must name each sheet once; with a single sheet, {0} would be the one valid list.
    EXPECT_THROW(Doc.ReorderSheets({1}), Error);
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(BookLayout, ReferencesFollowInsertedAndDeletedLines)
{
    Doc.InsertSheets(1, 1);
    Put("A1", "=sum( B2:$C$4 )|=B3 & \"B3\";|1|2;|3|4;|5|6");
    Put("A1", "=CELL(3,4,1)+B3", 1);
    Doc.InsertLines(0, Lines::Rows, 3, 2);
    Doc.InsertLines(0, Lines::Cols, 2, 1);
    // The formula keeps its own spelling, and the quoted "B3" is text, not a reference. On the
    // second sheet just the CELL part, which points at the changed sheet, moves: column 3 to 4 and
    // row 4 to 6.
    EXPECT_EQ(Entries("A1:C1"), "=sum( C2:$D$6 )||=C5 & \"B3\"");
    EXPECT_EQ(Entries("A1", 1), "=CELL(4,6,1)+B3");
    Put("C3", "100");
    // C3 lies in a row inserted inside the summed range, so 1 + 2 + 3 + 4 + 5 + 6 + 100 = 121.
    EXPECT_EQ(Values("A1"), "121");

    // Row 5 is the old row 3 with 3 and 4, so the sum falls to 114 and the direct reference to C5
    // is lost.
    Doc.DeleteLines(0, Lines::Rows, 5, 1);
    EXPECT_EQ(Entries("A1:C1"), "=sum( C2:$D$5 )||=#REF! & \"B3\"");
    EXPECT_EQ(Values("A1:C1"), "114||#Error");
    // A count of 4 covers columns 0 to 3, so D goes. The range shrinks to column C, and the link
    // from the other sheet, which pointed at D, becomes #REF!.
    Doc.SetLineCount(0, Lines::Cols, 4);
    EXPECT_EQ(Entries("A1") + Entries("A1", 1), "=sum( C2:$C$5 )=#REF!+B3");
    Doc.SetLineCount(0, Lines::Cols, 9);
    // Growing the sheet again must not bring back the old content of D.
    EXPECT_EQ(Values("D2"), "");
}

TEST_F(BookLayout, EverythingWithAPlaceFollowsItsRows)
{
    Doc.Merge(0, Area("A2:B4"));
    Doc.Merge(0, Area("D3:D4"));
    Doc.SetNote(At("C2"), "注");
    Doc.SetStyle(At("C2"), {.FontStyle = FontBits::Bold});
    Doc.SetLineSize(0, Lines::Rows, 2, 40);
    Doc.SetLineSize(0, Lines::Rows, 5, 50);
    Doc.SetPageBreak(0, Lines::Rows, 5, true);
    Doc.SetFrozen(0, Lines::Rows, {1, 3});
    Doc.AddOutline(0, Lines::Rows, {3, 6});
    Doc.SetName({"Data", 0, Area("A5:C6")});
    Doc.SetCharts(0, {{.Source = Area("A2:B6"), .Anchor = {2, 8}}});
    Doc.SetPrintSettings(0, {.TopRows = {1, 4}, .Area = Area("A1:D9")});

    // The new rows take format and height from row 2 above them, but not its note. Old row 3
    // becomes 5 and old row 5 becomes 7.
    Doc.InsertLines(0, Lines::Rows, 3, 2);
    EXPECT_EQ(Doc.StyleAt(At("C4")).FontStyle, FontBits::Bold);
    EXPECT_TRUE(Doc.CellAt(At("C4")).IsBlank());
    // Takes one row off whatever spans row 5: A2:B4 grew to A2:B6 and ends as A2:B5, and the
    // outline goes from 3-6 over 5-8 to 5-7. D3:D4 is left with a single cell and stops being a
    // merge.
    Doc.DeleteLines(0, Lines::Rows, 5, 1);

    const Sheet& sheet = FirstSheet();
    EXPECT_THAT(sheet.Merges, testing::ElementsAre(Area("A2:B5")));
    EXPECT_EQ(sheet.Rows.Sizes, (QMap<int, int>{{2, 40}, {3, 40}, {4, 40}, {6, 50}}));
    EXPECT_EQ(sheet.Rows.Breaks, QSet<int>{6});
    EXPECT_EQ(sheet.Rows.Frozen, (Span{1, 4}));
    EXPECT_EQ(sheet.Rows.Outlines.value(0).Range, (Span{5, 7}));
    EXPECT_EQ(Doc.Book().FindName("DATA").value().Area, Area("A6:C7"));
    EXPECT_EQ(sheet.Charts[0], (Chart{.Source = Area("A2:B7"), .Anchor = {2, 9}}));
    EXPECT_EQ(sheet.Print, (PrintSettings{.TopRows = {1, 5}, .Area = Area("A1:D10")}));
}

TEST_F(BookLayout, ReferencesAndNamesFollowTheirSheets)
{
    Doc.InsertSheets(1, 2);
    Put("A1", "=CELL(1,1,3)|=CELL(1,1,2)");
    Put("A1", "7|=A1", 2);
    Doc.SetName({"n", 2, Area("A1")});
    Doc.SetActiveSheet(2);

    // The list gives old indexes in their new order. After the insert at 0 the sheets are new, old
    // 2, old 0, old 1, and the delete takes old 1, its count of 5 cut to what is there.
    Doc.ReorderSheets({2, 0, 1});
    Doc.InsertSheets(0, 1);
    Doc.DeleteSheets(3, 5);
    EXPECT_EQ(Entries("A1:B1", 2), "=CELL(1,1,2)|=#REF!");
    EXPECT_EQ(Values("A1", 2), "7");
    EXPECT_EQ(Doc.Book().FindName("n").value().Sheet, 1);
    EXPECT_EQ(Doc.Book().ActiveSheet, 1);
    EXPECT_EQ(Doc.Book().Sheets[0].Label, "第4页");

    // The target comes first and the source second. Sheet 0 keeps its label, and the copied =A1
    // reads its own sheet: 8 there against 7 on the source.
    Doc.CopySheet(0, 1);
    Put("A1", "8");
    EXPECT_EQ(Values("B1") + Values("B1", 1) + Doc.Book().Sheets[0].Label, "87第4页");
}

TEST_F(BookLayout, OutlinesNestAndMergedBlocksNeverOverlap)
{
    // {7, 10} crosses the end of {2, 8}, so both join to {2, 10}. {3, 4} lies wholly inside and
    // stays nested, and adding it twice has no further effect.
    for (const Span span : {Span{3, 4}, {2, 8}, {7, 10}, {3, 4}})
        Doc.AddOutline(0, Lines::Rows, span);
    Doc.SetOutlineCollapsed(0, Lines::Rows, {3, 4}, true);
    EXPECT_EQ(FirstSheet().Rows.Outlines, (QList<Outline>{{{2, 10}, false}, {{3, 4}, true}}));
    EXPECT_EQ(FirstSheet().Rows.VisibleSize(4), 0);
    Doc.DeleteOutline(0, Lines::Rows, {3, 4});
    EXPECT_EQ(FirstSheet().Rows.Outlines.size(), 1);

    for (const char* block : {"A1:B2", "B2:C3", "D3:D5"})
        Doc.Merge(0, Area(block));
    // B2:C3 shares B2 with A1:B2, so the older merge gives way.
    EXPECT_THAT(FirstSheet().Merges, testing::ElementsAre(Area("B2:C3"), Area("D3:D5")));
    // Growing the block can cut further merges: D5 pulls in D3:D5, the block then reaches C3 and
    // pulls in B2:C3. The growth has to repeat until nothing is cut.
    EXPECT_EQ(FirstSheet().WithWholeMerges(Area("C5:D5")), Area("B2:D5"));
}

TEST_F(BookLayout, MergedBlocksAreFoundAfterAnySequenceOfChanges)
{
    // The default seed gives the same sequence on every run, so a failing step number can be
    // reproduced.
    std::minstd_rand random;
    const auto upTo = [&](int most) { return static_cast<int>(random() % most) + 1; };
    for (int step = 0; step < 1000; ++step) {
        const CellPos corner{upTo(12), upTo(12)};
        const Block block{corner.Col, corner.Row, corner.Col + upTo(3) - 1, corner.Row + upTo(3) - 1};
        const Lines lines = step % 2 ? Lines::Cols : Lines::Rows;
        // Deleting and inserting lines shifts the merges, which must not leave the lookup with old
        // positions.
        if (step % 7 == 0) {
            Doc.DeleteLines(0, lines, upTo(12), 1);
            Doc.InsertLines(0, lines, upTo(12), 1);
        }
        // Reads the list anew at each call, so it serves as the yardstick both before and after
        // the change.
        const auto touching = [&] {
            QList<Block> merges = FirstSheet().Merges;
            merges.removeIf([&](const Block& merge) { return !merge.Intersects(block); });
            return merges;
        };
        ASSERT_EQ(FirstSheet().MergesIn(block), touching()) << step;
        const qsizetype others = FirstSheet().Merges.size() - touching().size();
        if (block.IsSingleCell())
            Doc.Unmerge(0, block);
        else
            Doc.Merge(0, block);
        // A single cell dissolves the merge it touches; a larger block replaces those it touches
        // with itself. The count of the others must stay the same either way.
        ASSERT_EQ(touching(), block.IsSingleCell() ? QList<Block>() : QList{block}) << step;
        ASSERT_EQ(FirstSheet().Merges.size() - touching().size(), others) << step;
    }
}

} // namespace
} // namespace zorvik
