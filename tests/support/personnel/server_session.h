// One login to the stand-in personnel database: what its two dialects share.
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

protected:
    explicit ServerSession(PersonnelDatabase& server);

    /// Runs a text in the server's dialect. Its parameters have become variables.
    virtual void RunBatch(const SqlTokens& batch) = 0;
    /// One plain statement of the dialect in SQLite's.
    virtual SqlTokens Translate(SqlTokens statement) const = 0;

    /// Splits a text; "@name" stays one token.
    static SqlTokens Tokenize(const QString& sql);
    static SqlTokens Slice(const SqlTokens& tokens, qsizetype from, qsizetype to);
    /// The parts between separators that stand outside all parentheses.
    static QList<SqlTokens> Split(const SqlTokens& tokens, const char* separator);

    Recordset RunStatement(const SqlTokens& statement);
    Value Evaluate(const SqlTokens& expression);
    /// Runs a statement and keeps its rows, if any, for the client.
    void RunForClient(const SqlTokens& statement);
    /// Runs a stored procedure, which may change its arguments, and gives its return code.
    int Call(const QString& procedure, Values& arguments);
    /// Oracle's SET TRANSACTION READ ONLY: from here to the end of the transaction nothing is written.
    void MakeTransactionReadOnly();
    bool InReadOnlyTransaction() const { return FReadOnlyTransaction; }
    Value& Variable(const QString& name);
    void Declare(const QString& name, const Value& value = {});
    void Define(const char* name, std::function<Value(const QStringList&)> function);

    SqliteDatabase FDatabase;

private:
    QString SortTables(const QString& tables);
    /// Empty unless each table but the first depends on an earlier one.
    QString JoinClause(const QString& sortedTables);
    void CreateRowView(const QString& view, const QString& tables, const QString& condition);

    void EndTransaction(int level);

    PersonnelDatabase& FServer;
    /// Whether the batch being run is the first of a transaction.
    bool FFirstInTransaction = false;
    bool FTransactionUsed = false;
    bool FReadOnlyTransaction = false;
    QHash<QString, Value> FVariables;
    std::vector<Recordset> FResults;
    std::list<std::function<Value(const QStringList&)>> FFunctions;
};

std::unique_ptr<Provider> OpenSqlServerSession(PersonnelDatabase& server, const QString& user, const QString& catalog);
std::unique_ptr<Provider> OpenOracleSession(PersonnelDatabase& server, const QString& user);

} // namespace zorvik
