/*
 * Checks what leaves the main window: print-outs, exported and saved books, reports, opened
 * documents and calls into a plug-in. Printing is sent to a file in the sample installation and
 * read back as text, exports are read by an outside program, and documents the window would open
 * are recorded in Prompts.Opened in order. Dialogs and print targets are queued before the command
 * that needs them.
 */
#include "main_window_fixture.h"

#include "platform/paths.h"
#include "platform/text_file.h"
#include "reports/output/sql_report.h"
#include "reports/output/sum_report.h"
#include "sample/sample.h"
#include "spreadsheet/view/cell5.h"
#include "support/outside_readers.h"
#include "workbench/core/report_sets.h"
#include "workbench/windows/form_about.h"
#include "workbench/windows/form_fengmian.h"
#include "workbench/windows/form_unit_list.h"
#include "workbench/windows/unit_system_form.h"

#include <QDir>
#include <QMenu>

namespace zorvik {
namespace {

class MainOutput : public MainWindowTest {
protected:
    QString Printed(const QString& name = "1.pdf") const
    {
        // Pages are joined by a form feed, so a text without one is a single page. Blanks are
        // removed, which is why expected texts run figures together.
        return PdfPages(Installation.Path(name)).join('\f').remove(' ');
    }

    // The user prints what the window shows.
    template <typename Window>
    void ExpectPrintFrom(const QString& caption)
    {
        // The caption is captured by value because the handler runs later, when this function has
        // returned. N4 prints from inside the dialog, so the print target must be queued before
        // the test runs its command.
        Prompts.ExpectModal<Window>([caption](Window& window) {
            EXPECT_EQ(window.windowTitle(), caption);
            window.template findChild<QAction*>("N4")->trigger();
        });
        Prompts.ExpectPrint(Installation.Path("1.pdf"));
    }

    // Hidden items do not fire.
    void RunHidden(const QString& command)
    {
        // A failed ASSERT leaves only this helper, not the test. The command stays visible
        // afterwards.
        ASSERT_FALSE(Form->Command(command).isVisible());
        Form->Command(command).setVisible(true);
        Run(command);
    }
};

TEST_F(MainOutput, ThePageIsSetUpPreviewedPrintedExportedAndSaved)
{
    ClickUnit(Sample::School);
    for (const auto& [command, caption] : {std::pair{"N14", "页面设置"}, {"N10", "打印预览 - 人员"}}) {
        Prompts.ExpectModal<QDialog>(
            [caption = caption](QDialog& dialog) { EXPECT_EQ(dialog.windowTitle(), caption); });
        Run(command);
    }
    Prompts.ExpectPrint(Installation.Path("1.pdf"));
    Run("N9");
    EXPECT_THAT(Printed(), HasText("市第一中学"));
    EXPECT_THAT(Printed(), HasText("总计01" + Text(1, "C7") + Text(1, "D7")));

    Prompts.ExpectModal<QDialog>([](QDialog& dialog) { dialog.accept(); });
    Prompts.ExpectFile(Installation.Path("1.xls"));
    Prompts.ExpectMessage("已导出");
    Run("ToolbarButton9711");
    // The outside reader counts from 0, so (6, 2) is C7, and it returns figures as floats, hence
    // the ".0".
    EXPECT_EQ(FromExcel(Installation.Path("1.xls"), "sheet.name, sheet.cell_value(6, 2)"),
              "('人员', " + Text(1, "C7") + ".0)");

    // Makes the sheet modified: saving a copy elsewhere must not count as saving, so the flag has
    // to survive N65.
    Type(1, "F9", "3");
    Prompts.ExpectFile(Installation.Path("1.cel"));
    RunHidden("N65");
    EXPECT_TRUE(Form->Sheet().GetModified());
    TCell5Control copy;
    OpenCellFile(*copy.Sheet, Installation.Path("1.cel"));
    EXPECT_EQ(copy.Sheet->GetCellText(3, 7, 1), Text(1, "C7"));
}

TEST_F(MainOutput, PrintingAllPagesAsksFirstAndLeavesOutTheParameters)
{
    // No print target is queued for this round, as the answer No must stop everything.
    Prompts.ExpectMessage("将要打印所有报表，是否继续？", Answer::No);
    Run("N13");

    const QStringList titles{"从业人员情况表", "工资总额情况表", "人员增减变动表", "离退休人员及费用表"};
    Prompts.ExpectMessage("将要打印所有报表，是否继续？", Answer::Yes);
    // One job is expected for each page, in page order, and none for the parameter sheet. Each job
    // goes to a file named after its title, which must come out as one page.
    for (const QString& title : titles)
        Prompts.ExpectPrint(Installation.Path(title));
    Run("N13");
    for (const QString& title : titles)
        EXPECT_TRUE(Printed(title).startsWith(title) && !Printed(title).contains('\f')) << title.toStdString();
    EXPECT_EQ(Form->Sheet().GetCurrentSheet(), 1);
    EXPECT_FALSE(Form->Sheet().GetModified());
}

TEST_F(MainOutput, TheCoverShowsTheYearAndAMissingOneIsReported)
{
    ExpectPrintFrom<TFormFengMian>("打印封面");
    Run("N45");
    EXPECT_THAT(Printed(), HasText("2026年度"));

    // Without its book the cover reports the file by name instead of opening a window.
    QFile::remove(ReportSetFile(Sample::WageSet, "Cover.cel"));
    Prompts.ExpectMessage("Cover.cel");
    Run("N45");
}

TEST_F(MainOutput, TheCoverWindowKeepsItsSizeButShowsEachBookAfresh)
{
    // The cover and the feedback form use the same window type. The size set here must carry over
    // to the next opening, the contents must not.
    Prompts.ExpectModal<TFormFengMian>([](TFormFengMian& window) { window.resize(640, 480); });
    Run("N45");
    Prompts.ExpectModal<TFormFengMian>([](TFormFengMian& window) {
        EXPECT_EQ(window.size(), QSize(640, 480));
        // The year goes where the set's cover has it.
        const TSheetBase& sheet = *window.Cell1->Sheet;
        // Three values in one: the title "发送反馈意见", cell B1 "使用意见反馈表" and cell C5 "2026".
        EXPECT_EQ(window.windowTitle() + sheet.GetCellText(2, 1, 0) + sheet.GetCellText(3, 5, 0),
                  "发送反馈意见使用意见反馈表2026");
    });
    Run("N52");
}

TEST_F(MainOutput, BothKindsOfReportComeFromTheDatabase)
{
    ExpectPrintFrom<TfrmSumReportOut>("汇总报表");
    Run("SumMenu");
    // Read as the total line, its number 01, then 1176 and 492.
    EXPECT_THAT(Printed(), HasText("总计011176492"));

    ClickUnit(Sample::District);
    const QList<QAction*> reports = Form->Menu("NReport").actions();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0]->text(), "单位填报情况");
    EXPECT_TRUE(Form->Menu("NReport").menuAction()->isVisible());
    Prompts.ExpectModal<TFrmReport>([](TFrmReport& report) {
        const Workbook& book = report.Cell51->Doc().Book();
        EXPECT_EQ(book.UsedBlock(0), (Block{1, 1, 7, 4}));
        // Cells are given as column, row and page, so these are B4 and F4: a unit of the chosen
        // district and the year.
        EXPECT_EQ(book.DisplayText({2, 4, 0}) + book.DisplayText({6, 4, 0}), "松浦区图书馆2026");
    });
    reports[0]->trigger();
}

TEST_F(MainOutput, TheRosterPrintsEveryUnitFromItsConfiguredCell)
{
    // The roster is reached through the maintenance window, so one N36 opens two windows, one from
    // within the other.
    Prompts.ExpectModal<TFormUnitSystem>([](TFormUnitSystem& maintenance) { maintenance.Button6Click(); });
    ExpectPrintFrom<TFormUnitList>("打印单位名册");
    Run("N36");
    const QString printed = Printed();
    EXPECT_THAT(printed,
                HasText("行业分类100青岚市周明远林晓青岚市府前路1号0001005550100tj@qinglan.example机关公共管理101"));
    // One mail address for each of the 12 units of the sample.
    EXPECT_EQ(printed.count('@'), 12);
}

TEST_F(MainOutput, TheHiddenDocumentMenuFollowsTheReportSet)
{
    AddSampleWordTemplates(Installation.Path());
    // The window was built before the templates existed, so it is started anew to pick them up.
    Start();
    const QMenu& menu = Form->Menu("menuDoc");
    EXPECT_FALSE(menu.menuAction()->isVisible());
    ASSERT_EQ(menu.actions().size(), 1);
    menu.menuAction()->setVisible(true);
    menu.actions()[0]->trigger();
    ASSERT_EQ(FileNameOf(Prompts.Opened.value(0)), "报送说明.doc");
    // The document was opened from a folder of its own, which the test has to clear away.
    QDir(FolderOf(Prompts.Opened[0])).removeRecursively();

    // The second set has no templates. The menu object stays the same and is emptied, so the
    // reference remains valid.
    Form->NStatDirClick(Sample::MeritSet);
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(MainOutput, TheSiblingExportsNeedTheirLibraryAndSetting)
{
    // Starts a new window for each setting. The command needs both the library and Show=1: the
    // first call lacks the library, the second has Show=0, and in the third the blanks around the
    // 1 are ignored.
    const auto enabledWith = [&](const QString& show) {
        Installation.WriteText("system/NARVTran/TranConfig.ini", "[SystemConfig]\nShow=" + show);
        Start();
        return Form->Command("NTranToStat").isEnabled();
    };
    EXPECT_FALSE(enabledWith("1"));
    Installation.InstallPlugin("sibling_export", "LibTAXE.dll");
    EXPECT_FALSE(enabledWith("0"));
    EXPECT_TRUE(enabledWith(" 1 "));

    const QString log = Installation.Path("calls.txt");
    qputenv("ZORVIK_PLUGIN_LOG", log.toLocal8Bit());
    Run("NTranToStat");
    RunHidden("NTranToRC");
    QFile::remove(Installation.Path("LibTAXE.dll"));
    Run("NTranToStat");
    const auto sheet = reinterpret_cast<quintptr>(Form->Cell->Sheet.get());
    // The plug-in gets the window handle and the address of the sheet object as numbers. There are
    // two lines for three runs, since the last finds the library gone and does nothing.
    EXPECT_EQ(ReadTextFile(log), QString("FERUS %1 %2\nWUZ %1 %2\n").arg(Form->winId()).arg(sheet));
}

TEST_F(MainOutput, TheHelpMenuOpensTheGuideTheFeedbackFormAndTheAboutBox)
{
    Run("N66");
    Run("N46");
    // N66 and N46 fill places 0 and 1 of Opened, so the two runs of the help command below fill 2
    // and 3.
    ASSERT_EQ(Prompts.Opened.size(), 2);
    EXPECT_THAT(ReadTextFile(Prompts.Opened[1]), HasText("Zorvik 使用说明"));
    // F1 opens the compiled help where the installation has it, in whatever letter case, and the guide elsewhere.
    Run("MenuItemZERAdovverHelp1");
    Installation.WriteText("qelmor.chm", "help");
    Run("MenuItemZERAdovverHelp1");
    ASSERT_EQ(Prompts.Opened.size(), 4);
    EXPECT_EQ(FileNameOf(Prompts.Opened[2]) + ' ' + FileNameOf(Prompts.Opened[3]), "使用说明.html qelmor.chm");

    Prompts.ExpectModal<TFormFengMian>([](TFormFengMian& window) {
        EXPECT_EQ(window.windowTitle() + window.Cell1->Sheet->GetCellText(2, 1, 0), "发送反馈意见使用意见反馈表");
        // Sending stores the filled form as a book and then opens a mail file, the last entry in
        // Opened.
        window.SendFeedback();
    });
    Run("N52");
    EXPECT_TRUE(FileExists(ProgramPath("反馈.cel")));
    EXPECT_EQ(FileNameOf(Prompts.Opened.last()), "反馈邮件.eml");

    // A blank setting counts as none and gives the built-in title.
    for (const auto& [setting, caption] :
         {std::pair<QString, QString>{" ", "关于Zorvik"}, {"关于本系统", "关于本系统"}}) {
        Installation.WriteText("System/NARVTran/TranConfig.ini", "[SystemConfig]\n关于标题=" + setting);
        Prompts.ExpectModal<TFormAbout>(
            [caption = caption](TFormAbout& about) { EXPECT_EQ(about.windowTitle(), caption); });
        Run("MenuItemZERAdovAbout1");
    }
    // A missing picture is reported, but the box is still built with its title.
    QFile::remove(ProgramPath("qelmorav.jpg"));
    Prompts.ExpectMessage("qelmorav.jpg");
    EXPECT_EQ(TFormAbout().windowTitle(), "关于Zorvik");
}

} // namespace
} // namespace zorvik
