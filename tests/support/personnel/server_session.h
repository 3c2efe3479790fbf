// One login to the stand-in personnel database: what its two dialects share. A session reads a text as its server
// does, runs it on SQLite and keeps the server's transaction: the client's transaction is the server's, begun as the
// driver begins it, the client's inner levels are savepoints in it, and a statement that ends the transaction on the
// server ends it here too.
#pragma once

#include "data/embedded/sqlite.h"
#include "data/provider.h"
#include "data/sql_tokens.h"

#include <QHash>

#include <functional>
#include <list>

namespace zorvik {

class PersonnelDatabase;

class ServerSession : public Provider {
public:
    std::vector<Recordset> Query(const QString& sql, const Values& parameters) final;
    int Execute(const QString& sql, const Values& parameters) final;
    QStringList TableNames() final;
    void Begin(int level) final;
    void Commit(int level) final;
    void Rollback(int level) final;
    void SetReadOnly(bool readOnly) final { FReadOnly = readOnly; }
    QString DbmsName() const final { return FDialect == SqlDialect::Oracle ? "Oracle" : "Microsoft SQL Server"; }

protected:
    ServerSession(PersonnelDatabase& server, SqlDialect dialect, const QString& user);

    /// Runs a text in the server's dialect. Its parameters have become variables.
    virtual void RunBatch(const SqlTokens& batch) = 0;
    /// One plain statement of the dialect, already in SQLite's spelling of literals and names, in SQLite's.
    virtual SqlTokens Translate(SqlTokens statement) const = 0;
    /// The session's views over SQLite's catalogue.
    virtual void CreateCatalogue(SqliteDatabase& database) = 0;
    /// "@@name"
    virtual Value SystemVariable(const QString& name) const;
    /// After the server's transaction has been committed or rolled back, by the client or by a statement.
    virtual void TransactionEnded() {}
    /// Whether the statement begins a transaction when none is open and the session is in implicit mode.
    virtual bool BeginsTransaction(const SqlTokens&) const { return true; }
    /// Whether the client is told how many rows a statement changed; SET NOCOUNT ON tells it nothing.
    virtual bool CountsRows() const { return true; }
    /// A text that a stored procedure runs for itself, as EXEC runs it; gives the rows it answers.
    virtual Recordset RunProcedureText(const QString& text) { return RunStatement(Tokenize(text)); }

    /// Records a text that the server is to run, a batch or the text of sp_executesql, and fails it as the test asks.
    void Receive(const QString& sql);
    /// Splits a text as the server reads it; "@name" stays one token.
    SqlTokens Tokenize(const QString& sql) const;
    static SqlTokens Slice(const SqlTokens& tokens, qsizetype from, qsizetype to);
    /// The parts between separators that stand outside all parentheses.
    static QList<SqlTokens> Split(const SqlTokens& tokens, const char* separator);
    /// Throws the server's message for a word that it can't read where it stands.
    [[noreturn]] void RefuseSyntax(const SqlToken& token) const;
    /// CREATE TABLE name (column type, ...): both servers refuse a column without a type.
    void RequireColumnTypes(const SqlTokens& statement) const;

    /// Runs a statement in the open transaction, or, with the client's transaction ended on the server, in the one
    /// that the statement begins.
    Recordset RunStatement(const SqlTokens& statement);
    /// Runs a statement as it stands, in the transaction that is open or in none.
    Recordset RunTranslated(const SqlTokens& statement);
    Value Evaluate(const SqlTokens& expression);
    /// Runs a statement and keeps its rows, if any, for the client.
    void RunForClient(const SqlTokens& statement);
    /// Results kept for the client so far.
    std::vector<Recordset>& Results() { return FResults; }
    /// Runs a stored procedure, which may change its arguments, and gives its return code.
    int Call(const QString& procedure, Values& arguments);

    /// The server's transaction, which statements of a text may begin and end.
    struct TransactionState {
        /// Transactions begun and not ended; SQL Server nests them, Oracle has one at most.
        int Count = 0;
        /// From the outermost on.
        QStringList Savepoints;
        /// Whether a statement has run in it.
        bool Used = false;
        /// Oracle's SET TRANSACTION READ ONLY: from here to the end of the transaction nothing is written.
        bool ReadOnly = false;
        /// Whether a statement begins a transaction when none is open: so it is on Oracle while the client has one,
        /// and on SQL Server under IMPLICIT_TRANSACTIONS ON, for the statements of the server's list.
        bool Implicit = false;
    };
    TransactionState& Transaction() { return FTransaction; }
    const TransactionState& Transaction() const { return FTransaction; }
    void BeginTransaction();
    void EndTransaction(bool commit);
    void Savepoint(const QString& name);
    /// False when there is no savepoint of that name.
    bool RollbackToSavepoint(const QString& name);
    void MakeTransactionReadOnly();
    /// The name of the savepoint that the driver makes for the client's inner level; no text can guess it.
    QString SavepointName(int level) const;

    Value& Variable(const QString& name);
    void Declare(const QString& name, const Value& value = {});
    /// The variables of an inner scope, such as a text run by a procedure: entering gives those of the outer one,
    /// leaving those of the inner.
    const QHash<QString, Value>& Variables() const;
    QHash<QString, Value> EnterScope(QHash<QString, Value> variables = {});
    QHash<QString, Value> LeaveScope(QHash<QString, Value> outer);
    void Define(const char* name, std::function<Value(const QStringList&)> function);

    const QString& LoginName() const { return FLoginName; }
    PersonnelDatabase& Server() { return FServer; }

    SqliteDatabase FDatabase;
    const SqlDialect FDialect;

private:
    struct Function {
        QByteArray Name;
        std::function<Value(const QStringList&)> Body;
    };

    /// Literals and quoted names as SQLite writes them, and no comments, which SQLite can't read when they nest.
    SqlTokens InSqliteSpelling(SqlTokens tokens) const;
    /// The driver's commit or rollback of the client's outermost level.
    void EndClientTransaction(bool commit);
    static void Register(sqlite3* handle, Function& function);

    QString SortTables(const QString& tables);
    /// Empty unless each table but the first depends on an earlier one.
    QString JoinClause(const QString& sortedTables);
    void CreateRowView(const QString& view, const QString& tables, const QString& condition);

    PersonnelDatabase& FServer;
    QString FLoginName;
    const QString FSavepointPrefix;
    bool FReadOnly = false;
    TransactionState FTransaction;
    QHash<QString, Value> FVariables;
    std::vector<Recordset> FResults;
    std::list<Function> FFunctions;
};

std::unique_ptr<Provider> OpenSqlServerSession(PersonnelDatabase& server, const QString& user, const QString& catalog);
std::unique_ptr<Provider> OpenOracleSession(PersonnelDatabase& server, const QString& user);

} // namespace zorvik
