/*
 * Builds a workbook with most of its settings away from their defaults, then checks that saving
 * and loading bring it back and that damaged or self-contradicting books are refused. The
 * fixture's constructor fills Doc, and the tests start from that state. Some go through Doc.Save,
 * Doc.Open and a real file at Path; others hand bytes to DecodeBook or CBOR to BookFromCbor, which
 * lets them plant a single fault without touching the disk. The last two tests look at what a
 * failed open or save leaves behind, and at what a sheet saved alone takes with it.
 */
#include "../document_fixture.h"
#include "platform/files.h"
#include "spreadsheet/io/book_codec.h"
#include "spreadsheet/io/book_file.h"

namespace zorvik {
namespace {

class BookFile : public DocumentFixture {
protected:
    BookFile()
    {
        // Sheet indexes count from 0 here, while the third argument of CELL in a formula counts
        // sheets from 1: CELL(1,1,2) below reads A1 of the sheet inserted here.
        Doc.InsertSheets(1, 1);
        // In Put's text a bar starts the next column and a semicolon the next row, so
        // =CELL(1,1,2)+1 lands in A2 and gives 41 + 1 = 42. The failing =1/0 and the unreadable
        // =坏( are there because such entries have to survive a save too.
        Put("A1", "工资|=C1 * 3|=1/3|=1/0|=坏(;=CELL(1,1,2)+1");
        Put("A1", "41", 1);
        // An address is column, row, sheet, with A1 at {1, 1, 0}. Column 0 and row 0 lie in front
        // of A1 and can hold content as well.
        Doc.SetValue({0, 0, 0}, QString("角"));
        Doc.EditExtras({0, 2, 0}, [&](CellExtras& extras) {
            extras = {"注", "mailto:a@b.c", "", CellPicture{Doc.AddPicture("png"), PictureFit::Stretch, 1, 2},
                      CellBarcode{BarcodeKind::QrCode, "码", false}};
        });
        CellStyle style{1,
                        TextLayout::Wrap,
                        NumberKind::Currency,
                        3,
                        ZeroDisplay::Hidden,
                        DigitGrouping::Thousands,
                        NegativeStyle::Parentheses,
                        CurrencySymbol::Euro,
                        DateStyle::Chinese,
                        Doc.ColorIndex(qRgb(1, 2, 3)),
                        1,
                        Doc.FontIndex("黑体"),
                        FontBits::Bold,
                        10.5F,
                        CellType::ReadOnly,
                        {1, 2, 3, 4, 5}};
        style.Border(BorderSide::Backslash) = {LineStyle::HeavyDot, 1};
        Doc.SetStyle(At("G9"), style);
        Doc.Merge(0, Area("A5:B6"));
        Doc.SetLineSize(0, Lines::Cols, 2, 0);
        Doc.SetPageBreak(0, Lines::Rows, 4, true);
        Doc.SetFrozen(0, Lines::Cols, {1, 2});
        Doc.AddOutline(0, Lines::Rows, {2, 3});
        Doc.SetOutlineCollapsed(0, Lines::Rows, {2, 3}, true);
        Doc.SetCharts(0, {{ChartKind::Pie, "图", Area("A1:B2"), Lines::Rows, false, {3, 4}, 5, 6, 70, 80}});
        Doc.SetViewOptions(0, {1.5, false, false, false, false, false, false});
        Doc.SetPrintSettings(0, {PaperKind::Custom,
                                 1,
                                 2,
                                 PageOrientation::Landscape,
                                 0.8,
                                 PageFit::Page,
                                 3,
                                 4,
                                 5,
                                 6,
                                 7,
                                 8,
                                 true,
                                 true,
                                 {"a", "b", "c"},
                                 {"d", "e", "f"},
                                 "题",
                                 {1, 2},
                                 {3, 4},
                                 {5, 6},
                                 {7, 8},
                                 Area("A1:H9"),
                                 true,
                                 true,
                                 true,
                                 false,
                                 PageOrder::AcrossThenDown,
                                 9,
                                 10});
        Doc.SetName({"区", 1, Area("A1:A2")});
        Doc.SetProperties({{"作者", "王"}});
        Doc.SetShowPageBreaks(true);
        // An index other than 0, so that a reader which lost the value and fell back to 0 would be
        // noticed.
        Doc.SetActiveSheet(1);
    }

    // Members are initialised in the order of declaration, and Path asks Folder for its place, so
    // Folder has to stay first.
    TempProgramFolder Folder;
    QString Path = Folder.Path("报表.cel");
};

TEST_F(BookFile, KeepsEverything)
{
    Doc.Save(Path);
    EXPECT_FALSE(Doc.IsModified());
    // The book has no password, and one that is given anyway must not stop it from loading.
    const Workbook saved = Doc.Book(), read = LoadBookFile(Path, "any password");

    const auto settings = [](const Workbook& b) {
        // std::tie returns a tuple of references, so the comparison copies nothing but is valid
        // just as long as both workbooks live. A new field of Workbook goes unchecked until it is
        // listed here.
        return std::tie(b.Pictures, b.Names, b.Properties, b.Password, b.ActiveSheet, b.ShowPageBreaks);
    };
    const auto layout = [](const Sheet& s) {
        return std::tie(s.Label, s.Cols, s.Rows, s.Merges, s.Charts, s.View, s.Print);
    };
    EXPECT_TRUE(settings(read) == settings(saved));
    EXPECT_TRUE(std::ranges::equal(read.Sheets, saved.Sheets, {}, layout, layout));
    // Cells are left out of the tuples above so that a mismatch is reported by cell name instead
    // of as one bare failure.
    read.Sheets[0].Cells.ForEachDifference(saved.Sheets[0].Cells,
                                           [](CellPos pos) { ADD_FAILURE() << CellName(pos).toStdString(); });
    // A style holds indexes into the book's colour and font tables. Equal indexes prove little
    // unless the tables came back too, hence the two lookups that follow.
    const CellStyle& style = read.StyleAt(At("G9"));
    EXPECT_EQ(style, saved.StyleAt(At("G9")));
    EXPECT_EQ(read.Colors.At(style.TextColor), qRgb(1, 2, 3));
    EXPECT_EQ(read.Fonts.At(style.FontIndex), "黑体");

    Doc.Open(Path, {});
    // Changing A1 on the second sheet must reach A2 on the first, 1 + 1 = 2, which shows that
    // formulas are live again after opening and not just stored results.
    Put("A1", "1", 1);
    EXPECT_EQ(Values("A2"), "2");
}

TEST_F(BookFile, APasswordIsNeededAndKept)
{
    Doc.SetPassword("口令");
    Doc.Save(Path);
    Document other;
    other.Open(Path, "口令");
    // Passing the book through Load before the second save checks that the password travels with
    // the workbook and not with the act of opening.
    other.Load(other.Book());
    other.Save(Path);
    EXPECT_THAT(ErrorOf([&] { LoadBookFile(Path, ""); }), HasText("密码"));
    EXPECT_EQ(LoadBookFile(Path, "口令").DisplayText(At("A1")), "工资");

    QByteArray altered = ReadFileBytes(Path);
    EXPECT_NE(altered, EncodeBook(other.Book())); // a fresh salt and nonce each time
    // One bit in the middle of the encrypted bytes is enough: decoding must throw even with the
    // right password.
    altered[altered.size() / 2] ^= 1;
    EXPECT_THROW(DecodeBook(altered, "口令"), Error);
}

TEST_F(BookFile, NoDamageGoesUnnoticed)
{
    const QByteArray whole = EncodeBook(Doc.Book());
    EXPECT_THROW(DecodeBook(whole + 'x', {}), Error);
    // The prefixes run from no bytes at all to one byte short of the whole.
    for (qsizetype at = 0; at < whole.size(); ++at) {
        EXPECT_THROW(DecodeBook(whole.first(at), {}), Error) << at;
        QByteArray flipped = whole;
        // If decoding refuses the flipped bytes, the error ends the lambda below before its
        // comparison. If it accepts them, encoding the result must give exactly the bytes of
        // whole, which also requires that a book without a password encodes the same way twice.
        flipped[at] ^= 1;
        // Another encoding of the very same content is no damage.
        ErrorOf([&] { EXPECT_EQ(EncodeBook(DecodeBook(flipped, {})), whole) << at; });
    }
}

TEST_F(BookFile, ABookThatContradictsItselfIsRefused)
{
    const std::function<void(Workbook&)> faults[] = {
        [](Workbook& book) { book.Sheets.clear(); },
        [](Workbook& book) { book.Sheets[1].Rows.Count = 1; },
        [](Workbook& book) { book.Sheets[0].Cols.Count = MaxColCount + 1; },
        [](Workbook& book) { book.Sheets[0].Cols.Sizes[1] = -5; },
        [](Workbook& book) {
            book.Sheets[0].Merges.append({1, 1, 999, 1});
        },
        [](Workbook& book) {
            book.Sheets[0].Cells.SetStyle({1, 1}, 99);
        },
        [](Workbook& book) { book.Sheets[0].View.Zoom = 0; },
        [](Workbook& book) { book.Names[0].Sheet = 2; },
    };
    for (const auto& fault : faults) {
        // A fresh copy in each round keeps one fault from hiding behind another.
        Workbook book = Doc.Book();
        fault(book);
        // The reference points into the array, so subtracting its start gives the index of the
        // failing entry.
        EXPECT_THROW(BookFromCbor(BookToCbor(book)), Error) << &fault - faults;
    }
}

TEST_F(BookFile, AFailedOpenOrSaveLeavesTheDocumentAsItWas)
{
    EXPECT_THROW(Doc.Open(Folder.WriteText("bad.cel", "not a book at all"), {}), Error);
    // bad.cel, written one line above, is a file, so nothing can be created inside it and the save
    // has to fail.
    EXPECT_THROW(Doc.Save(Folder.Path("bad.cel/inside.cel")), Error);
    // FileName must still be empty: joined to the value of A1 it adds nothing, and a name taken
    // over from either failed call would show.
    EXPECT_EQ(Values("A1") + Doc.FileName(), "工资");
    EXPECT_TRUE(Doc.IsModified());
}

TEST_F(BookFile, ASheetSavedAloneKeepsItsFiguresAndNothingOfTheOthers)
{
    // CELL takes column, row, sheet: B1 reads A2 of the first sheet, which is 42, and C1 reads A1
    // of its own sheet.
    Put("B1", "=CELL(1,2,1)|=CELL(1,1,2)", 1);
    Doc.SaveSheet(1, Path);
    EXPECT_EQ(Doc.Book().SheetCount(), 2);
    Doc.Open(Path, {});
    Doc.RecalcAll();
    EXPECT_EQ(Doc.Book().SheetCount(), 1);
    // Saved alone, the link to the other sheet has become its figure, 42, while the link to the
    // sheet itself is renumbered from sheet 2 to sheet 1. Recalculating first shows that 42 does
    // not depend on the sheet left behind.
    EXPECT_EQ(Entries("A1:C1"), "41|42|=CELL(1,1,1)");
    // The picture belongs to the first sheet, so its bytes must not travel along. QList::value
    // gives an empty entry if the slot is missing, so either form passes.
    EXPECT_EQ(Doc.Book().Pictures.value(0), "");
}

} // namespace
} // namespace zorvik
