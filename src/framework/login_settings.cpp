#include "framework/login_settings.h"

#include "platform/comma_text.h"
#include "platform/paths.h"

namespace zorvik {
namespace {

const QString RecentServersKey = "Recent Servers";
const QString RecentDatabasesKey = "Recent Database";
const QString RecentUsersKey = "Recent Users";

QString ReadRecent(const QString& key)
{
    return GetLoginIniFile().ReadString(LoginSection, key);
}

void AddRecent(const QString& key, const QString& name)
{
    QStringList names;
    for (const QString& candidate : FromCommaText(ReadRecent(key)) + QStringList(name)) {
        if (!names.contains(candidate, Qt::CaseInsensitive))
            names.append(candidate);
    }
    names.sort(Qt::CaseInsensitive);
    WriteLoginValue(key, ToCommaText(names));
}

} // namespace

TIniFile GetLoginIniFile()
{
    return TIniFile(ProgramPath("KOLVA.INI"));
}

QString ReadLoginProvider()
{
    return GetLoginIniFile().ReadString(LoginSection, "Provider", "SQLOLEDB.1");
}

QString ReadLoginValue(const QString& key)
{
    return GetLoginIniFile().ReadString(LoginSection, key, LoginValueNotSet);
}

void WriteLoginValue(const QString& key, const QString& value)
{
    GetLoginIniFile().WriteString(LoginSection, key, value);
}

QString ReadRecentServers()
{
    return ReadRecent(RecentServersKey);
}

QString ReadRecentDatabases()
{
    return ReadRecent(RecentDatabasesKey);
}

QString ReadRecentUsers()
{
    return ReadRecent(RecentUsersKey);
}

void AddRecentServer(const QString& name)
{
    AddRecent(RecentServersKey, name);
}

void AddRecentDatabase(const QString& name)
{
    AddRecent(RecentDatabasesKey, name);
}

void AddRecentUser(const QString& name)
{
    AddRecent(RecentUsersKey, name);
}

} // namespace zorvik
