#include "framework/login/server_login.h"

#include "framework/login_settings.h"
#include "framework/session.h"
#include "platform/busy.h"
#include "platform/prompts.h"

namespace zorvik {

QString LoginConnectionString(const QString& provider, const ServerLogin& login)
{
    QString text = "Provider=" + QuoteConnectionValue(provider) + ";Password=" + QuoteConnectionValue(login.Password) +
                   ";Persist Security Info=True;User ID=" + QuoteConnectionValue(login.User);
    if (provider.toUpper() == SqlServerProviderName)
        text += ";Initial Catalog=" + QuoteConnectionValue(login.Database);
    return text + ";Data Source=" + QuoteConnectionValue(login.Server);
}

void OpenLoginConnection(TADOConnection& connection, const ServerLogin& login)
{
    const CursorScope busy;
    connection.Open(LoginConnectionString(ReadLoginProvider(), login));
}

void ShowConnectionFailure(const QString& reason)
{
    ShowInformation("不能连接到数据库，提示信息如下：\r\n" + reason);
}

QString ResolveLocalServer(const QString& server)
{
    const QString name = server.trimmed().toLower();
    if (!name.isEmpty() && name != "." && name != "localhost")
        return server;
    // A computer name that has been cut short would lead to no server.
    const QString host = GetHostName();
    return host.section('.', 0, 0).size() > GetLocalComputerName().size() ? host : GetLocalComputerName();
}

} // namespace zorvik
