// TCellSheet: the password prompt and the audit record that a framework login asks for before a book leaves the
// program.
#include "sheet/cell_sheet.h"

#include "data/ado_connection.h"
#include "framework/login/login_dlg.h"
#include "framework/session.h"
#include "platform/guard.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "spreadsheet/io/book_file.h"
#include "spreadsheet/model/document.h"

#include <QFile>
#include <QScopeGuard>

namespace zorvik {
namespace {

bool PassesPasswordCheck(TVEKLoginDlg& login)
{
    if (login.CAMode != CARU)
        return true;
    const auto password = Prompt().Input({.Caption = "密码验证", .Prompt = "密码 ", .Masked = true});
    if (login.CheckPassword(password.value_or(QString())))
        return true;
    ShowInformation("密码错误！", "提示");
    return false;
}

void WriteAuditLog(TVEKLoginDlg& login, OperaType type, const Workbook& book)
{
    constexpr int Succeeded = 1;
    if (!login.GetConnection().Connected() || (login.CAMode != CARU && !login.NeedLog))
        return;
    const QString copy = ProgramPath("Cellfile.tmp");
    const auto remove = qScopeGuard([&] { QFile::remove(copy); });
    // A copy that can't be written must cost neither the record nor the output.
    RunIgnoringErrors([&] { SaveBookFile(book, copy); });
    if (login.CAMode == CARU)
        login.WriteSystemLog(type, type == OperaType::Print ? "打印文件" : "输出文件", Succeeded, copy);
    else
        CallInsertLogRec({&login.GetConnection(), login.GetCurrentUserID(), type, GetHostName(), copy});
}

} // namespace

bool TCellSheet::AllowOutput(Output output)
{
    const bool prints = output == Output::Print || output == Output::PrintBlock;
    const bool saves = output == Output::Save || output == Output::SaveSheet;
    if (!ActiveLoginDlg || (saves && !AuditEnabled))
        return true;
    if (!(prints && SkipPrintPassword) && !PassesPasswordCheck(*ActiveLoginDlg))
        return false;
    if (AuditEnabled && output != Output::PageSetup) {
        const OperaType type = prints || output == Output::Preview ? OperaType::Print : OperaType::Output;
        WriteAuditLog(*ActiveLoginDlg, type, Doc().Book());
    }
    return true;
}

} // namespace zorvik
