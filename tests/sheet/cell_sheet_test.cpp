/*
 * Drives the spreadsheet control through its program-facing calls and compares what cells show,
 * store and report. Tests write through Book, the sheet interface, then read back through Shown,
 * Style, Formula or Doc, while Control receives the event handlers and Script holds the answers to
 * dialogs and messages. A row of Shown text separates cells by spaces and rows by bars, with a dot
 * for a cell that shows nothing. Handlers and scripted answers have to be in place before the call
 * that triggers them. The last test needs no book and checks the bare base class.
 */
#include "shown_book.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

namespace zorvik {
namespace {

using testing::ElementsAre;

// Holds nothing of its own; deriving from ShownBook gives the body of a TEST_F direct access to
// Book, Control, Doc, Script and Folder. GoogleTest builds a new fixture for each test, so no book
// state passes from one to the next.
struct CellSheetTest : testing::Test, ShownBook {};

TEST_F(CellSheetTest, ValuesReadBackWholeWhateverTheirFormatShows)
{
    // One decimal rounds only the display: 1234.5678 shows as 1234.6, while GetCellText below
    // still returns all four places. In the same way the hidden zero in B1 shows as a dot but
    // reads back as 0.
    Book.SetCellDecimals(1, 1, 0, 1);
    Book.SetCellNumber(1, 1, 0, 1234.5678, false);
    Book.SetZeroDisplay(2, 1, 0, ZeroDisplay::Hidden);
    Book.SetCellNumber(2, 1, 0, 0, true);
    Book.SetCellText(3, 1, 0, "007", false, true);
    Book.SetCellFormula(4, 1, 0, "1/0");

    EXPECT_EQ(Shown("A1:D1"), "1234.6 . 007 #Error");
    EXPECT_EQ(Book.GetCellText(1, 1, 0), "1234.5678");
    EXPECT_EQ(Book.GetCellText(2, 1, 0), "0");
    // The argument order differs between calls: here it is sheet, column, row, so (0, 3, 1) is C1,
    // whereas GetCellText and the setters above take column, row, sheet. C1 holds 007 as text,
    // which keeps its zeros.
    EXPECT_EQ(Book.GetCellNumberKind(0, 3, 1), NumberKind::Text);
    EXPECT_EQ(Book.GetCellValueType(0, 3, 1), ValueKind::Text);
    // D1 holds the failed 1/0, and a failed formula counts as text, not as a number.
    EXPECT_EQ(Book.GetCellValueType(0, 4, 1), ValueKind::Text);
    EXPECT_FALSE(Book.GetStateFlag()) << "the program's writes are no undo steps";

    // The three texts go into the same cell in turn. The closing zero of 1.50 needs two fixed
    // places to be shown, so Decimals becomes 2; 1.5 then has to set it back to -1, or it would
    // show as 1.50 too.
    for (const auto& [text, decimals] : {std::pair{"1.50", 2}, {"1.5", -1}, {"120", -1}}) {
        Book.SetCellNumberText(1, 2, 0, text, true);
        EXPECT_EQ(Style("A2").Decimals, decimals);
        EXPECT_EQ(Shown("A2"), text);
    }
}

TEST_F(CellSheetTest, CalculateFormulasStoresResultsAndKeepsTheFormulas)
{
    // Manual calculation comes first, so that the results checked below are the work of
    // CalculateFormulas and not of the writes themselves.
    Book.SetManualCalc(true);
    // A1 depends on B1 to its right, so 0.6 comes out only if B1 is worked out first. The loop
    // reads one entry per column, so the array needs at least Cols entries.
    const char* formulas[] = {"B1*2", "0.1+0.2", "1.23456", "NOSUCH(", "\"合\"&\"计\""};
    for (int col = 1; col <= Cols; ++col)
        Book.SetCellFormula(col, 1, 0, formulas[col - 1]);
    // These can be parsed but have no result: two divide by zero and one negates a text. The
    // unclosed NOSUCH( above stands for a formula that cannot be read at all.
    const char* failing[] = {"1/0", "MOD(1,0)", "-\"字\""};
    for (int col = 1; col <= std::ssize(failing); ++col)
        Book.SetCellFormula(col, 2, 0, failing[col - 1]);
    Book.CalculateFormulas(2);

    EXPECT_EQ(Shown("A1:E1"), "0.6 0.3 1.23456 错误 合计");
    EXPECT_EQ(Shown("A2:C2"), "错误 错误 错误") << "a formula that reads well but fails stores the same text";
    // Compares exactly on purpose. The double sum of 0.1 and 0.2 is 0.30000000000000004, so this
    // holds only if the stored result was rounded to 0.3.
    EXPECT_EQ(Book.GetCellNumber(2, 1, 0), 0.3);
    EXPECT_EQ(Formula("A1"), "B1*2");
}

// Runs the same edits twice, first refused and then allowed, and compares the order and arguments
// of the events through one log.
TEST_F(CellSheetTest, BeforeHandlersCanRefuseAndAfterHandlersReport)
{
    QStringList log;
    // The handlers capture this flag by reference, so flipping it before the second run changes
    // the answer of them all without assigning them again.
    bool allowed = false;
    // Joins the handler's name and its values by spaces, so column 3, sheet 0 and count 2 are
    // logged as "done 3 0 2".
    const auto note = [&](const char* name, auto... values) {
        log << QStringList{name, QVariant(values).toString()...}.join(' ');
    };
    const auto before = [&](const char* name) {
        // The name is captured by value because it is a parameter of the outer lambda and is gone
        // by the time the control calls the handler.
        return [&, name](TCell5* sender, int start, bool& allow) {
            EXPECT_EQ(TCell5Control::Of(sender), &Control);
            note(name, start);
            allow = allowed;
        };
    };
    // Takes any number of values, so one lambda serves events whose signatures differ.
    const auto after = [&](TCell5*, auto... values) { note("done", values...); };
    Control.OnInsertColBefore = before("+col");
    Control.OnDeleteColBefore = before("-col");
    Control.OnInsertRowBefore = before("+row");
    Control.OnDeleteRowBefore = before("-row");
    Control.OnInsertSheetBefore = before("+sheet");
    Control.OnDeleteSheetBefore = before("-sheet");
    // This event also passes the label, which the shared handler has no parameter for, so the call
    // is passed on without it.
    Control.OnSheetLabelChangeBefore = [&](TCell5* sender, const QString&, int sheet, bool& allow) {
        before("label")(sender, sheet, allow);
    };
    Control.OnPasteBefore = [&](TCell5* sender, const Block& source, int sheet, bool& allow) {
        EXPECT_EQ(BlockName(source), "A1:B1");
        before("paste")(sender, sheet, allow);
    };
    // The assignments are chained by signature: the first group reports three values, the second
    // two, and the label event a text and a sheet.
    Control.OnInsertColAfter = Control.OnInsertRowAfter = Control.OnDeleteRowAfter = Control.OnPasteAfter = after;
    Control.OnDeleteColAfter = Control.OnInsertSheetAfter = Control.OnDeleteSheetAfter = after;
    Control.OnSheetLabelChangeAfter = after;
    const auto editEverything = [&] {
        Book.InsertCols(3, 2, 0);
        Book.DeleteCols(4, 1, 0);
        // A count of 0 inserts nothing and must raise no event: each run logs "+row 2" once
        // although InsertRows is called twice.
        Book.InsertRows(2, 0, 0, true);
        Book.InsertRows(2, 3, 0, true);
        Book.DeleteRows(5, 1, 0);
        Book.InsertSheets(1, 2);
        Book.DeleteSheets(2, 1);
        Book.SetSheetLabel(0, "一");
        Book.PasteSpecial(2, 3, PasteWhat::Values, PasteBlanks::Paste, PasteSize::AsCopied);
    };
    Fill("1 2");
    // Copies A1:B1 before the edits. They start at column 3 and row 2, so the source block stays
    // where it is and the paste handler can expect its name in both runs.
    Book.CopyRange(1, 1, 2, 1);
    // Clears the flag that Fill may have left, so that the check after the refused run speaks for
    // the refused edits alone.
    Book.SetModified(false);

    editEverything();
    EXPECT_EQ(log.join(','), "+col 3,-col 4,+row 2,-row 5,+sheet 1,-sheet 2,label 0,paste 0");
    EXPECT_FALSE(Book.GetModified());

    log.clear();
    allowed = true;
    editEverything();
    EXPECT_EQ(log.join(','), "+col 3,done 3 0 2,-col 4,done 4 1,+row 2,done 2 0 3,-row 5,done 5 0 1,+sheet 1,done 1 2,"
                             "-sheet 2,done 2 1,label 0,done 一 0,paste 0,done 2 3 0");
    // The counts include the header column and row. Two columns in and one out give Cols + 1, and
    // the header makes it Cols + 2; three rows in and one out give Rows + 3.
    EXPECT_EQ(Book.GetColCount(CurrentSheetIndex), Cols + 2);
    EXPECT_EQ(Book.GetRowCount(CurrentSheetIndex), Rows + 3);
    EXPECT_EQ(Book.GetSheetCount(), 2);
    EXPECT_EQ(Book.IndexOfSheetLabel("一"), 0);
    EXPECT_EQ(Shown("B3:C3"), "1 2");
}

// CopyRange and PasteSpecial share a clipboard of their own across controls, while Paste reads the
// system clipboard. The text copied in the hidden book reaches B1, and the user's text is still
// there to be pasted into A1.
TEST_F(CellSheetTest, TheProgramCopiesBetweenBooksPastTheUsersClipboard)
{
    QGuiApplication::clipboard()->setText("用户的");
    TCell5Control hidden;
    hidden.Sheet->SetCellText(1, 1, 0, "程序的", true, false);
    hidden.Sheet->CopyRange(1, 1, 1, 1);

    Book.PasteSpecial(2, 1, PasteWhat::Everything, PasteBlanks::Skip, PasteSize::AsCopied);
    Book.Paste();
    EXPECT_EQ(Shown("A1:B1"), "用户的 程序的");
}

TEST_F(CellSheetTest, TheCellRecordCopiesWhatItsMaskSelects)
{
    TCellInfo info;
    info.Align = CellAlign::Right | CellAlign::Top;
    info.NumberKind = NumberKind::Percent;
    // The record's number kind is Percent, so this symbol must not arrive in the cell; it reads
    // back as 0 below.
    info.Attr8 = static_cast<int>(CurrencySymbol::Euro);
    info.Attr20 = 77;
    info.FontSize = 10.5;
    info.CellType = CellType::ReadOnly;
    info.Border[2] = {LineStyle::Thick, 1};
    info.Note = "注";
    info.Text = "文";
    Book.SetCellFormula(2, 2, 0, "1+1");
    Book.SetRangeCellInfo(0, 1, 1, 2, 2, info, CellMask::All);
    // The start row 4 lies below the end row 3, so the block is empty and nothing is written. Row
    // 3 shows only dots afterwards.
    Book.SetRangeCellInfo(0, 1, 4, 2, 3, info, CellMask::All);
    // C1 takes the alignment and the note alone: it goes on showing nothing, and its style differs
    // from the default in Align only.
    Book.SetCellInfo(0, 3, 1, info, CellMask::Align | CellMask::Note);

    TCellInfo read;
    Book.GetCellInfo(0, 2, 2, CellMask::All, read);
    EXPECT_EQ(std::tie(read.Align, read.NumberKind, read.Attr20, read.FontSize, read.CellType, read.Note, read.Text),
              std::tie(info.Align, info.NumberKind, info.Attr20, info.FontSize, info.CellType, info.Note, info.Text));
    // The record's own formula is empty, yet writing it under the full mask leaves the formula of
    // B2 in place beside the new text.
    EXPECT_EQ(read.Formula, "1+1");
    EXPECT_EQ(read.Attr8, 0) << "only a currency cell takes the symbol";
    EXPECT_EQ(read.Border[2], (BorderLine{LineStyle::Thick, DefaultColor}));
    EXPECT_EQ(Shown("A1:C3"), "文 文 .|文 文 .|. . .");
    EXPECT_EQ(Style("C1"), CellStyle{.Align = info.Align});

    // Reuses the filled record. Reading D4 under the Align mask overwrites that field with 0 and
    // must leave the note from the earlier read as it was.
    Book.GetCellInfo(0, 4, 4, CellMask::Align, read);
    EXPECT_EQ(read.Align, 0);
    EXPECT_EQ(read.Note, "注");

    Book.SetCellNote(0, 0, 1, "页头");
    // The block reaches beyond the sheet on both sides and is cut to its cells. B2 loses its note,
    // C1 lies outside column 2 and keeps it, and so does the header cell in column 0, although -5
    // to 2 spans that column.
    Book.ClearNotes(0, -5, -5, 2, 999);
    EXPECT_EQ(Book.GetCellNote(0, 2, 2) + Book.GetCellNote(0, 3, 1) + Book.GetCellNote(0, 0, 1), "注页头");
}

TEST_F(CellSheetTest, AMergedBlockShowsItsFirstContentAndANumberIsStillSummedOnce)
{
    // C1 and B2 hold the first content of the blocks merged below, so in both cases it has to come
    // from a cell other than the top left one.
    Fill(". . 标题|. 0.1234567890123 =SUM(A2:B2)");
    Book.MergeCells(1, 1, 3, 1);
    Book.MergeCells(1, 2, 2, 2);

    EXPECT_EQ(Shown("A1"), "标题");
    EXPECT_EQ(Book.GetCellValueType(0, 1, 2), ValueKind::Number);
    // C2 sums A2:B2. Were the number kept in B2 as well as in A2, the sum would be double; exact
    // equality also shows that the move loses no digits.
    EXPECT_EQ(Book.GetCellNumber(3, 2, 0), 0.1234567890123);
    Block block;
    // Asks from B1, inside the block, and gets the corners of the whole block.
    EXPECT_TRUE(Book.GetMergedBlock(2, 1, block.Col1, block.Row1, block.Col2, block.Row2));
    EXPECT_EQ(BlockName(block), "A1:C1");
    EXPECT_FALSE(Book.IsMergedCell(3, 2));
}

TEST_F(CellSheetTest, PicturesComeFromFilesThatExist)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(Folder.Path("1.bmp")));
    EXPECT_TRUE(Book.SetCellPictureFile(1, 1, 0, Folder.Path("1.bmp"), PictureFit::Stretch, 0, 0));
    // No file of this name was written, so the call fails and B1 keeps a negative picture index; 0
    // is the valid index of the first picture.
    EXPECT_FALSE(Book.SetCellPictureFile(2, 1, 0, Folder.Path("2.bmp"), PictureFit::Stretch, 0, 0));
    EXPECT_EQ(Book.GetCellPicture(1, 1, 0), 0);
    EXPECT_LT(Book.GetCellPicture(2, 1, 0), 0);
}

TEST_F(CellSheetTest, FilesAndSnapshotsKeepTheBookAndItsModifiedFlag)
{
    QStringList events;
    Control.OnOpenFileBefore = [&](TCell5*, const QString&) { events << "before"; };
    Control.OnOpenFileAfter = [&](TCell5*, const QString&) { events << "after"; };
    Fill("工资 12.5");
    Book.Dispatch385("版本", "3");
    Book.Dispatch459("口令");

    // Taken while the custom property exists, so that loading it at the end can bring the property
    // back after its deletion.
    SheetSnapshot snapshot;
    EXPECT_TRUE(Book.SaveToVariant(snapshot));
    Script.ExpectMessage("文件保存未成功");
    // The folder does not exist, so saving reports the failure and the book stays modified. The
    // save after it succeeds and clears the flag.
    EXPECT_FALSE(Book.SaveAs(Folder.Path("missing/a.cel"), 0));
    EXPECT_TRUE(Book.GetModified());
    EXPECT_TRUE(Book.SaveAs(Folder.Path("a.cel"), 0));
    EXPECT_FALSE(Book.GetModified());

    Fill("改");
    EXPECT_FALSE(Book.OpenFile(Folder.Path("a.cel"), "错的"));
    // The failed opening still raises both events, one pair for one attempt.
    EXPECT_THAT(events, ElementsAre("before", "after"));
    // Fill replaced A1 only, so B1 still holds 12.5, and the refused file has changed neither.
    EXPECT_EQ(Shown("A1:B1"), "改 12.5");
    EXPECT_EQ(Book.GetCustomPropertyCount(), 1);
    EXPECT_TRUE(Book.OpenFile(Folder.Path("a.cel"), "口令"));
    EXPECT_EQ(Shown("A1:B1"), "工资 12.5");
    EXPECT_EQ(Control.OriginFile(), Folder.Path("a.cel"));

    Book.DeleteCustomProperty("版本");
    // An empty snapshot is refused and must not bring the deleted property back.
    EXPECT_FALSE(Book.LoadFromVariant(std::nullopt));
    EXPECT_FALSE(Book.GetModified());
    QString version;
    EXPECT_FALSE(Book.GetCustomProperty("版本", version));
    EXPECT_TRUE(Book.LoadFromVariant(snapshot));
    EXPECT_TRUE(Book.GetCustomProperty("版本", version));
    EXPECT_EQ(version, "3");
}

TEST_F(CellSheetTest, ThePrintRecordCarriesEverySettingBetweenSheets)
{
    // The sizes, margins and texts differ from one another, so that two fields exchanged on the
    // way through the record would be noticed.
    const PrintSettings settings{PaperKind::Custom,
                                 1001,
                                 1002,
                                 PageOrientation::Landscape,
                                 0.8,
                                 PageFit::Width,
                                 11,
                                 12,
                                 13,
                                 14,
                                 15,
                                 16,
                                 true,
                                 false,
                                 {"左", "中", "右"},
                                 {"a", "b", "c"},
                                 "题",
                                 {1, 2},
                                 {5, 6},
                                 {1, 1},
                                 {4, 5},
                                 {1, 2, 3, 4},
                                 false,
                                 true,
                                 true,
                                 false,
                                 PageOrder::AcrossThenDown,
                                 7,
                                 3};
    Book.InsertSheets(1, 2);
    Doc.SetPrintSettings(1, settings);

    TCell5SheetPrintInfo info;
    Book.GetPrintInfo(1, info);
    // Pins the numbers themselves, since a round trip alone would also pass with any other
    // encoding that both directions share.
    EXPECT_EQ(std::tuple(info.PrintOption1, info.PrintOption2, info.PrintOption3), std::tuple(0, 2, 4));
    Book.SetPrintInfo(2, info);
    EXPECT_EQ(Doc.Structure().SheetAt(2).Print, settings);
    EXPECT_EQ(Book.GetCurrentSheet(), 0);

    // The bar divides the three footer parts. One inside the left part pushes B into the centre
    // and the empty centre to the right, and the former right part drops off.
    info.FooterLeft = "A|B";
    info.FooterCenter.clear();
    Book.SetPrintInfo(2, info);
    Book.GetPrintInfo(2, info);
    EXPECT_EQ(info.FooterLeft + '/' + info.FooterCenter + '/' + info.FooterRight, "A/B/");
}

TEST_F(CellSheetTest, TheRepeatedRowsOfThePrintRecordFollowInsertedRows)
{
    TCell5SheetPrintInfo info;
    Book.GetPrintInfo(0, info);
    info.RangePair1 = {1, 2};
    // Four rows go in at row 3, so rows 5 and 6 move to 9 and 10, while rows 1 and 2 end before it
    // and stay.
    info.RangePair2 = {5, 6};
    Book.SetPrintInfo(0, info);
    Book.InsertRows(3, 4, 0, true);
    Book.GetPrintInfo(0, info);
    EXPECT_EQ(info.RangePair1, (Span{1, 2}));
    EXPECT_EQ(info.RangePair2, (Span{9, 10}));
}

TEST_F(CellSheetTest, PrintingAllSheetsSkipsOneStopsAtACancelAndComesBack)
{
    Book.InsertSheets(1, 3);
    for (int sheet = 0; sheet < 4; ++sheet)
        Book.SetCellText(1, 1, sheet, "页", true, false);
    Book.SetCurrentSheet(2);
    std::vector<int> visited;
    Control.OnSheetChanged = [&](TCell5*, int, int sheet) { visited.push_back(sheet); };

    for (const char* name : {"1.pdf", "2.pdf", "3.pdf"})
        Script.ExpectPrint(Folder.Path(name));
    Book.PrintAllSheetsExcept(0);
    // Printing makes each sheet current in turn: from sheet 2 it goes to 1, 2 and 3, leaves out 0,
    // and returns to 2.
    EXPECT_THAT(visited, ElementsAre(1, 2, 3, 2));
    EXPECT_TRUE(QFile::exists(Folder.Path("3.pdf")));

    // Only one print dialog is scripted, and it is cancelled. Printing must stop there and still
    // return to the sheet that was current.
    Script.ExpectPrint(std::nullopt);
    Book.PrintAllSheets();
    EXPECT_EQ(Book.GetCurrentSheet(), 2);
}

TEST(SheetBase, DoesNothingAndLeavesItsArgumentsAlone)
{
    TSheetBase sheet;
    int first = 7;
    int last = 8;
    EXPECT_EQ(sheet.GetFrozenRows(first, last), 0);
    // Both output arguments keep their 7 and 8, so callers of the base class find their own
    // defaults untouched.
    EXPECT_EQ(first + last, 15);
    EXPECT_FALSE(sheet.OpenFile("a.cel", {}));
    EXPECT_EQ(TCell5Control::Of(sheet), nullptr);
}

} // namespace
} // namespace zorvik
