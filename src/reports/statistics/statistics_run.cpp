/*
 * Logs in for statistics and takes the user from the choice of pages to the finished report.
 * LogInForStatistics brings the connection and the metadata in line with the new login, whereas
 * RunStatistics works on the connection it is given and gathers its input before it generates, so
 * a cancel comes before any change to the book.
 */
#include "reports/statistics/statistics_run.h"

#include "framework/login/login_dlg.h"
#include "framework/login_settings.h"
#include "framework/metadata/database_object.h"
#include "framework/session.h"
#include "platform/busy.h"
#include "reports/statistics/gen_report.h"
#include "reports/statistics/page_selection_form.h"
#include "reports/statistics/parameter_form.h"
#include "reports/window/report_out_form.h"
#include "sheet/cell_sheet.h"

namespace zorvik {

bool LogInForStatistics(TVEKLoginDlg& login)
{
    TVekDatabase& database = DatabaseObject();
    // The old connection is already closed when the user cancels the login.
    if (database.IsInitialized() && SessionConnection)
        SessionConnection->Close();
    if (!login.Login())
        return false;

    const QString server = GetLoginValue(LoginKey::ServerName), name = GetLoginValue(LoginKey::DatabaseName),
                  user = GetLoginValue(LoginKey::UserName);
    // A stage that fails has said so; pages that need no metadata can still be generated.
    if (database.IsInitialized()) {
        database.ServerName = server;
        database.DatabaseName = name;
        database.UserName = user;
        database.Reconnect(*SessionConnection);
    } else if (InitDatabaseObject(*SessionConnection, server, name, user)) {
        TableStructure().Init(*SessionConnection, server, name, user);
    }
    return true;
}

bool RunStatistics(TCellSheet& sheet, TADOConnection& connection, bool clearZeros, RunMode mode)
{
    const std::optional<QString> pages = SelectPages(sheet);
    // Cancelling the page choice skips the parameter form. params has a value only if pages has
    // one, so *pages below is valid.
    const std::optional<StatParams> params = pages ? ShowParamForm(connection, sheet) : std::nullopt;
    if (!params)
        return false;
    ProcessMessages();

    const TCellPageParamRec rec{&sheet, &connection, *pages, IsSqlServerConnection(connection), clearZeros};
    if (mode == RunMode::IntoBook)
        GenerateStatistics(rec, *params, false);
    else
        ShowStatisticsReport(rec, *params);
    return true;
}

} // namespace zorvik
