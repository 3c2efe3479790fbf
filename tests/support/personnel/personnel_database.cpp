/*
 * Sets up a database file with its content, answers logins to it under three registered provider
 * names, and takes the framework's session down again. A connection opened under one of those
 * names arrives in Accept, which records the options, checks them and returns a session in the
 * matching dialect. The constructor opens Owner by that same path, so the content has to exist
 * first.
 */
#include "support/personnel/personnel_database.h"

#include "framework/login/login_form.h"
#include "framework/metadata/database_object.h"
#include "framework/session.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/personnel/personnel_content.h"
#include "support/personnel/server_session.h"

#include <QPushButton>

#include <algorithm>

namespace zorvik {

PersonnelDatabase::PersonnelDatabase()
    : FSqlServer(SqlServerProviderName, std::bind_front(&PersonnelDatabase::Accept, this)),
      FOracle(OracleProviderName, std::bind_front(&PersonnelDatabase::Accept, this)),
      FOracleNative(OracleNativeProviderName, std::bind_front(&PersonnelDatabase::Accept, this))
{
    WriteFileBytes(Path(), {});
    SqliteDatabase database(Path());
    // So that a reader never keeps a writer waiting, as on the servers, and an autonomous transaction can commit
    // beside a session's own.
    database.Run("pragma journal_mode = wal");
    CreatePersonnelContent(database);
    Owner.Open(LoginConnectionString(SqlServerProviderName, Admin));
    // Opening Owner went through Accept and was recorded there; a test starts with an empty list.
    Logins.clear();
}

PersonnelDatabase::~PersonnelDatabase()
{
    DatabaseObject().FreeAll();
    if (SessionConnection)
        SessionConnection->SetConnectionString({});
    SessionConnection = nullptr;
}

std::unique_ptr<Provider> PersonnelDatabase::Accept(const ConnectionOptions& options)
{
    // Recorded before the checks, so refused attempts are listed too. The user name is compared in
    // lower case, the password exactly: "CLERK" gets in as clerk.
    Logins.append(options);
    const bool sqlServer = options.Get("Provider").toUpper() == SqlServerProviderName;
    const QString user = options.Get("User ID").toLower(), catalog = options.Get("Initial Catalog");
    if (options.Get("Data Source") == "nowhere")
        throw Error("Server not found.");
    if (sqlServer && catalog != Admin.Database && catalog != "MASTER")
        throw Error("Cannot open database " + catalog + ".");
    if (std::ranges::none_of(std::array{Admin, Clerk, Guest}, [&](const ServerLogin& login) {
            return login.User == user && login.Password == options.Get("Password");
        })) {
        throw Error("Login failed for user " + user + ".");
    }
    return sqlServer ? OpenSqlServerSession(*this, user, catalog) : OpenOracleSession(*this, user);
}

void ExpectLogin(ScriptedPrompts& prompts, const ServerLogin& login)
{
    // The login is captured by value, because the dialog may appear after this call has returned.
    prompts.ExpectModal<TFormVEKLogin>([login](TFormVEKLogin& form) {
        form.SetLogin(login);
        form.BtnOK->click();
    });
}

} // namespace zorvik
