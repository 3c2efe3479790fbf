// The stand-in's Transact-SQL: the system catalogue, batches of statements with or without semicolons, DECLARE, SET,
// IF ... ELSE, BEGIN ... END, TRY ... CATCH, EXEC of a procedure or of a text, MERGE, and the transaction statements.
#pragma once

#include "support/personnel/personnel_database.h"
#include "support/personnel/server_session.h"

namespace zorvik {

class SqlServerSession final : public ServerSession {
public:
    SqlServerSession(PersonnelDatabase& server, const QString& user, const QString& catalog);

private:
    /// The options of the session that change how later statements run.
    struct Options {
        QHash<QString, QString> Others;
    };
    /// What a procedure or a text run by EXEC may change for itself only: the server restores it at the end.
    struct Context {
        Options Settings;
    };
    struct Argument {
        Value Given;
        /// The variable after which OUTPUT is written.
        QString Output;
    };

    void CreateCatalogue(SqliteDatabase& database) override;
    void RunBatch(const SqlTokens& batch) override;
    SqlTokens Translate(SqlTokens tokens) const override;
    Value SystemVariable(const QString& name) const override;
    bool BeginsTransaction(const SqlTokens& statement) const override;
    bool CountsRows() const override;
    Recordset RunProcedureText(const QString& text) override;
    void TransactionEnded() override { FDoomed = false; }

    bool IsOwner() const { return LoginName() == PersonnelDatabase::Admin.User; }
    QString KindOf(const QString& id);

    /// Runs, or only reads, the statement that begins at `at`, and gives the place of the next.
    qsizetype Step(const SqlTokens& tokens, qsizetype at, bool run);
    /// Refuses what the server refuses when it reads the batch, before any of it runs.
    void Check(const SqlTokens& statement);
    /// The index of the END that closes the statements from `from` on.
    qsizetype BlockEnd(const SqlTokens& tokens, qsizetype from);
    /// BEGIN TRY ... END TRY BEGIN CATCH ... END CATCH at `at`, as Step.
    qsizetype TryCatch(const SqlTokens& tokens, qsizetype at, bool run);
    /// Runs a statement as the state of the transaction allows, and dooms the transaction where the server would.
    void Run(const SqlTokens& statement);
    void RunSimple(const SqlTokens& statement);
    /// SELECT, INSERT, UPDATE, DELETE, WITH, CREATE, ALTER and DROP.
    void RunData(const SqlTokens& statement);
    void AssignBySelect(const SqlTokens& statement);
    void RunMerge(const SqlTokens& statement);
    void RunTransactionStatement(const SqlTokens& statement);
    void Set(const SqlTokens& statement);

    // The procedures' side, in sql_server_procedures.cpp.
    void Exec(const SqlTokens& call);
    QList<Argument> ReadArguments(const SqlTokens& tokens);
    /// Runs a text as a batch of its own, with variables of its own, and with the context restored at its end.
    void RunDynamic(const QString& text, QHash<QString, Value> variables = {});
    /// sp_executesql @stmt, @params, values: the text runs as EXEC runs one, with its parameters for variables, and
    /// the # tables that it made are dropped when it returns.
    int ExecuteSql(const Values& arguments);

    const QString FCatalog;
    Context FContext;
    int FNesting = 0;
    /// The TRY blocks that are running, at any depth of procedures and texts.
    int FTrying = 0;
    /// Whether an error in a TRY block has made the transaction one that can only be rolled back (XACT_STATE() -1).
    bool FDoomed = false;
};

} // namespace zorvik
