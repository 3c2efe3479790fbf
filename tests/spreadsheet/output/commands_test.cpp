/*
 * Drives the page setup, export, link, picture, barcode and chart commands through their real
 * dialogs and checks the document, the written files and the printed pages. A test first lines up
 * what the user will do with ExpectDialog, ExpectFile or ExpectMessage, in the order the windows
 * appear, and then calls the command. The commands return true when the user confirmed and the
 * work was done. Tests on printing export a PDF and read its text back.
 */
#include "report_form.h"

#include "platform/text_file.h"
#include "spreadsheet/dialogs/insert_commands.h"
#include "spreadsheet/dialogs/output_commands.h"
#include "spreadsheet/model/chart_data.h"
#include "spreadsheet/model/hyperlink.h"
#include "spreadsheet/view/barcode_painter.h"
#include "spreadsheet/view/printing.h"
#include "support/outside_readers.h"

#include <QDialog>
#include <QMetaProperty>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace zorvik {
namespace {

class OutputCommands : public ReportForm {
protected:
    using Entries = QList<std::pair<QString, QVariant>>;

    // The user fills in fields by name and confirms.
    void ExpectDialog(const Entries& entries)
    {
        // The entries are captured by value because the handler runs later, when the command opens
        // its dialog.
        User.ExpectModal<QDialog>([entries](QDialog& dialog) {
            for (const auto& [name, value] : entries) {
                auto* field = dialog.findChild<QWidget*>(name);
                ASSERT_TRUE(field) << name.toStdString();
                // The user property is the one that holds a widget's input, such as the text of a
                // line edit or the value of a spin box, so one call serves different kinds of
                // field.
                field->setProperty(field->metaObject()->userProperty().name(), value);
            }
            // Rendering the dialog makes its painting code run as well, which accept alone would
            // not ensure.
            dialog.grab();
            dialog.accept();
        });
    }

    const CellExtras& Extras() const { return Doc.CellAt(Free).Extras(); }
    const Sheet& Page() const { return Doc.Book().SheetAt(0); }

    QStringList Printed()
    {
        ExportPdf(Doc.Book(), 0, Folder.Path("页.pdf"));
        return PdfPages(Folder.Path("页.pdf"));
    }

    // Column 2, row 6, that is B6: a blank cell of the first sheet.
    const CellAddress Free{2, 6, 0};
};

TEST_F(OutputCommands, PageSetupIsOneUndoStepAndRefusesNonsense)
{
    // Ranges may be typed loosely: small letters, a full-width colon, or a single column, which
    // becomes the span {2, 2}. The margin of 12.5 is stored in tenths, as 125.
    ExpectDialog({{"Orientation", "横向"},
                  {"MarginLeft", 12.5},
                  {"FooterCenter", "&P"},
                  {"Area", "a1：c4"},
                  {"TopRows", "1:2"},
                  {"LeftCols", "b"},
                  {"GridLines", true}});
    EXPECT_TRUE(RunPageSetup(nullptr, Doc, 0));
    const PrintSettings expected{.Orientation = PageOrientation::Landscape,
                                 .MarginLeft = 125,
                                 .Footer = {.Center = "&P"},
                                 .TopRows = {1, 2},
                                 .LeftCols = {2, 2},
                                 .Area = {1, 1, 3, 4},
                                 .GridLines = true};
    EXPECT_EQ(Page().Print, expected);

    const std::tuple<QString, QVariant, QString> refused[] = {{"TopRows", "A:B", "顶端标题行"},
                                                              {"LeftCols", "1", "左端标题列"},
                                                              {"BottomRows", "5000", "底端重复行"},
                                                              {"Area", "表", "打印区域"},
                                                              {"MarginTop", 200, "页边距过大"}};
    for (const auto& [name, value, message] : refused) {
        ExpectDialog({{name, value}});
        User.ExpectMessage(message);
        EXPECT_FALSE(RunPageSetup(nullptr, Doc, 0));
    }
    EXPECT_EQ(Page().Print, expected);
    // A single undo returns to the defaults, so the accepted settings were one step and the
    // refused ones left none behind.
    Doc.Undo();
    EXPECT_EQ(Page().Print, PrintSettings{});
}

TEST_F(OutputCommands, ExportDialogsWriteWhatWasChosenAndTellTheOutcome)
{
    Doc.InsertSheets(1, 1);
    const QString file = Folder.Path("表.xls");
    // With nothing filled in, the export covers the current sheet; choosing 所有表页 adds the second
    // one.
    for (const auto& [entries, sheets] : {std::pair<Entries, QString>{{}, "1"}, {{{"Scope", "所有表页"}}, "2"}}) {
        ExpectDialog(entries);
        User.ExpectFile(file);
        User.ExpectMessage("已导出");
        EXPECT_TRUE(RunExcelExport(nullptr, Doc.Book(), 0));
        EXPECT_EQ(FromExcel(file, "book.nsheets"), sheets);
    }
    ExpectDialog({{"Separator", "分号"}});
    User.ExpectFile(file);
    User.ExpectMessage("已导出");
    EXPECT_TRUE(RunTextExport(nullptr, Doc.Book(), 0));
    // The comma in 1,234.50 needs no quotes once the semicolon separates the fields.
    EXPECT_THAT(ReadTextFile(file), HasText("机关;12;1,234.50"));

    ExpectDialog({});
    // The folder 没有 does not exist, so writing fails, and the message has to name the file.
    User.ExpectFile(Folder.Path("没有/表.xls"));
    User.ExpectMessage("没有/表.xls");
    EXPECT_FALSE(RunExcelExport(nullptr, Doc.Book(), 0));
}

TEST_F(OutputCommands, LinksLeadOnlyToAddressesAndPlacesInTheBook)
{
    ExpectDialog({{"Target", "clerk@example.org"}});
    EXPECT_TRUE(RunInsertHyperlink(nullptr, Doc, Free));
    EXPECT_EQ(Doc.Book().DisplayText(Free), "clerk@example.org");
    // A mail address is handed to the system, so there is no cell to go to and the result is
    // empty.
    EXPECT_FALSE(FollowHyperlink(Doc.Book(), Free));
    Doc.Undo();
    EXPECT_TRUE(Doc.CellAt(Free).IsBlank());

    const CellAddress total{3, 4, 0};
    ExpectDialog({{"Target", "工资表!b3"}});
    EXPECT_TRUE(RunInsertHyperlink(nullptr, Doc, total));
    EXPECT_EQ(FollowHyperlink(Doc.Book(), total), (CellAddress{2, 3, 0}));
    // Adding a link must not replace an entry that is already in the cell.
    EXPECT_TRUE(Doc.CellAt(total).HasFormula());

    for (const QString target : {"/bin/sh", "file:///etc/passwd", "javascript:x", "#别页!A1", "#A9999"}) {
        ExpectDialog({{"Target", target}});
        User.ExpectMessage("请输入网址");
        EXPECT_FALSE(RunInsertHyperlink(nullptr, Doc, Free));
        // Writing the target past the dialog shows that following a link checks it again and does
        // not rely on what the dialog let through.
        Doc.EditExtras(Free, [&](CellExtras& extras) { extras.Hyperlink = target; });
        EXPECT_THROW(FollowHyperlink(Doc.Book(), Free), Error);
    }
    // The mail address was opened, and none of the refused targets.
    EXPECT_EQ(User.Opened, QStringList{"mailto:clerk@example.org"});
}

TEST_F(OutputCommands, APictureIsInsertedRemovedAndKeptOutOfReadOnlyCells)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(Folder.Path("章.png")));
    // The name ends in .png but the content is text, so the content has to decide.
    User.ExpectFile(Folder.WriteText("假.png", "text"));
    EXPECT_THAT(ErrorOf([&] { RunInsertPicture(nullptr, Doc, Free); }), HasText("不是可以识别的图片"));

    User.ExpectFile(Folder.Path("章.png"));
    ExpectDialog({{"Fit", "拉伸填满单元格"}});
    EXPECT_TRUE(RunInsertPicture(nullptr, Doc, Free));
    // The first picture of the book gets index 0.
    EXPECT_EQ(Extras().Picture, (CellPicture{0, PictureFit::Stretch}));

    User.ExpectModal<QDialog>([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    EXPECT_TRUE(RunInsertPicture(nullptr, Doc, Free));
    ASSERT_TRUE(Extras().Picture) << "Enter confirms; it does not remove";

    User.ExpectModal<QDialog>([](QDialog& dialog) { dialog.findChild<QPushButton*>("Remove")->click(); });
    EXPECT_TRUE(RunInsertPicture(nullptr, Doc, Free));
    EXPECT_FALSE(Extras().Picture);
    // Removing was a step of its own, so one undo brings back the picture and not the state before
    // it was inserted.
    Doc.Undo();
    EXPECT_TRUE(Extras().Picture);

    Doc.EditStyle(Free, [](CellStyle& style) { style.Type = CellType::ReadOnly; });
    // No file choice is lined up here, so the refusal has to come before the user is asked for
    // one.
    EXPECT_THAT(ErrorOf([&] { RunInsertPicture(nullptr, Doc, Free); }), HasText("只读"));
}

TEST_F(OutputCommands, ABarcodeMustSuitItsKindAndGetsRoom)
{
    // The first twelve digits call for the check digit 2: 26 + 3 × 34 = 128, which is 2 short of
    // 130. Ending in 0 is therefore refused, while the twelve digits alone, entered below, get
    // their 2 added.
    ExpectDialog({{"Kind", "EAN-13"}, {"Text", "6901234567890"}});
    User.ExpectMessage("校验位");
    EXPECT_FALSE(RunInsertBarcode(nullptr, Doc, Free));
    EXPECT_FALSE(CanEncodeBarcode({BarcodeKind::Code128, "汉字"}));
    EXPECT_TRUE(CanEncodeBarcode({BarcodeKind::QrCode, "汉字"}));

    ExpectDialog({{"Kind", "EAN-13"}, {"Text", "690123456789"}});
    EXPECT_TRUE(RunInsertBarcode(nullptr, Doc, Free));
    EXPECT_GT(Page().Cols.Size(Free.Col), DefaultColWidth);
    EXPECT_THAT(Printed().join(""), HasText("6901234567892"));
    // One undo must remove the barcode and give the column its old width back, since both belong
    // to the same step.
    Doc.Undo();
    EXPECT_FALSE(Extras().Barcode);
    EXPECT_EQ(Page().Cols.Size(Free.Col), DefaultColWidth);
}

TEST(Barcode, DrawsTheModulesOfItsSymbology)
{
    // Code 128 for "1" with ten quiet modules on either side, one pixel to a module.
    const QString expected = "0000000000"
                             "11010010000"
                             "10011100110"
                             "11001110010"
                             "1100011101011"
                             "0000000000";
    // The image is as wide as the string is long, 66 pixels, which makes one module exactly one
    // pixel.
    QImage image(expected.size(), 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintBarcode(painter, image.rect(), {BarcodeKind::Code128, "1"});
    QString modules;
    // Sampled half-way down the 20 rows, with mid grey as the limit between bar and gap.
    for (int x = 0; x < image.width(); ++x)
        modules += qGray(image.pixel(x, 10)) < 128 ? '1' : '0';
    EXPECT_EQ(modules, expected);
}

TEST_F(OutputCommands, AChartTakesNamesAndFiguresFromItsBlock)
{
    const auto read = [&](const Block& source, Lines series) {
        const ChartData data = ReadChartData(Doc.Book(), 0, {.Source = source, .Series = series});
        QString text = data.Categories.join(',');
        for (const ChartSeries& one : data.Series)
            text += QString(" %1=%2").arg(one.Name).arg(one.Values.last());
        return text;
    };
    // The block reaches to row 100, but the empty rows below the data give no categories.
    EXPECT_EQ(read({1, 2, 3, 100}, Lines::Cols), "机关,学校 人数=30 工资=2469");
    EXPECT_EQ(read({1, 2, 3, 4}, Lines::Rows), "人数,工资 机关=1234.5 学校=2469");
    // Without labels in the block, categories are numbered and the series gets a made-up name.
    EXPECT_EQ(read({2, 3, 2, 4}, Lines::Cols), "1,2 系列1=30");
    // Headings alone hold no figures, so the result is empty.
    EXPECT_EQ(read({1, 1, 3, 2}, Lines::Cols), "");
}

TEST_F(OutputCommands, TheChartWizardAddsChartsThatArePrintedAndUndone)
{
    ExpectDialog({});
    User.ExpectMessage("含有数字");
    EXPECT_FALSE(RunChartWizard(nullptr, Doc, 0, {1, 1, 1, 1}));
    for (const QString kind : {"柱形图", "折线图", "饼图"}) {
        ExpectDialog({{"Kind", kind}, {"Title", "人数" + kind}});
        EXPECT_TRUE(RunChartWizard(nullptr, Doc, 0, {1, 2, 2, 4}));
    }
    const QString printed = Printed().join("");
    // The pie's share comes from the head counts 12 and 30: 30 / 42 = 71.4%.
    for (const char* text : {"人数柱形图", "人数折线图", "人数饼图", "71.4%"})
        EXPECT_THAT(printed, HasText(text));
    Doc.Undo();
    // Each run of the wizard is its own step, so the undo takes away just the third chart.
    EXPECT_EQ(Page().Charts.size(), 2);
}

} // namespace
} // namespace zorvik
