/*
 * Fills a small sheet from query results and checks the texts, styles, merges and notes that come
 * out. The sheet has a heading in row 1, the template row in row 2 and a closing row in row 3; a
 * fill starts at column 1, row 2 and pushes the closing row down. Fields whose names begin with
 * zudav_ steer the fill and take no column of their own. Fill opens the SQL and then fills, while
 * FillOpenQuery works on a query that has been given its records already.
 */
#include "../filled_sheet.h"
#include "reports/query/query_out_much_data.h"
#include "sheet/cell5_control.h"
#include "support/data/test_database.h"
#include "support/personnel/personnel_database.h"
#include "support/testing.h"

#include <QImage>

namespace zorvik {
namespace {

class QueryOutTest : public testing::Test {
protected:
    /// A heading, the template row and a closing row.
    QueryOutTest()
    {
        // Counts include index 0, so these give columns 1 to 5 and rows 1 to 3.
        Sheet.SetColCount(0, 6);
        Sheet.SetRowCount(0, 4);
        Sheet.SetCellText(1, 1, 0, "head", false, true);
        Sheet.SetCellText(1, 3, 0, "foot", false, true);
    }

    void FillOpenQuery(bool notes = false) { ExecuteQueryOut(Sheet, 1, 2, Query, notes, notes); }
    void Fill(const QString& sql, bool notes = false)
    {
        Query.Open(sql);
        FillOpenQuery(notes);
    }

    CellStyle Style(int col, int row) const { return Sheet.CellControl->Doc().StyleAt({col, row, 0}); }

    TempProgramFolder Folder;
    ScriptedPrompts Prompts;
    TestDatabase Database;
    TQueryOutObj Query{&Database};
    TCell5Control Control;
    // Refers into Control, and Query holds the address of Database, so neither pair may change its
    // order of declaration.
    TSheetBase& Sheet = *Control.Sheet;
};

TEST_F(QueryOutTest, RecordsGetRowsOfTheirOwnAndTheTemplateRowsFormulasAndMerges)
{
    Sheet.SetCellFormula(3, 2, 0, "B2*2");
    // Types and notes take the sheet first, then column and row; texts, formulas and merges are
    // addressed by column and row first.
    Sheet.SetCellType(0, 3, 2, CellType::ReadOnly);
    Sheet.SetCellFormula(3, 3, 0, "SUM(B1:B3)");
    Sheet.MergeCells(4, 2, 5, 2);
    Sheet.SetCellNote(0, 1, 2, "the query");
    Sheet.MoveTo(2, 1);
    // Without records the template row keeps its note, so the query can be run again from it.
    Fill("select 'x' as a where 1 = 0");
    EXPECT_EQ(Sheet.GetCellNote(0, 1, 2), "the query");

    Fill("select '01' as code, 0 as zudav_RETURN, 1.5 as pay, '' as twice, 0 as zudav_sdfsadf "
         "union all select '02', 0, null, '', 0 union all select '03', 0, 4.0, '', 0",
         true);
    // The formula moves with its row: B2*2 is 3 in row 2 and B4*2 is 8 in row 4, and the null in
    // row 3 counts as 0. The closing sum stretches over the new rows: 1.5 + 4 = 5.5.
    EXPECT_EQ(TextsIn(Sheet, "A1:C5"), "head,,;01,1.5,3;02,,0;03,4,8;foot,,5.5");
    EXPECT_EQ(MergesOf(Sheet), "D2:E2 D3:E3 D4:E4");
    EXPECT_EQ(Sheet.GetCellValueType(0, 2, 2), ValueKind::Number);
    EXPECT_EQ(Sheet.GetCellNote(0, 2, 4), "pay");
    EXPECT_EQ(Sheet.GetCellNote(0, 4, 4), "");
    EXPECT_EQ(Sheet.CellControl->CurrentCell(), (CellPos{2, 1}));
}

TEST_F(QueryOutTest, HiddenZerosReplaceTheFiguresOfAnEarlierRun)
{
    Fill("select 7 as i, 7.5 as f, '7' as t");
    Query.Tag = HideZerosTag;
    Fill("select 0 as i, 0.0 as f, '0' as t, 2 as j");
    // Zeros of number fields stay in their cells and are hidden by the style, so formulas can
    // still use them. The text '0' is left out, and the 7 of the first run must not remain in its
    // place.
    EXPECT_EQ(TextsIn(Sheet, "A2:D2"), "0,0,,2");
    EXPECT_EQ(Style(1, 2).Zero, ZeroDisplay::Hidden);
    EXPECT_EQ(Style(2, 2).Zero, ZeroDisplay::Hidden);
    EXPECT_EQ(Style(4, 2).Zero, ZeroDisplay::Shown);
}

TEST_F(QueryOutTest, LayoutDirectivesFormatTheirRowAndLastForTheFill)
{
    // The Row and cellbkcolor settings hold for the record that carries them. UnRepeatField and
    // SpecialColWide, given once in the first record, work on the later rows too.
    Fill("select 'RowFontName=黑体\r\nRowFontSize=14\r\nRowFontStyle=4\r\nRowBKColor=255\r\nRowHeight=40\r\n"
         "cellbkcolor_PAY=16711680\r\nUnRepeatField=unit\r\nSpecialColWide=0' as zudav_layout, 'A' as unit, "
         "0 as pay, 0 as bonus union all select '', 'A', 5, 0 union all select '', 'A', 6, 0 "
         "union all select '', 'B', 7, 0");
    EXPECT_EQ(TextsIn(Sheet, "A2:D5"), "A,0,0,;,5,0,;,6,0,;B,7,0,");
    // The repeated A is blanked in rows 3 and 4, and these two cells are merged below the A that
    // stays in row 2.
    EXPECT_EQ(MergesOf(Sheet), "A3:A4");
    EXPECT_EQ(Sheet.GetFontName(Style(3, 2).FontIndex), "黑体");
    EXPECT_EQ(Style(3, 2).FontStyle, FontBits::Bold | FontBits::Italic);
    EXPECT_EQ(Style(3, 2).FontSize, 14);
    EXPECT_EQ(Style(4, 2), CellStyle());
    EXPECT_EQ(Style(3, 3), CellStyle());
    // Colours have red in the low byte: 255 is red and 16711680, which is 0xFF0000, is blue. The
    // colour for the pay field wins over that of the row.
    EXPECT_EQ(Style(1, 2).BackColor, Sheet.GetColorIndex(Qt::red));
    EXPECT_EQ(Style(2, 2).BackColor, Sheet.GetColorIndex(Qt::blue));
    EXPECT_EQ(Sheet.GetRowHeight(2, 0), 40);
    EXPECT_EQ(Sheet.GetRowHeight(3, 0), DefaultRowHeight);
    // Every bonus is 0, so that column gets width 0; pay keeps its width because it has figures
    // after the first 0.
    EXPECT_GT(Sheet.GetColWidth(2, 0), 0);
    EXPECT_EQ(Sheet.GetColWidth(3, 0), 0);

    EXPECT_THAT(ErrorOf([&] { Fill("select 'RowHeight=高' as zudav_Layout, 1 as a"); }), HasText("RowHeight"));
}

TEST_F(QueryOutTest, RowsFitTheirTextOnTheSheetsThatAskForIt)
{
    Sheet.Dispatch385("DefinedAutoRowsHeight", "other\r\n" + Sheet.GetSheetLabel(0));
    Fill("select 'a' as t union all select 'a\r\nb\r\nc'");
    // Row 3 holds three lines and row 2 one. Comparing the two avoids a fixed height, which would
    // depend on the font.
    EXPECT_GT(Sheet.GetRowHeight(3, 0), 2 * Sheet.GetRowHeight(2, 0) - 10);
}

TEST_F(QueryOutTest, SeventyThousandRecordsPageOverTwoSheets)
{
    Sheet.InsertSheets(1, 1);
    Sheet.SetSheetLabel(1, "next report");
    Sheet.SetCellFormula(2, 2, 0, "A2+1");
    Recordset records = NumberedRecords(70000);
    records.Fields.append({.Name = "zudav_return"});
    // Each record needs a value for the added field, or its length would no longer match the field
    // list.
    for (Values& row : records.Rows)
        row.emplace_back();
    Query.OpenRecordset(std::move(records));
    FillOpenQuery();

    EXPECT_EQ(Sheet.IndexOfSheetLabel("next report"), 2);
    // The first sheet takes 65535 records in rows 2 to 65536. The other 70000 - 65535 = 4465 fill
    // rows 2 to 4466 of a new sheet, which gets its own heading and closing row and pushes "next
    // report" from index 1 to 2.
    EXPECT_EQ(TextsIn(Sheet, "A65536:B65537"), "65535,65536;foot,");
    EXPECT_EQ(TextsIn(Sheet, "A1:B2", 1), "head,;65536,65537");
    EXPECT_EQ(TextsIn(Sheet, "A4466:B4467", 1), "70000,70001;foot,");
    EXPECT_EQ(Sheet.GetRowCount(1), 4468);
    EXPECT_EQ(Sheet.GetCurrentSheet(), 0);
}

TEST_F(QueryOutTest, EachPageStartsAfreshAndAFullLastPageSparesTheNextReport)
{
    Sheet.InsertSheets(1, 1);
    Sheet.SetCellFormula(2, 2, 0, "1+1");
    Query.SetRowsPerPage(2);
    const QString record = "select 'UnRepeatField=u' as zudav_Layout, 'A' as u";
    Fill(QStringList(4, record).join(" union all "));
    // Four records make exactly two pages of two. The A shows again at the top of the second page,
    // and no third page is begun, so the sheet that follows stays empty.
    EXPECT_EQ(TextsIn(Sheet, "A1:B4", 0), "head,;A,2;,2;foot,");
    EXPECT_EQ(TextsIn(Sheet, "A1:B4", 1), "head,;A,2;,2;foot,");
    EXPECT_EQ(TextsIn(Sheet, "A2:B3", 2), ",;,");
}

// Groups A A | b B B, with the directive column in front.
const QString GroupedRecords = "select '' as zudav_return, 'A' as p, 'X' as s, 'Y' as t union all "
                               "select '', 'A', 'X', 'Z' union all select '', 'b', 'X', 'Z' union all "
                               "select '', 'B', 'x', 'Z' union all select '', 'B', 'X', 'W'; ";

TEST_F(QueryOutTest, ASecondResultSetDirectsTheMergingOnSqlServer)
{
    PersonnelDatabase server;
    SheetSnapshot blank;
    Sheet.SaveToVariant(blank);
    const auto merges = [&](TADOConnection& connection, const QString& directive) {
        // Starts each run from the unfilled sheet; otherwise rows and merges of the run before
        // would remain.
        Sheet.LoadFromVariant(blank);
        Query.Connection = &connection;
        Fill(GroupedRecords + "select '" + directive + "' as zudav_MergeProperty");
        return MergesOf(Sheet);
    };
    // P is the field in column A, and b and B count as one group. In the first case s is equal in
    // all five records, yet its merge breaks at row 4, where p changes; without a MergeFieldcount,
    // Mergefield2 is not used. An unknown Mergefield is passed over, but without a known
    // PriMergeField nothing is merged.
    const std::pair<const char*, const char*> cases[] = {
        {"PriMergeField=P\nMergefield1=s\nMergefield2=t", "A2:A3 A4:A6 B2:B3 B4:B6"},
        {"PriMergeField=p\nMergeFieldcount=3\nMergefield1=gone\nMergefield3=t", "A2:A3 A4:A6 C3:C4"},
        {"PriMergeField=gone\nMergefield1=s", ""},
        {"Mergefield1=s", ""},
    };
    for (const auto& [directive, expected] : cases)
        EXPECT_EQ(merges(server.Owner, directive), expected) << directive;
    EXPECT_EQ(Query.RecordCount(), 5);
    EXPECT_THAT(ErrorOf([&] { merges(server.Owner, "PriMergeField=p\nMergeFieldcount=两"); }), HasText("两"));
    EXPECT_EQ(merges(Database, "PriMergeField=p"), "");

    Sheet.LoadFromVariant(blank);
    Query.Connection = &server.Owner;
    // Runs the last SQL again, now on the server, where its directive would merge column A if the
    // fill ran to its end.
    Query.Open();
    TQueryOutMuchData cancelled(Query, Sheet, Sheet);
    cancelled.StartRow = 2;
    cancelled.OnProgress = [](TQueryOutBusiness& fill, int recNo, int) {
        // The record at which the fill is cancelled is still written, so rows 2 and 3 have their
        // A. Merging is skipped, and FinalRow is the row after them.
        if (recNo == 2)
            fill.Cancel();
    };
    cancelled.Execute();
    EXPECT_EQ(TextsIn(Sheet, "A2:A4"), "A;A;");
    EXPECT_EQ(MergesOf(Sheet), "");
    EXPECT_EQ(cancelled.FinalRow, 4);
}

TEST_F(QueryOutTest, AFormatAreaPlacesFieldsByName)
{
    Query.UseFormatArea = true;
    Prompts.ExpectMessage("必须设置格式区域！");
    EXPECT_THROW(Fill("select 'x' as a, 'y' as b, 'z' as c"), SilentAbort);

    Sheet.CellControl->Doc().SetName({"card", 0, {2, 1, 3, 3}});
    Sheet.SetCellText(3, 1, 0, "<C>", false, true);
    Sheet.SetCellText(2, 3, 0, "<A>", false, true);
    Query.FormatAreaName = "card";
    FillOpenQuery();
    // The markers are matched without regard to case and replaced by their fields. Field b has no
    // marker and is dropped, and column A lies outside the area B1:C3 and stays.
    EXPECT_EQ(TextsIn(Sheet, "A1:C3"), "head,,z;,,;foot,x,");
}

TEST_F(QueryOutTest, TheMediaLibrarySuppliesTheMediaFieldsPicture)
{
    Query.MediaField = "photo";
    Fill("select 'a' as id, 'raw' as photo");
    EXPECT_EQ(TextsIn(Sheet, "A2:B2"), "a,");
    // A negative index means no picture. Without the library the cell gets neither a picture nor
    // the raw value.
    EXPECT_LT(Sheet.GetCellPicture(2, 2, 0), 0);

    Folder.InstallPlugin("media_store", "LibTAMU.dll");
    // WriteText makes the file first and returns its path; the image then overwrites it. The file
    // is named after the record's key field and value, so record b finds none.
    ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(Folder.WriteText("system/PIXM/id=a.bmp", "")));
    Fill("select 'a' as id, 'raw' as photo union all select 'b', 'raw'");
    EXPECT_GE(Sheet.GetCellPicture(2, 2, 0), 0);
    EXPECT_LT(Sheet.GetCellPicture(2, 3, 0), 0);
}

} // namespace
} // namespace zorvik
