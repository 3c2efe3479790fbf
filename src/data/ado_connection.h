// The connection to one database, with one-line statements and scope guards for transactions and read-only use.
#pragma once

#include "data/connection_string.h"
#include "data/provider.h"
#include "data/recordset.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zorvik {

/// The kind of server behind a connection, as its driver tells it once connected; never guessed from the provider
/// name, since one provider (MSDASQL.1 with a DSN) reaches any server.
enum class ServerKind { Embedded, SqlServer, Oracle, Other };

/// Parameters are marked "?" and bound in order:
///     db.Execute("update A01 set objjc = ? where objid = ?", {name, id});
///     int children = db.Scalar("select count(*) from A01 where parentid = ?", {id}).AsInteger();
/// The embedded engine keeps statements prepared by their text, so a repeated text with parameters is the fast way.
/// A statement opens a closed connection. Every failure throws Error.
class TADOConnection {
public:
    TADOConnection();
    /// Opens at once.
    explicit TADOConnection(const QString& connectionString);
    ~TADOConnection();
    Q_DISABLE_COPY_MOVE(TADOConnection)

    /// Takes effect at the next Open.
    ConnectionTimeouts Timeouts;

    const QString& ConnectionString() const { return FConnectionString; }
    /// Closes the connection first.
    void SetConnectionString(const QString& connectionString);
    /// The provider as the connection string spells it.
    QString ProviderName() const;

    void Open();
    void Open(const QString& connectionString);
    /// Rolls back what is not committed.
    void Close();
    bool Connected() const { return FProvider != nullptr; }

    /// Gives the number of rows changed. "BEGIN TRANSACTION", "COMMIT TRANSACTION" and "ROLLBACK TRANSACTION" are
    /// the same as the calls below.
    int Execute(const QString& sql, const Values& parameters = {});
    /// The first result set; one without fields when the text produces none.
    Recordset Query(const QString& sql, const Values& parameters = {});
    /// Every result set of a text of several statements.
    std::vector<Recordset> QueryAll(const QString& sql, const Values& parameters = {});
    /// The first value of the first row; null without rows.
    Value Scalar(const QString& sql, const Values& parameters = {});
    /// The first column of every row.
    QList<int> QueryIntegers(const QString& sql, const Values& parameters = {});

    /// Without the engine's own tables.
    QStringList GetTableNames();
    /// In any letter case.
    bool TableExists(const QString& table);
    /// These two throw Error when the table is missing.
    FieldDefs GetFieldDefs(const QString& table);
    QStringList GetFieldNames(const QString& table);
    /// A table or column name as it may stand in a statement for this engine; throws Error when it can't.
    QString QuoteName(const QString& name) const;
    bool IsEmbedded() const { return FEmbedded; }
    /// Opens a closed connection to ask its driver.
    ServerKind Kind();
    /// The server's kind in its driver's words; empty for the embedded engine.
    QString ServerName();

    /// Transactions nest: an inner rollback undoes the inner work only, and only the outermost commit is final.
    /// Prefer the Transaction guard. BeginTrans gives the new level, 1 for the outermost.
    int BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return FLevel > 0; }

private:
    friend class Transaction;
    friend class ReadOnlyScope;

    /// What a read-only scope on SQL Server holds the session to while it lives.
    struct HeldSession {
        /// The transactions (@@TRANCOUNT) that each text must leave open; 0 when nothing is held.
        int Transactions = 0;
        /// Whether a text has ended them, so that nothing more may run in the scope.
        bool Ended = false;
        /// SET NOCOUNT as the scope found it, and whether it is so no longer.
        bool NoCount = false;
        bool NoCountChanged = false;
    };

    /// A text as it goes to the server: as it stands, or through sp_executesql.
    struct Sent {
        QString Sql;
        Values Parameters;
        std::optional<ExecuteSqlCall> Unread;
    };

    Provider& Link();
    /// What a read-only scope sends for a text; throws Error for a text that it must not send, or for a server whose
    /// text the check can't read. On SQL Server the text goes unread by the driver, as the @stmt parameter of
    /// sp_executesql, with its "?" marks made named parameters before the check reads it.
    Sent ReadOnlyText(const QString& sql, const Values& parameters);
    bool RunAsTransactionCall(const QString& sql);
    void SetReadOnly(bool readOnly);
    /// Runs a text, and then, in a read-only scope on SQL Server, throws Error if the text has ended the transaction
    /// that was to undo it, also when the text failed.
    template <typename Run>
    auto RunHeld(const QString& sql, Run run);
    void RequireTransactionHeld(const QString& sql, const QString& failure);

    QString FConnectionString;
    std::unique_ptr<Provider> FProvider;
    int FLevel = 0;
    bool FEmbedded = false;
    ServerKind FKind = ServerKind::Other;
    QString FServerName;
    bool FReadOnly = false;
    HeldSession FHeld;
};

/// Begins a transaction and rolls it back at the end of the scope unless Commit has succeeded.
class [[nodiscard]] Transaction {
public:
    explicit Transaction(TADOConnection& connection);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    void Commit();

private:
    TADOConnection& FConnection;
    int FLevel;
    bool FCommitted = false;
};

/// For SQL that arrives in report books, template packages and settings, and whose job is to read. While it lives,
/// an embedded database refuses writes, ATTACH and PRAGMA. On a server everything runs in a transaction that the end
/// of the scope rolls back, which Oracle is also told is read-only; a text that could outlive the rollback is refused
/// before it is sent (RequireReadOnlyServerText). On SQL Server the scope makes sure that the transaction is open
/// before the first text, whatever the driver's way, and after each text that it still is: a text that ended it
/// stops the run. The end of the scope also puts SET NOCOUNT back as the scope found it. A server of any other kind,
/// as its driver names it, SQLite through ODBC too, gets no text at all.
class [[nodiscard]] ReadOnlyScope {
public:
    explicit ReadOnlyScope(TADOConnection& connection);
    ~ReadOnlyScope();
    Q_DISABLE_COPY_MOVE(ReadOnlyScope)

private:
    void HoldTransaction();

    TADOConnection& FConnection;
    bool FWasReadOnly;
    /// The server transaction that the scope began; 0 on an embedded database.
    int FLevel = 0;
    /// What an outer scope held.
    TADOConnection::HeldSession FOuterHeld;
};

} // namespace zorvik
