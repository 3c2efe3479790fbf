/*
 * Fills the sheet with statistics from a personnel database, following the notes attached to its
 * cells. Each run asks for a login, then for the pages and, where a note needs one, for a
 * parameter, so a test announces its dialogs in this order before it calls Generate. The results
 * are read back as blocks of cells and, for saved figures, from the report set's tables. One mode
 * fills the book directly, the other a copy in a report window.
 */
#include "main_window_fixture.h"

#include "framework/login/login_form.h"
#include "framework/metadata/database_object.h"
#include "framework/session.h"
#include "reports/statistics/page_selection_form.h"
#include "reports/statistics/parameter_form.h"
#include "reports/window/report_out_form.h"
#include "support/personnel/personnel_database.h"
#include "support/workbench/statistics_book.h"
#include "workbench/core/report_sets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace zorvik {
namespace {

class GenerateCommand : public MainWindowTest {
protected:
    void Generate()
    {
        // The command is disabled by default, and triggering a disabled QAction does nothing.
        Form->Command("ToolbarButton972").setEnabled(true);
        Run("ToolbarButton972");
        // A dialog that was announced but did not come up is noticed here, in the run it belongs
        // to.
        Prompts.Verify();
    }

    void ExpectAllPages()
    {
        Prompts.ExpectModal<TFormSelPage>([](TFormSelPage& form) {
            form.btnAllSelect->click();
            form.btnOK->click();
        });
    }

    void ExpectUnit(const QString& code)
    {
        Prompts.ExpectModal<TFormParam>([code](TFormParam& form) {
            // Typing has to replace what the editor already holds, not add to it.
            form.Editor(0).selectAll();
            QTest::keyClicks(&form.Editor(0), code);
            form.btnOK->click();
        });
    }

    PersonnelDatabase Server;
};

TEST_F(GenerateCommand, ShipsDisabledAndLogsNobodyIn)
{
    EXPECT_FALSE(Form->Command("ToolbarButton972").isEnabled() || Form->Command("N54").isEnabled());
    // The application name is global to the process, so it is put back for the tests that follow.
    // The guard reads the old name before the next statement changes it.
    const auto restore =
        qScopeGuard([name = QCoreApplication::applicationName()] { QCoreApplication::setApplicationName(name); });
    QCoreApplication::setApplicationName("Zorvik"); // as the program names itself before the login
    Start();
    EXPECT_EQ(QCoreApplication::applicationName(), "workbench_windows_tests");
    EXPECT_EQ(ActiveLoginDlg, nullptr);
}

TEST_F(GenerateCommand, FillsThePagesFromTheLoginOnAndAgainAfterASecondLogin)
{
    TSheetBase& sheet = Form->Sheet();
    sheet.LoadFromVariant(StatisticsBook());
    ExpectLogin(Prompts, PersonnelDatabase::Clerk);
    ExpectAllPages();
    ExpectUnit("01");
    Generate();
    EXPECT_EQ(BlockText(sheet, 1, "C3:G7"), StatisticsPage1);
    EXPECT_EQ(BlockText(sheet, 2, "B3:C5"), StatisticsPage2);
    EXPECT_EQ(BlockText(sheet, 3, "C3:D4"), StatisticsPage3);
    EXPECT_EQ(sheet.GetCurrentSheet(), 1);

    // Unit "02" holds persons 29 to 36, of whom 30, 33 and 36 are women, and 32 and 36 took the course.
    ExpectLogin(Prompts, PersonnelDatabase::Admin);
    // The pages are accepted as the dialog offers them, without selecting all.
    Prompts.ExpectModal<TFormSelPage>([](TFormSelPage& form) { form.btnOK->click(); });
    ExpectUnit("02");
    Generate();
    // The rows are total, men and women, and each column adds up: 8 = 5+3, 50000 = 31100+18900,
    // 303 = 0+303, 2 = 1+1.
    EXPECT_EQ(BlockText(sheet, 1, "C3:F5"), "8,50000,303,2;5,31100,0,1;3,18900,303,1");
    // The second login must replace the clerk in the session object and in the connection alike.
    EXPECT_EQ(DatabaseObject().UserName + '/' + GetDatabaseConnectionObject()->GetUserName(), "dbadmin/dbadmin");
    EXPECT_NE(DatabaseObject().Logical(), nullptr);
}

TEST_F(GenerateCommand, TheOtherModeFillsTheReportWindowWhoseNumbersCanBeTakenOver)
{
    TSheetBase& book = Form->Sheet();
    book.LoadFromVariant(StatisticsBook());
    ExpectLogin(Prompts, PersonnelDatabase::Clerk);
    ExpectAllPages();
    ExpectUnit("01");
    Prompts.ExpectModal<TfrmReportOut>([&](TfrmReportOut& window) {
        const TSheetBase& copy = *window.Cell5Control1->Sheet;
        EXPECT_EQ(BlockText(copy, 1, "C3:G7"), StatisticsPage1);
        EXPECT_EQ(BlockText(copy, 2, "B3:C5"), StatisticsPage2);
        EXPECT_EQ(BlockText(copy, 3, "C3:D4"), StatisticsPage3);
        // The window works on a copy, so the book stays unmodified until its numbers are taken
        // over.
        EXPECT_FALSE(book.GetModified());
        // Announced inside the handler, because the message comes up while the report window is
        // still open.
        Prompts.ExpectMessage("名单");
        window.findChild<QAction*>("btnSaveDigil")->trigger();
    });
    Form->ToolbarButton972Click(RunMode::IntoReportWindow);
    EXPECT_EQ(BlockText(book, 1, "C3:G7"), StatisticsPage1);
    EXPECT_EQ(BlockText(book, 3, "C3:D4"), StatisticsPage3);
    EXPECT_TRUE(book.GetModified());
}

TEST_F(GenerateCommand, CancellingAtAnyStepChangesNothing)
{
    Form->Sheet().LoadFromVariant(StatisticsBook());
    // The three runs cancel one step later each time. Every run starts with a login again, even
    // after one that succeeded.
    Prompts.ExpectModal<TFormVEKLogin>([](TFormVEKLogin& form) { form.BtnCancel->click(); });
    Generate();
    ExpectLogin(Prompts, PersonnelDatabase::Clerk);
    Prompts.ExpectModal<TFormSelPage>([](TFormSelPage& form) { form.btnCancel->click(); });
    Generate();
    ExpectLogin(Prompts, PersonnelDatabase::Clerk);
    ExpectAllPages();
    Prompts.ExpectModal<TFormParam>([](TFormParam& form) { form.btnCancel->click(); });
    Generate();
    EXPECT_FALSE(Form->Sheet().GetModified());
}

TEST_F(GenerateCommand, GeneratedFiguresAreSavedLikeTypedOnes)
{
    ClickUnit(Sample::School);
    TSheetBase& sheet = Form->Sheet();
    // Page 3 gets a condition in A9 and a count in D1. They meet in D9, which is saved as X002 of
    // row 3. The condition is fixed, so no parameter dialog is announced.
    sheet.SetCellNote(3, 1, 9, "\r\n1\r\nA01.B0110 = '0102'");
    sheet.SetCellNote(3, 4, 1, "D            COUNT,A01.A0100");
    // A name list at B2 lies above the figures and would push them down, which is why a warning is
    // expected.
    sheet.SetCellNote(3, 2, 2, "select A0101 from A01");
    ExpectLogin(Prompts, PersonnelDatabase::Clerk);
    ExpectAllPages();
    Prompts.ExpectMessage("这会移动本表的数据区");
    Generate();
    EXPECT_TRUE(sheet.GetModified());
    Prompts.ExpectMessage("数据保存成功");
    Run("N5");
    EXPECT_EQ(Rows("select X002 from T003 where statunit = 6 and StatTime = '2026' and rowno = 3"), "12");
}

TEST_F(GenerateCommand, ListsNeitherHinderSavingNorOutliveTheirParameters)
{
    // The set's own book gets a statistic, a long list below it and a query for one figure.
    Form.reset();
    {
        // The window is closed and the book lives in a block of its own, so the file is written
        // and released before Start opens it.
        const QString file = ReportSetFile(Sample::WageSet, SetFile::Reports);
        TCell5Control book;
        OpenCellFile(*book.Sheet, file);
        book.Sheet->SetCellNote(3, 1, 9, "\r\n1\r\nA01.B0110 = '0102'");
        book.Sheet->SetCellNote(3, 4, 1, "D            COUNT,A01.A0100");
        // Yields 65537 rows, but only while the personnel table holds exactly 36 persons. The
        // option lifts SQL Server's default limit of 100 recursions.
        book.Sheet->SetCellNote(3, 2, 17,
                                "with N(n) as (select 1 union all select n + 1 from N where n < 65537) "
                                "select n from N where (select count(*) from A01) = 36 option (maxrecursion 0)");
        book.Sheet->SetCellNote(4, 2, 11, "/*结果集填充*/ select count(*) from A01");
        ASSERT_TRUE(book.Sheet->SaveAs(file, 0));
    }
    Start();
    ClickUnit(Sample::School);
    ExpectLogin(Prompts, PersonnelDatabase::Clerk);
    ExpectAllPages();
    Generate();
    Prompts.ExpectMessage("数据保存成功");
    Run("N5");
    EXPECT_EQ(Rows("select X002 from T003 where statunit = 6 and StatTime = '2026' and rowno = 3"), "12");
    // The end of the list is found on sheet 5, although its note is on page 3. The single figure
    // is the number of persons.
    EXPECT_EQ(Text(5, "B18") + ' ' + Text(4, "B11"), "65537 36");

    // With 35 persons the list's condition no longer holds and the query gives no rows. The sheet
    // count must stay at 5 and B11 must follow the table, so nothing of an earlier run may remain.
    for (const char* left : {"35", "34"}) {
        Server.Owner.Execute("delete from A01 where A0100 = (select max(A0100) from A01)");
        ExpectLogin(Prompts, PersonnelDatabase::Clerk);
        // The question about saving depends on what the previous run left behind, so it is
        // announced only when there are unsaved changes.
        if (Form->Sheet().GetModified())
            Prompts.ExpectMessage("是否保存", Answer::Yes);
        ExpectAllPages();
        Generate();
        EXPECT_EQ(Form->Sheet().GetSheetCount(), 5);
        EXPECT_EQ(Text(4, "B11"), left);
    }
}

} // namespace
} // namespace zorvik
