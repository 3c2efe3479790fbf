/*
 * Checks how a sheet is divided into pages and what reaches the PDF, the printer and the preview.
 * The division is tested on the bands that Paginate returns, without drawing anything; output is
 * tested by reading back the text of a PDF. Printer and preview dialogs are answered by User,
 * whose answers must be queued before the call that opens them.
 */
#include "report_form.h"

#include "spreadsheet/dialogs/output_commands.h"
#include "spreadsheet/io/pagination.h"
#include "spreadsheet/view/printing.h"
#include "support/outside_readers.h"

#include <QAction>
#include <QDialog>
#include <QLabel>

namespace zorvik {
namespace {

// An upright A4 page with the default margins takes 680 by 971 pixels: 44 default rows.
class Printing : public ReportForm {
protected:
    // Paginates anew on each call, so a setting changed between two expectations takes effect.
    Pagination Pages() const { return Paginate(Doc.Book(), 0); }

    // Writes one page per word, with its spans joined by commas: "1-2,44-84" is a page that
    // repeats rows 1 and 2 above rows 44 to 84.
    static QString Shown(const QList<PageBand>& bands)
    {
        QStringList pages;
        for (const PageBand& band : bands) {
            QStringList spans;
            for (const Span span : band.Shown)
                spans << QString("%1-%2").arg(span.First).arg(span.Last);
            pages << spans.join(',');
        }
        return pages.join(' ');
    }

    const QString Pdf = Folder.Path("页.pdf");
};

TEST_F(Printing, RowsAreDividedByTheSettings)
{
    FillTo(100);
    // Row 1 is 40 pixels high and the others 22, so page one holds 40 + 42 * 22 = 964 of 971
    // pixels, which is 43 rows. Repeated rows 1 and 2 take 62, leaving room for 41 more, 44 to 84.
    // Titles of 60 rows would not fit on a page and are ignored. In the last case row 0 is the
    // column header, and the area's end of 500 is cut to the last row, 100.
    const std::pair<PrintSettings, QString> cases[] = {
        {{}, "1-43 44-87 88-100"},
        {{.Orientation = PageOrientation::Landscape}, "1-28 29-57 58-86 87-100"},
        {{.Scale = 0.5}, "1-87 88-100"},
        {{.Fit = PageFit::Page}, "1-100"},
        {{.TopRows = {1, 2}}, "1-43 1-2,44-84 1-2,85-100"},
        {{.BottomRows = {99, 100}}, "1-41,99-100 42-83,99-100 84-100"},
        {{.TopRows = {1, 60}}, "1-43 44-87 88-100"},
        {{.TopRows = {2, 2}, .Area = {1, 50, 2, 500}, .ColHeaders = true}, "0-0,2-2,50-91 0-0,2-2,92-100"},
    };
    for (const auto& [settings, expected] : cases) {
        Doc.SetPrintSettings(0, settings);
        EXPECT_EQ(Shown(Pages().RowBands), expected);
    }
}

TEST_F(Printing, BreaksAreHonouredAndMergedBlocksKeptWhole)
{
    FillTo(100);
    // Rows 42 to 45 straddle the natural break after row 43, so the whole block moves to the next
    // page.
    Doc.Merge(0, {2, 42, 2, 45});
    Doc.SetPageBreak(0, Lines::Rows, 60, true);
    Doc.SetPageBreak(0, Lines::Cols, 3, true);
    EXPECT_EQ(Shown(Pages().RowBands), "1-41 42-59 60-100");
    // By default the second page is the next one down; with AcrossThenDown it is the one to the
    // right, starting at the break before column 3.
    EXPECT_EQ(Pages().PageAt(1).Rows.Own.First, 42);
    EditPrint([](PrintSettings& print) { print.Order = PageOrder::AcrossThenDown; });
    EXPECT_EQ(Pages().PageAt(1).Cols.Own.First, 3);
}

TEST_F(Printing, NothingIsCutOffThePage)
{
    // The text spills over columns 4 and 5, which hold no values but must still be printed.
    Put(3, 5, "这一句说明比它所在的单元格要长");
    EXPECT_EQ(Shown(Pages().ColBands), "1-5");
    Doc.SetCharts(0, {Chart{.Anchor = {2, 6}}});
    EXPECT_EQ(Shown(Pages().ColBands) + ' ' + Shown(Pages().RowBands), "1-7 1-17");
    // 1360 pixels is twice the page width of 680, and one column can't be split, so the scale
    // halves.
    Doc.SetLineSize(0, Lines::Cols, 2, 1360);
    EXPECT_NEAR(Pages().Scale, 0.5, 0.001);
}

TEST_F(Printing, PdfHasEveryRowOnceWithTitlesAndPageNumbers)
{
    FillTo(100);
    EditPrint([](PrintSettings& print) {
        print.TopRows = {1, 2};
        // &A is the sheet label and && a literal ampersand, giving 工资表&.
        print.Header.Right = "&A&&";
        print.Footer.Center = "第&P页共&N页";
    });
    ExportPdf(Doc.Book(), 0, Pdf);
    // Spaces are removed so that the gaps between cells in the extracted text don't matter.
    const QStringList pages = PdfPages(Pdf).replaceInStrings(" ", "");
    ASSERT_EQ(pages.size(), 3);
    EXPECT_THAT(pages[0], HasText("机关121,234.50学校302,469.00"));
    EXPECT_THAT(pages[1], HasText("工资表&职工工资统计表单位人数工资单位44号"));
    EXPECT_THAT(pages[2], HasText("单位100号第3页共3页"));
    // The text before the number keeps 单位5号 from matching inside 单位15号, so a count of 1 means
    // neither lost nor repeated.
    for (int row = 5; row <= 100; ++row)
        EXPECT_EQ(pages.join("").count(QString("单位%1号").arg(row)), 1) << row;
}

TEST_F(Printing, ThePrinterGetsThePaperAndTheBlockAskedFor)
{
    EditPrint([](PrintSettings& print) {
        print.Paper = PaperKind::A3;
        print.Orientation = PageOrientation::Landscape;
    });
    User.ExpectPrint(Pdf);
    EXPECT_TRUE(PrintSheetBlock(Doc.Book(), 0, {1, 3, 2, 3}));
    EXPECT_EQ(PdfPages(Pdf), QStringList{"机关 12"});
    // A3 on its side, in points.
    EXPECT_THAT(OutputOf("pdfinfo", {Pdf}), HasText("1191 x 842"));

    User.ExpectPrint(std::nullopt);
    EXPECT_FALSE(PrintSheet(Doc.Book(), 0, true));
    User.ExpectPrint(Folder.Path("没有/页.pdf"));
    EXPECT_THAT(ErrorOf([&] { PrintSheet(Doc.Book(), 0, false); }), HasText("打印失败"));
    // For an empty book the last argument decides: true raises an error, false counts as success.
    // Neither call has a printer answer queued.
    EXPECT_THAT(ErrorOf([] { PrintSheet({}, 0, true); }), HasText("没有可打印的内容"));
    EXPECT_TRUE(PrintSheet({}, 0, false));
}

TEST_F(Printing, ThePreviewTurnsPagesAndPrints)
{
    FillTo(100);
    User.ExpectModal<QDialog>([](QDialog& preview) {
        preview.findChild<QAction*>("go-last")->trigger();
        EXPECT_FALSE(preview.findChild<QAction*>("go-next")->isEnabled());
        preview.findChild<QAction*>("go-previous")->trigger();
        EXPECT_EQ(preview.findChild<QLabel*>("Position")->text(), "第 2 页，共 3 页");
        // Grabbing the widget makes it paint, so the page drawing runs too.
        preview.grab();
        preview.findChild<QAction*>("document-print")->trigger();
    });
    User.ExpectPrint(Pdf);
    RunPrintPreview(nullptr, Doc.Book(), 0);
    EXPECT_EQ(PdfPages(Pdf).size(), 3);
}

} // namespace
} // namespace zorvik
