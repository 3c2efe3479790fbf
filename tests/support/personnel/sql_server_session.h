// The stand-in's Transact-SQL: the system catalogue, batches of statements with or without semicolons, DECLARE, SET,
// IF ... ELSE, BEGIN ... END, EXEC, the transaction statements, the session's SET options and identity, and the
// system procedures that run a text of their own.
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
        /// NOEXEC, PARSEONLY and FMTONLY: statements are read and not run; FMTONLY still describes a SELECT's columns.
        bool NoExec = false;
        bool ParseOnly = false;
        bool FmtOnly = false;
        /// SHOWPLAN_ALL, _TEXT or _XML, lower case: statements give their plan instead of running.
        QString ShowPlan;
        /// At most this many rows from a SELECT and changed by a statement; 0 for no limit.
        int RowCount = 0;
        QHash<QString, QString> Others;
    };
    /// What a procedure or a text run by EXEC may change for itself only: the server restores it at the end.
    struct Context {
        Options Settings;
        /// The principals taken on by EXECUTE AS and SETUSER, the latest last.
        QStringList Identities;
    };
    struct Argument {
        /// "@name" of "@name = value", lower case; empty for a value by position.
        QString Name;
        Value Given;
        /// The variable after which OUTPUT is written.
        QString Output;
        /// Whether it is written as a literal without N.
        bool NarrowLiteral = false;
    };
    struct Prepared {
        QString Parameters;
        QString Text;
    };

    void CreateCatalogue(SqliteDatabase& database) override;
    void RunBatch(const SqlTokens& batch) override;
    SqlTokens Translate(SqlTokens tokens) const override;
    Value SystemVariable(const QString& name) const override;
    bool BeginsTransaction(const SqlTokens& statement) const override;
    bool CountsRows() const override;
    Recordset RunProcedureText(const QString& text) override;

    QString CurrentUser() const;
    bool IsOwner() const { return CurrentUser() == PersonnelDatabase::Admin.User; }
    QString KindOf(const QString& id);

    /// Runs, or only reads, the statement that begins at `at`, and gives the place of the next.
    qsizetype Step(const SqlTokens& tokens, qsizetype at, bool run);
    /// Refuses what the server refuses when it reads the batch, before any of it runs.
    void Check(const SqlTokens& statement);
    void RunSimple(const SqlTokens& statement);
    /// SELECT, INSERT, UPDATE, DELETE, WITH, CREATE, ALTER and DROP.
    void RunData(const SqlTokens& statement);
    void AssignBySelect(const SqlTokens& statement);
    void RunTransactionStatement(const SqlTokens& statement);
    void Set(const SqlTokens& statement);
    void Impersonate(const QString& principal, bool stacked);
    bool Suppressed() const;
    /// SET NOEXEC OFF and the like, which run while the option is on.
    bool EndsSuppression(const SqlTokens& statement) const;
    void ShowWithoutRunning(const SqlTokens& statement);

    // The procedures' side, in sql_server_procedures.cpp.
    void Exec(const SqlTokens& call);
    QList<Argument> ReadArguments(const SqlTokens& tokens);
    /// sp_executesql and the others that run a text; false for any other name.
    bool CallSystemProcedure(const QString& name, QList<Argument>& arguments);
    /// Runs a text as a batch of its own, with its own variables declared by the parameter list and bound to the
    /// values, and with the context restored at its end.
    void RunDynamic(const QString& text, const QString& parameterList, const QList<Argument>& values);
    /// sp_MSforeachtable: each command once for each table, with its name for the character that stands for it.
    void RunForEachTable(const QList<Argument>& arguments);
    int Prepare(const QString& parameterList, const QString& text);
    void RunPrepared(int handle, const QList<Argument>& values);

    const QString FCatalog;
    Context FContext;
    QHash<int, Prepared> FPrepared;
    int FLastHandle = 0;
    int FNesting = 0;
    /// What the reading of the batch found.
    int FStatementsRead = 0;
    bool FShowPlanRead = false;
};

} // namespace zorvik
