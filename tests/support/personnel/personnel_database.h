// A stand-in for a personnel database on SQL Server or Oracle. It runs the statements it is sent on SQLite, with the
// servers' catalogues and the framework's stored procedures.
//
// Tables (a coded field X has a column HX with the code's name):
//   A01 人员  A0100 key "001".."036", A0101 name, A0107 sex (code table AX), A0111 age, B0110 unit (code table UN)
//   A02 工资  child of A01: A0100, A0201 month, A0202 pay, A0203 allowance
//   A03 培训  child of A01: A0100, A0301 course
//   Z01       known to the physical structure only, and empty
// Person n, from 1 to 36:
//   is a woman ("2") when 3 divides n, else a man ("1"), and is 20 + n years old;
//   works in unit "0101" up to n = 16, in "0102" up to 28, else in "02";
//   has in each of the months "01" and "02" the pay 3000 + 100 n, and as a woman the allowance 50.5, else 0;
//   took the course "C1" when 4 divides n, and "C2" too when 12 does.
// Besides the framework's procedures it holds two that a database's own might be: Pr_sysCommit ends with COMMIT, and
// Pr_sysCommitAndBegin commits and begins as many transactions again.
// Certificates: "CERT-CLERK" (the clerk, role 8), "CERT-GUEST" (the guest, role 16), and without a database user
// "CERT-ADMIN" (role 4) and "CERT-NOBODY" (role 8). The running program is a module open to the clerk and to role 8.
#pragma once

#include "data/ado_connection.h"
#include "data/provider.h"
#include "framework/login/server_login.h"
#include "support/scripted_prompts.h"

#include <QStringList>
#include <QTemporaryDir>

namespace zorvik {

/// A text that a session received.
struct SentStatement {
    QString Sql;
    /// Whether the connection was in a read-only scope when it sent the text.
    bool ReadOnly = false;
};

/// How the SQL Server driver keeps the client's transaction.
enum class SqlServerDriver {
    /// FreeTDS, the default: a request of its own begins the transaction at once, and IMPLICIT_TRANSACTIONS stays OFF.
    BeginsAtOnce,
    /// Microsoft's drivers: SET IMPLICIT_TRANSACTIONS ON, so that the first of the statements that the server lists
    /// begins the transaction, and a statement not in that list before it commits on its own. The driver's rollback
    /// is "IF @@TRANCOUNT > 0 ROLLBACK", and its commit the same with COMMIT.
    ImplicitTransactions,
};

/// Answers to the SQL Server and Oracle provider names while it lives, and ends the framework's session when it goes.
class PersonnelDatabase {
public:
    /// The database's owner, and two ordinary users. Any server name but "nowhere" is reachable.
    static inline const ServerLogin Admin{"HR1", "Personnel", "dbadmin", "Adm;n'pw"};
    static inline const ServerLogin Clerk{"HR1", "Personnel", "clerk", "clerk-口令"};
    static inline const ServerLogin Guest{"HR1", "Personnel", "guest", "guest-pw"};

    PersonnelDatabase();
    ~PersonnelDatabase();
    Q_DISABLE_COPY_MOVE(PersonnelDatabase)

    QString Path() const { return FFolder.filePath("personnel.db"); }

    /// Every statement received, every stored procedure called as "name(a|b)", and every attempt to log in.
    QList<SentStatement> Statements;
    QStringList Calls;
    QList<ConnectionOptions> Logins;
    /// When not empty, a statement that contains this text fails.
    QString FailOn;
    /// When not empty, a SQL Server text that contains this is chosen as a deadlock victim: the server rolls back the
    /// session's transaction and fails the text with error 1205.
    QString DeadlockOn;
    /// Takes effect at a session's next transaction.
    SqlServerDriver Driver = SqlServerDriver::BeginsAtOnce;

private:
    std::unique_ptr<Provider> Accept(const ConnectionOptions& options);

    QTemporaryDir FFolder;
    ProviderRegistration FSqlServer, FOracle, FOracleNative;

public:
    /// The owner's connection in SQL Server's dialect, for the test's own use.
    TADOConnection Owner;
};

/// Scripts the user's part in the next showing of the login dialog.
void ExpectLogin(ScriptedPrompts& prompts, const ServerLogin& login);

} // namespace zorvik
