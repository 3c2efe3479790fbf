/*
 * Checks how a query's records are written into a sheet. The target sheet has a heading, a start
 * row and a closing row; records go in from the start row and the closing row moves down. Plain
 * results become lists, while columns with reserved names carry directives, one Key=value to a
 * line, for layout, merged cells, pictures and areas copied from the template sheet. Placeholders
 * there, such as #who#, take the record's fields, and the template's own words come out in upper
 * case. The tests vary these directives and compare blocks as text.
 */
#include "../filled_sheet.h"
#include "data/ado_query.h"
#include "reports/frame/frame_cell.h"
#include "support/data/test_database.h"
#include "support/testing.h"

#include <QImage>

namespace zorvik {
namespace {

// Each record fills a copy of two rows by one column from sheet 1, and two copies stand side by
// side before the next band starts. Tests replace parts of this text, so its exact spelling
// matters.
const QString TwoAreasToABand = "'Sta_Page=1\nSta_StartRow=1\nSta_StartCol=1\nSta_TotalRowCount=2\n"
                                "Sta_TotalColCount=1\nSta_RowAreaCount=2' as zudav_sta";

class FrameCellTest : public testing::Test {
protected:
    /// Sheet 0: a heading, the start row and a closing row. Sheet 1: the templates.
    FrameCellTest()
    {
        Database.Execute("create table P (dept varchar(9), who varchar(20), pay float)");
        // The name #PAY# is data that looks like a placeholder, and must not be filled in itself.
        Database.Execute("insert into P values ('D1','ann',1),('D1','#PAY#',2),('D1','cy',0),('D2','di',4)");
        Sheet.InsertSheets(1, 1);
        // Counts include row and column 0, so only columns 1 and 2 can be used, and row 3 is the
        // last.
        Sheet.SetColCount(0, 3);
        Sheet.SetRowCount(0, 4);
        Put(1, 1, 0, "head");
        Put(1, 3, 0, "foot");
        Put(1, 1, 1, "#Who# got #pay#");
        Put(1, 2, 1, "in #dept#");
    }

    void Put(int col, int row, int page, const QString& text) { Sheet.SetCellText(col, row, page, text, false, false); }

    int Fill(const QString& sql)
    {
        Query.Open(sql);
        // Gives the index of the last sheet written. EndRow becomes the closing row's new place.
        return Frame.FillQueryWithSpecials(1, 2, 1, Query, EndRow, EndCol);
    }

    TempProgramFolder Folder;
    TestDatabase Database;
    TADOQuery Query{&Database};
    TFrameCell Frame;
    TSheetBase& Sheet = Frame.Sheet();
    int EndRow = 0;
    int EndCol = 0;
};

TEST_F(FrameCellTest, APlainResultSetBecomesAListThatTheSheetGrowsToHold)
{
    Fill("select * from P where pay < 0");
    EXPECT_EQ(TextsIn(Sheet, "A1:A3"), "head;;foot");

    Sheet.SetCellFormula(1, 2, 0, "\"序号\"");
    Sheet.SetCellFormula(2, 2, 0, "2*3");
    Query.Tag = 1;
    EXPECT_EQ(Fill("select '' as null_1, '' as null_2, who, pay from P"), 0);
    EXPECT_EQ(TextsIn(Sheet, "A1:D6"), "head,,,;1,6,ann,1;2,6,#PAY#,2;3,6,cy,;4,6,di,4;foot,,,");
    // Here the page comes first, unlike in SetCellText.
    EXPECT_EQ(Sheet.GetCellNumberKind(0, 3, 5), NumberKind::Text);
    EXPECT_EQ(Sheet.GetCellValueType(0, 4, 5), ValueKind::Number);
    EXPECT_EQ(EndRow, 6);
    EXPECT_FALSE(Sheet.GetManualCalc());
}

TEST_F(FrameCellTest, TemplateFormulasWorkOnTheirOwnRecordAndKeepTheirOtherCells)
{
    Sheet.SetColCount(0, 5);
    Sheet.SetRowCount(0, 5);
    Sheet.SetCellNumber(2, 1, 0, 10, false);
    // Row 2 is the template: its references move with each record, those to rows above stay, and
    // those to the total row follow it down. With pays 1, 2, 0 and 4 the total is 7, so the last
    // column gives 6, 5, 7 and 3.
    Sheet.SetCellFormula(2, 2, 0, "A2*B1");
    Sheet.SetCellFormula(3, 2, 0, "SUM(A$2:A2)");
    Sheet.SetCellFormula(4, 2, 0, "A4-A2");
    Sheet.SetCellFormula(1, 4, 0, "SUM(A2:A3)");
    Fill("select pay, null, null, null from P");
    EXPECT_EQ(TextsIn(Sheet, "A2:D5"), "1,10,1,6;2,20,3,5;0,0,3,7;4,40,7,3");
}

TEST_F(FrameCellTest, ALongListStaysWithItsTotalAndInsideThePrintArea)
{
    Document& book = Sheet.CellControl->Doc();
    book.SetPrintSettings(0, {.Area = {1, 1, 2, 2}});
    Sheet.SetCellFormula(2, 1, 0, "SUM(A2:A3)");
    Query.OpenRecordset(NumberedRecords(10010));
    // More than the 9998 records that a first sheet takes in a later test, yet this list, with its
    // total and print area, stays on one sheet.
    EXPECT_EQ(Frame.FillQueryWithSpecials(1, 2, 1, Query, EndRow, EndCol), 0);
    EXPECT_EQ(Sheet.GetCellNumber(2, 1, 0), 10010 * 10011 / 2);
    EXPECT_EQ(book.Structure().SheetAt(0).Print.Area, (Block{1, 1, 2, 10011}));
}

TEST_F(FrameCellTest, WithoutATemplateRowTheRowsBelowAreWrittenOver)
{
    // The second result set only carries the merge directive.
    Query.Open("select dept, who from P; select 'PriMergeField=dept' as zudav_MergeProperty");
    Frame.FillQueryIntoSheet(1, 2, true, true, false, false, Query, EndRow, EndCol);
    EXPECT_EQ(TextsIn(Sheet, "B2:B5"), "ann;#PAY#;cy;di");
    EXPECT_EQ(Sheet.GetRowCount(0), 6);
    EXPECT_EQ(Sheet.GetCellNote(0, 2, 5), "who");
    EXPECT_EQ(MergesOf(Sheet), "A2:A4");
}

TEST_F(FrameCellTest, ALongListGoesOnToNewSheetsBelowTheirHeaderRow)
{
    Sheet.SetColWidth(1, 0, 123, SizeUnit::Pixels);
    Query.OpenRecordset(NumberedRecords(20100));
    EXPECT_EQ(Frame.FillQueryWithSpecials(1, 2, 1, Query, EndRow, EndCol), 2);
    // The first sheet holds 9998 records below its heading, the second 10000 from row 1, and the
    // third the other 102 and the closing row.
    EXPECT_EQ(TextsIn(Sheet, "A1:A2", 0) + '|' + TextsIn(Sheet, "A9999:A10000", 0), "head;1|9998;");
    EXPECT_EQ(TextsIn(Sheet, "A1", 1) + '|' + TextsIn(Sheet, "A10000:A10001", 1), "9999|19998;");
    EXPECT_EQ(TextsIn(Sheet, "A1", 2) + '|' + TextsIn(Sheet, "A102:A103", 2), "19999|20100;foot");
    EXPECT_EQ(Sheet.GetColWidth(1, 2), 123);
    EXPECT_EQ(TextsIn(Sheet, "A2", 3), "in #dept#");
}

TEST_F(FrameCellTest, LayoutRowsKeepFormatsUntilOthersAreGiven)
{
    Fill("select '' as zudav_layout, 'a' as x, 'b' as y union all "
         "select 'RowHeight=30\nRowFontSize=15\nRowBKColor=255\nCellBKColor_y=65280', 'c', 'd' union all "
         "select 'Union_x=1', 'c', 'e'");
    EXPECT_EQ(TextsIn(Sheet, "A2:B5"), "a,b;c,d;c,e;foot,");
    EXPECT_EQ(MergesOf(Sheet), "A3:A4");
    EXPECT_EQ(Sheet.GetRowHeight(2, 0), DefaultRowHeight);
    EXPECT_EQ(Sheet.GetCellBackColor(2, 2, 0), DefaultColor);
    EXPECT_EQ(Sheet.GetCellBackColor(2, 3, 0), Sheet.GetColorIndex(Qt::green));
    // The new directives dropped the colour of y, so the row's red, which stays in force, shows.
    EXPECT_EQ(Sheet.GetCellBackColor(2, 4, 0), Sheet.GetColorIndex(Qt::red));
    EXPECT_EQ(Sheet.GetRowHeight(4, 0), 30);
    EXPECT_EQ(Sheet.CellControl->Doc().StyleAt({2, 4, 0}).FontSize, 15);

    EXPECT_THAT(ErrorOf([&] { Fill("select 'RowHeight=x' as zudav_layout, 1 as a"); }), HasText("RowHeight"));
    EXPECT_FALSE(Sheet.GetManualCalc());
}

TEST_F(FrameCellTest, AreasStandSideBySideInBandsNoWiderThanTheSheet)
{
    // Nine areas are asked for, but two columns hold two.
    Fill("select *, " + QString(TwoAreasToABand).replace("AreaCount=2", "AreaCount=9") + " from P where dept = 'D1'");
    EXPECT_EQ(TextsIn(Sheet, "A1:B6"), "head,;ann GOT 1,#PAY# GOT 2;IN D1,IN D1;cy GOT 0,;IN D1,;foot,");
    EXPECT_EQ(Sheet.GetRowCount(0), 7);
    EXPECT_EQ(EndRow, 6);
}

TEST_F(FrameCellTest, AnAreaWiderThanTheSheetIsNotCutOff)
{
    Put(5, 1, 1, "#pay#");
    Fill("select *, " + QString(TwoAreasToABand).replace("ColCount=1", "ColCount=5") + " from P where pay = 4");
    EXPECT_EQ(TextsIn(Sheet, "A2:E2"), "di GOT 4,,,,4");
}

TEST_F(FrameCellTest, EachKeyGetsItsForcedRowsAboveAndItsForcedBeforeRowsBelow)
{
    Put(2, 5, 1, "title");
    Put(2, 6, 1, "sum");
    const QString force = "'Sta_ForceReturn=dept\nSta_ForceRefPage=1\nSta_ForceRefstartRow=5\nSta_ForceRefstartCol=1\n"
                          "Sta_ForceRefTotalColCount=1\nSta_ForceData=' & %1 as ZUDAV_Sta_Force";
    const QString before = "'Sta_ForceBefRefPage=1\nSta_ForceBefRefstartRow=6\nSta_ForceBefRefstartCol=1\n"
                           "Sta_ForceBefRefTotalColCount=1\nSta_ForceBefData=select sum(pay) from P where dept=''' "
                           "& dept & ''' union all select 9' as ZUDAV_Sta_ForceBefore";
    // D2 carries no forced query, and must not be headed by what was fetched for D1.
    Fill("select *, " + TwoAreasToABand + ", " + force.arg("case dept when 'D1' then 'select 11' else '' end") + ", " +
         before + " from P where pay > 0");
    // For D1: the forced row, the areas, then the sum 1 + 2 = 3 and the 9. D2 has no forced row
    // and sums to 4.
    EXPECT_EQ(TextsIn(Sheet, "A2:B13"), "11,title;ann GOT 1,#PAY# GOT 2;IN D1,IN D1;3,sum;9,;,;,;"
                                        "di GOT 4,;IN D2,;4,sum;9,;foot,");
    EXPECT_EQ(EndRow, 13);

    EXPECT_NE(ErrorOf([&] { Fill("select *, " + TwoAreasToABand + ", " + force.arg("'delete from P'") + " from P"); }),
              "");
    EXPECT_EQ(Database.Scalar("select count(*) from P").AsInteger(), 4);
}

TEST_F(FrameCellTest, MoreAreasThanWereReservedDoNotReachTheClosingRow)
{
    Fill("select *, " + QString(TwoAreasToABand).replace("RowCount=2", "RowCount=6000") + " from P");
    // Bands are 6000 rows apart, so the second starts at 2 + 6000 and the closing row lands on
    // 12002.
    EXPECT_EQ(TextsIn(Sheet, "A6002:B6002"), "cy GOT 0,di GOT 4");
    EXPECT_EQ(TextsIn(Sheet, "A12002"), "foot");
}

TEST_F(FrameCellTest, AWrongAreaDirectiveChangesNothing)
{
    const std::pair<const char*, const char*> faults[] = {{"Sta_StartRow=1", "Sta_StartRow=一"},
                                                          {"Sta_StartCol=1", ""},
                                                          {"Page=1", "Page=7"},
                                                          {"ColCount=1", "ColCount=0"}};
    for (const auto& [right, wrong] : faults) {
        const QString sql = "select *, " + QString(TwoAreasToABand).replace(right, wrong) + " from P";
        EXPECT_NE(ErrorOf([&] { Fill(sql); }), "") << wrong;
        // The directive is checked before a row is inserted.
        EXPECT_EQ(Sheet.GetRowCount(0), 4);
    }
}

TEST_F(FrameCellTest, PicturesComeOnlyFromTheirFolder)
{
    for (const char* name : {"photos/007_a.BMP", "secret.bmp"})
        ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(Folder.WriteText(name, "")));
    Put(1, 1, 1, "#photo#");
    const auto fill = [&](int inCell, const QString& value) {
        Fill(QString("select '%1' as photo, %2, 'ImageDisplayInCell=%3\nImageField=PHOTO\nImagePath_photo=photos\n"
                     "Image_NoneText_photo=无照片' as ZUDAV_Image")
                 .arg(value, TwoAreasToABand, QString::number(inCell)));
        return TextsIn(Sheet, "A2") + (Sheet.GetCellPicture(1, 2, 0) >= 0 ? "[picture]" : "");
    };
    // 007 finds 007_a.BMP, since the value only has to begin the file name.
    EXPECT_EQ(fill(1, "007"), "[picture]");
    // None of these may leave the folder or match as a pattern, and an empty value must not match
    // as the start of every name.
    for (const char* value : {"008", "../secret", "..\\secret", "*", ""})
        EXPECT_EQ(fill(1, value), "无照片") << value;
    // With display in the cell off, the value becomes the cell's note.
    fill(0, "007");
    EXPECT_EQ(Sheet.GetCellNote(0, 1, 2), "007");
}

} // namespace
} // namespace zorvik
