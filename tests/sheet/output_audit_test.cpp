/*
 * Drives a sheet through its ways of printing and saving, and checks what the user is asked, which
 * rows reach the audit table of a test database, and what a log library is told. The fixture saves
 * a small book, changes it and logs in the clerk before each test. Prompts a call will raise are
 * queued before that call, so the order of the Expect lines and the operations matters. TakeLog
 * empties the table as it reads, which keeps one check from seeing the rows of the last.
 */
#include "sheet/cell5_control.h"

#include "framework/login/login_dlg.h"
#include "framework/session.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "spreadsheet/io/book_file.h"
#include "support/data/test_database.h"
#include "support/personnel/personnel_database.h"
#include "support/testing.h"

#include <QDialog>

namespace zorvik {
namespace {

class OutputAudit : public testing::Test {
protected:
    OutputAudit()
    {
        Sheet.SaveAs(Folder.Path("book.cel"), 1);
        // Written after the save, so the book already counts as modified when a test starts.
        Sheet.SetCellText(1, 1, 0, "工资", false, false);
        ExpectLogin(Prompts, PersonnelDatabase::Clerk);
        Login.Login();
    }

    QString TakeLog()
    {
        const QString rows = RowsText(
            Server.Owner.Query("select username, operatype, logcontent, opresult from VEKST_USERSYSTEMLOGRec"));
        Server.Owner.Execute("delete from VEKST_USERSYSTEMLOGRec");
        return rows;
    }

    // Comes first because Out is built from it; members are destroyed in reverse, so the folder
    // also outlives the control and the dialog.
    TempProgramFolder Folder;
    ScriptedPrompts Prompts;
    PersonnelDatabase Server;
    TVEKLoginDlg Login;
    TCell5Control Control;
    TCellSheet& Sheet = *Control.Sheet;
    const QString Out = Folder.Path("out");
};

TEST_F(OutputAudit, EveryWayOutNeedsThePasswordAndIsLogged)
{
    Login.CAMode = CARU;
    const QString printed = "clerk,4,打印文件,1", output = "clerk,5,输出文件,1";
    const auto printer = [&] { Prompts.ExpectPrint(Out); };
    const auto dialog = [&] { Prompts.ExpectModal<QDialog>([](QDialog&) {}); };
    const struct {
        std::function<void()> Operation;
        QString Log;
        // Stays a no-op for the ways that raise nothing more once the password is accepted.
        std::function<void()> ExpectNext = [] {};
    } ways[] = {
        {[&] { Sheet.PageSetup(); }, "", dialog},
        {[&] { Sheet.PrintPreview(); }, printed, dialog},
        {[&] { Sheet.Print(PrintMode::Direct, 0); }, printed, printer},
        {[&] { Sheet.PrintBlock(1, 1, 2, 2); }, printed, printer},
        {[&] { Sheet.ExportWithDialog(ExportKind::Excel); }, output, dialog},
        {[&] { Sheet.ExportToFile(Out, ExportKind::Csv); }, output},
        {[&] { Sheet.SaveSheetAs(Out); }, output},
        {[&] { Sheet.SaveAs(Out, 1); }, output},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(&way - ways);
        // An earlier way may have written this file, which would spoil the check that a refused
        // operation leaves none.
        QFile::remove(Out);
        // An input with no answer is handled like a wrong password: a message, and the operation
        // does not run.
        Prompts.ExpectInput(std::nullopt);
        Prompts.ExpectMessage("密码错误！");
        way.Operation();
        EXPECT_FALSE(FileExists(Out));
        EXPECT_EQ(TakeLog(), "");

        Prompts.ExpectInput(PersonnelDatabase::Clerk.Password);
        way.ExpectNext();
        way.Operation();
        EXPECT_EQ(TakeLog(), way.Log);
        Prompts.Verify();
    }
    EXPECT_TRUE(Prompts.Inputs.first().Masked);
}

TEST_F(OutputAudit, TheLogGetsACopyAndTheBookStaysAsItWas)
{
    Login.CAMode = CARU;
    Sheet.SkipPrintPassword = true;
    Prompts.ExpectPrint(Out);
    Sheet.Print(PrintMode::Direct, 0);
    // Logging stores a copy of the book, and making it must neither clear the modified flag nor
    // move the book to the temporary file's name.
    EXPECT_TRUE(Sheet.GetModified());
    EXPECT_EQ(FileNameOf(Sheet.GetOriginFile()), "book.cel");
    EXPECT_FALSE(FileExists(Folder.Path("Cellfile.tmp")));

    const QByteArray logged = Server.Owner.Scalar("select TEXTCONTEXT from VEKST_USERSYSTEMLOGRec").AsBytes();
    TCell5Control copy;
    copy.Sheet->LoadFromVariant(DecodeBook(logged, {}));
    EXPECT_EQ(copy.Sheet->GetCellText(1, 1, 0), "工资");

    // With the insert failing, the print is still expected, and an exception escaping from Print
    // would fail the test.
    Server.FailOn = "insert";
    Prompts.ExpectPrint(Out);
    Sheet.Print(PrintMode::Direct, 0);
}

TEST_F(OutputAudit, OutsideTheCertificateModeOnlyTheLogLibraryHearsOfIt)
{
    const QString log = Folder.Path("plugin.log");
    qputenv("ZORVIK_PLUGIN_LOG", log.toUtf8());
    Folder.InstallPlugin("log_library", "LibTALO.dll");
    // Three files are written but one line is expected: this save precedes NeedLog, and the last
    // export runs with AuditEnabled off.
    Sheet.SaveSheetAs(Out);
    Login.NeedLog = true;
    Sheet.SaveSheetAs(Out);
    Sheet.AuditEnabled = false;
    Sheet.ExportToFile(Out, ExportKind::Csv);
    EXPECT_EQ(QString(ReadFileBytes(log)), "connection|clerk|5|clerk|nil|sheet_tests|" + GetHostName() + "|3|0|" +
                                               Folder.Path("Cellfile.tmp") + "|nil\n");
    EXPECT_EQ(TakeLog(), "");
}

} // namespace
} // namespace zorvik
