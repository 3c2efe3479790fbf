// The framework's settings file "KOLVA.INI" and the login values kept in it.
#pragma once

#include "platform/ini_file.h"

#include <QString>

namespace zorvik {

/// Keys of the section "LOGIN".
namespace LoginKey {
inline const QString ServerName = "Server Name";
inline const QString DatabaseName = "Database Name";
inline const QString UserName = "User Name";
inline const QString ConstServer = "ConstServer";
inline const QString ConstDatabase = "ConstDatabase";
inline const QString CAUseFileToken = "CAUseFileToken";
} // namespace LoginKey

inline const QString LoginSection = "LOGIN";
/// What a login value reads when it is not set.
inline const QString LoginValueNotSet = ".";

TIniFile GetLoginIniFile();

QString ReadLoginProvider();
QString ReadLoginValue(const QString& key);
void WriteLoginValue(const QString& key, const QString& value);

/// The names that the login form offers, as comma text: alphabetical, each once in any letter case.
QString ReadRecentServers();
QString ReadRecentDatabases();
QString ReadRecentUsers();
void AddRecentServer(const QString& name);
void AddRecentDatabase(const QString& name);
void AddRecentUser(const QString& name);

} // namespace zorvik
