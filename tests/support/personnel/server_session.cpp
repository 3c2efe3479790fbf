/*
 * Plays one connection to a SQL Server or Oracle server on top of a SQLite connection. Query
 * records the text, turns parameters into variables and hands the tokens to RunBatch; single
 * statements then pass through RunStatement and RunTranslated, which respell them for SQLite and
 * bind the variables. FTransaction mirrors the server's view of the transaction, including its
 * nesting count and savepoints, and has to stay in step with what SQLite really has open. Client
 * requests by level and statements in the text both work on that one state.
 */
#include "support/personnel/server_session.h"

#include "data/sql_text.h"
#include "platform/error.h"
#include "support/personnel/personnel_database.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>

namespace zorvik {
namespace {

void Configure(SqliteDatabase& database)
{
    database.Run("pragma synchronous = off");
    // On the real servers a double-quoted text is a name, never a literal.
    sqlite3_db_config(database.Handle(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(database.Handle(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

// The tokenizer gives numbers the kind Word, so a leading digit is what tells them from names.
bool IsNumber(const SqlToken& token)
{
    return token.Type == SqlToken::Kind::Word && !token.Text.isEmpty() && token.Text.front().isDigit();
}

} // namespace

// The prefix is "z" and 16 hexadecimal digits, zero-padded, so that the client's savepoints do not
// collide with names used in the statements themselves.
ServerSession::ServerSession(PersonnelDatabase& server, SqlDialect dialect, const QString& user)
    : FDatabase(server.Path()), FDialect(dialect), FServer(server), FLoginName(user),
      FSavepointPrefix(QString("z%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0')))
{
    Configure(FDatabase);
}

// The text is listed before it can be refused, so failed statements appear in Statements as well.
// FailOn leaves an open transaction as it is, whereas DeadlockOn rolls it back before the error
// goes out, whatever its nesting count.
void ServerSession::Receive(const QString& sql)
{
    FServer.Statements.append({sql, FReadOnly});
    if (!FServer.FailOn.isEmpty() && sql.contains(FServer.FailOn, Qt::CaseInsensitive))
        throw Error("The server refused the statement.");
    if (FDialect == SqlDialect::TransactSql && !FServer.DeadlockOn.isEmpty() &&
        sql.contains(FServer.DeadlockOn, Qt::CaseInsensitive)) {
        if (FTransaction.Count > 0)
            EndTransaction(false);
        throw Error("Transaction (Process ID 57) was deadlocked on lock resources with another process and has been "
                    "chosen as the deadlock victim. Rerun the transaction.");
    }
}

// Each "?" becomes a variable: with the parameters 7 and 'x', "A = ? and B = ?" turns into "A =
// @parameter1 and B = @parameter2". Variables and results of the previous call are dropped first.
std::vector<Recordset> ServerSession::Query(const QString& sql, const Values& parameters)
{
    Receive(sql);
    FVariables.clear();
    FResults.clear();
    SqlTokens batch = Tokenize(sql);
    size_t marks = 0;
    for (SqlToken& token : batch) {
        // The count goes up for a surplus mark too, so the check after the loop catches too many
        // marks as well as too few.
        if (token.Is("?") && marks++ < parameters.size()) {
            token.Text = QString("@parameter%1").arg(marks);
            Declare(token.Text, parameters[marks - 1]);
        }
    }
    if (marks != parameters.size())
        throw Error("Wrong number of parameters.");
    // Runs when RunBatch throws, too. Used then tells MakeTransactionReadOnly that the open
    // transaction has already seen a batch.
    const auto settle = qScopeGuard([this] {
        // Outside the client's transaction Oracle's driver commits each statement.
        if (FDialect == SqlDialect::Oracle && !FTransaction.Implicit && FTransaction.Count > 0)
            EndTransaction(true);
        FTransaction.Used = FTransaction.Count > 0;
    });
    RunBatch(batch);
    return std::move(FResults);
}

// The difference of SQLite's running totals covers the whole batch: two updates of 3 and 2 rows
// give 5.
int ServerSession::Execute(const QString& sql, const Values& parameters)
{
    const int before = sqlite3_total_changes(FDatabase.Handle());
    Query(sql, parameters);
    return CountsRows() ? sqlite3_total_changes(FDatabase.Handle()) - before : 0;
}

QStringList ServerSession::TableNames()
{
    QStringList names;
    for (Record table : FDatabase.Run("select name from sqlite_master where type = 'table'"))
        names.append(table[0].AsString());
    return names;
}

// Level 1 is the transaction itself and deeper levels are savepoints in it. Begin(1), Begin(2),
// Rollback(2) undoes what came after the second call and leaves the transaction open.
void ServerSession::Begin(int level)
{
    if (level == 1) {
        if (FDialect == SqlDialect::TransactSql && FServer.Driver == SqlServerDriver::ImplicitTransactions) {
            // SET IMPLICIT_TRANSACTIONS ON, and nothing is open yet.
            FTransaction.Implicit = true;
            return;
        }
        // On Oracle the statements begin it, on SQL Server FreeTDS's request does.
        FTransaction.Implicit = FDialect == SqlDialect::Oracle;
        // A transaction that a statement has already begun is taken over; counting it again would
        // make the client's commit on SQL Server merely lower the count.
        if (FTransaction.Count == 0)
            BeginTransaction();
        return;
    }
    // The driver's SAVE TRANSACTION levelN, or SAVEPOINT levelN, which on Oracle may begin the transaction.
    if (FTransaction.Count == 0) {
        if (FDialect == SqlDialect::TransactSql)
            throw Error("Cannot issue SAVE TRANSACTION when there is no active transaction.");
        BeginTransaction();
    }
    Savepoint(SavepointName(level));
}

void ServerSession::Commit(int level)
{
    // The last entry of a name is the right one: after Begin(2), Rollback(2), Begin(2) the name is
    // listed twice, and SQLite also releases the newest. A savepoint that is no longer listed
    // makes the commit do nothing.
    if (level == 1) {
        EndClientTransaction(true);
    } else if (const qsizetype index = FTransaction.Savepoints.lastIndexOf(SavepointName(level)); index >= 0) {
        // The driver sends nothing; releasing the savepoint here leaves its work to the level below, as there.
        FDatabase.Run("release " + SqliteName(SavepointName(level)));
        // SQLite's release also ends the savepoints set after the named one, so they leave the
        // list together with it.
        FTransaction.Savepoints.resize(index);
    }
}

void ServerSession::Rollback(int level)
{
    if (level == 1)
        return EndClientTransaction(false);
    const QString name = SavepointName(level);
    if (!RollbackToSavepoint(name)) {
        if (FDialect == SqlDialect::Oracle)
            throw Error("ORA-01086: savepoint '" + name.toUpper() +
                        "' never established in this session or is invalid");
        throw Error("Cannot roll back " + name + ". No transaction or savepoint of that name was found.");
    }
}

void ServerSession::EndClientTransaction(bool commit)
{
    // Cleared first, because EndTransaction carries this flag over into the new state. Left set,
    // it would let the next suitable statement begin another transaction.
    FTransaction.Implicit = false;
    if (FTransaction.Count == 0) {
        // Microsoft's drivers ask "IF @@TRANCOUNT > 0"; FreeTDS's request finds no transaction, as a COMMIT or
        // ROLLBACK TRANSACTION would.
        if (FDialect == SqlDialect::TransactSql && FServer.Driver == SqlServerDriver::BeginsAtOnce)
            throw Error(QString("The %1 TRANSACTION request has no corresponding BEGIN TRANSACTION.")
                            .arg(commit ? "COMMIT" : "ROLLBACK"));
        return;
    }
    // On SQL Server only the outermost COMMIT commits.
    if (commit && FDialect == SqlDialect::TransactSql && FTransaction.Count > 1)
        --FTransaction.Count;
    else
        EndTransaction(commit);
}

// Only the step from 0 to 1 reaches SQLite, which has no nested "begin"; further calls just raise
// the count.
void ServerSession::BeginTransaction()
{
    if (FTransaction.Count++ > 0)
        return;
    FDatabase.Run("begin");
    FTransaction.Used = false;
}

void ServerSession::EndTransaction(bool commit)
{
    // SQLite can roll back by itself after some errors, and a "commit" or "rollback" would then
    // fail for want of a transaction.
    if (sqlite3_get_autocommit(FDatabase.Handle()) == 0)
        FDatabase.Run(commit ? "commit" : "rollback");
    if (FTransaction.ReadOnly)
        FDatabase.Run("pragma query_only = 0");
    // Everything but Implicit goes back to its default, so the savepoint names and the nesting
    // count are dropped together.
    FTransaction = {.Implicit = FTransaction.Implicit};
    TransactionEnded();
}

void ServerSession::Savepoint(const QString& name)
{
    FDatabase.Run("savepoint " + SqliteName(name));
    // Listed only once SQLite has accepted it, so the list never names a savepoint that failed to
    // be set.
    FTransaction.Savepoints.append(name);
}

// Searches from the newest savepoint back. With a, b, c set, rolling back to b leaves a and b
// listed. Returns false without touching anything if the name is unknown, and leaves the error to
// the caller.
bool ServerSession::RollbackToSavepoint(const QString& name)
{
    // SQL Server's transaction names are case-sensitive; Oracle's savepoints are names like any other.
    const Qt::CaseSensitivity cases = FDialect == SqlDialect::Oracle ? Qt::CaseInsensitive : Qt::CaseSensitive;
    qsizetype index = FTransaction.Savepoints.size() - 1;
    while (index >= 0 && FTransaction.Savepoints[index].compare(name, cases) != 0)
        --index;
    if (index < 0)
        return false;
    // The savepoint stays, as on the servers; those after it go.
    FDatabase.Run("rollback to " + SqliteName(FTransaction.Savepoints[index]));
    FTransaction.Savepoints.resize(index + 1);
    return true;
}

void ServerSession::MakeTransactionReadOnly()
{
    if (FTransaction.Count > 0 && FTransaction.Used)
        throw Error("ORA-01453: SET TRANSACTION must be first statement of transaction");
    if (FTransaction.Count == 0)
        BeginTransaction();
    FDatabase.Run("pragma query_only = 1");
    FTransaction.ReadOnly = true;
}

QString ServerSession::SavepointName(int level) const
{
    return QString("%1_%2").arg(FSavepointPrefix).arg(level);
}

Value ServerSession::SystemVariable(const QString& name) const
{
    throw Error("Must declare the scalar variable \"" + name + "\".");
}

// Joins the signs and the word to one token: "@", "@", "rowcount" grow to "@@" and then
// "@@rowcount", where the loop stops because the text is no longer all signs. A blank or comment
// in between prevents the joining.
SqlTokens ServerSession::Tokenize(const QString& sql) const
{
    SqlTokens tokens(sql, FDialect);
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        // "@name" and "@@name"
        while (i + 1 < tokens.size() && !tokens[i].Text.isEmpty() &&
               tokens[i].Text.count(u'@') == tokens[i].Text.size() && tokens[i + 1].Lead.isEmpty() &&
               (tokens[i + 1].Type == SqlToken::Kind::Word || tokens.Is(i + 1, "@"))) {
            tokens[i].Text += tokens.takeAt(i + 1).Text;
            tokens[i].Type = SqlToken::Kind::Word;
        }
    }
    return tokens;
}

SqlTokens ServerSession::Slice(const SqlTokens& tokens, qsizetype from, qsizetype to)
{
    SqlTokens part;
    part.append(tokens.mid(from, to - from));
    return part;
}

// An empty list gives no parts, and a separator at the very end adds no empty part: "a, b," gives
// two.
QList<SqlTokens> ServerSession::Split(const SqlTokens& tokens, const char* separator)
{
    QList<SqlTokens> parts;
    for (qsizetype from = 0; from < tokens.size();) {
        const qsizetype to = tokens.FindInScope(from, {separator});
        parts.append(Slice(tokens, from, to));
        from = to + 1;
    }
    return parts;
}

void ServerSession::RefuseSyntax(const SqlToken& token) const
{
    if (FDialect != SqlDialect::Oracle)
        throw Error("Incorrect syntax near '" + token.Text + "'.");
    if (token.Type == SqlToken::Kind::Word)
        throw Error("ORA-00900: invalid SQL statement");
    throw Error("ORA-00911: invalid character");
}

// SQLite accepts a column without a type, which the servers refuse. In "create table T(A int, B)"
// the entry B has a single token and is refused.
void ServerSession::RequireColumnTypes(const SqlTokens& statement) const
{
    const qsizetype open = statement.FindInScope(2, {"(", "as"});
    if (!statement.Is(open, "("))
        return;
    const qsizetype close = statement.FindInScope(open + 1, {});
    // Oracle's CREATE TABLE name (columns) AS SELECT takes the types from the query.
    if (statement.Is(close + 1, "as"))
        return;
    qsizetype at = open + 1;
    for (const SqlTokens& column : Split(Slice(statement, open + 1, close), ",")) {
        // Moves past the entry and its separator, so that at - 1 is the token that ends the entry.
        // For B in the example above that is the ")", which the SQL Server message then names.
        at += column.size() + 1;
        const bool constraint = column.Is(0, "constraint") || column.Is(0, "primary") || column.Is(0, "unique") ||
                                column.Is(0, "foreign") || column.Is(0, "check") || column.Is(0, "index");
        if (column.size() < 2 && !constraint) {
            if (FDialect == SqlDialect::Oracle)
                throw Error("ORA-00902: invalid datatype");
            RefuseSyntax(statement.value(at - 1, statement.last()));
        }
    }
}

// Rewrites what SQLite would read differently, token by token, and leaves the words alone. A
// comment before a token shrinks to a blank, and a word stuck to a number gets one, since SQLite
// rejects "1and" as a malformed number. Quoted names and literals are decoded and quoted again in
// SQLite's way.
SqlTokens ServerSession::InSqliteSpelling(SqlTokens tokens) const
{
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        SqlToken& token = tokens[i];
        if (!token.Lead.trimmed().isEmpty())
            token.Lead = " ";
        else if (token.Lead.isEmpty() && token.Type == SqlToken::Kind::Word && i > 0 && IsNumber(tokens[i - 1]))
            token.Lead = " ";
        if (token.Type == SqlToken::Kind::QuotedName) {
            // Neither server quotes with `name`, nor Oracle with [name].
            if (token.Text.startsWith('`') || (FDialect == SqlDialect::Oracle && token.Text.startsWith('[')))
                RefuseSyntax({SqlToken::Kind::Symbol, token.Text.left(1)});
            token.Text = SqliteName(token.Name());
        } else if (token.Type == SqlToken::Kind::Literal) {
            token.Text = QuotedStr(token.LiteralText());
        }
    }
    return tokens;
}

// This is where an implicit transaction really starts: Begin may only have set the flag, and the
// first statement that BeginsTransaction accepts opens it. RunTranslated skips this step.
Recordset ServerSession::RunStatement(const SqlTokens& statement)
{
    if (FTransaction.Implicit && FTransaction.Count == 0 && BeginsTransaction(statement))
        BeginTransaction();
    return RunTranslated(statement);
}

Recordset ServerSession::RunTranslated(const SqlTokens& statement)
{
    SqlTokens tokens = Translate(InSqliteSpelling(statement));
    Values values;
    for (SqlToken& token : tokens) {
        // "@@" has to be tested first, as such a token also starts with "@". The values are
        // collected in token order, which is the order of the "?" marks left behind.
        if (token.Text.startsWith("@@"))
            values.push_back(SystemVariable(std::exchange(token.Text, "?")));
        else if (token.Text.startsWith('@'))
            values.push_back(Variable(std::exchange(token.Text, "?")));
    }
    return FDatabase.Run(tokens.Text(), values);
}

// The expression is run as a query of one row and one column: "@n + 1" with @n = 4 gives 5.
Value ServerSession::Evaluate(const SqlTokens& expression)
{
    return RunStatement(Tokenize("select " + expression.Text()))[0][0];
}

void ServerSession::RunForClient(const SqlTokens& statement)
{
    // A server gives each column of a new table or view its own name; SQLite would number a second one.
    if (statement.Is(0, "create") && statement.Is(3, "as")) {
        // In "create table T as select ..." the query starts at token 4. It is run once just for
        // its column names, compared without regard to case, before the statement itself runs.
        QSet<QString> names;
        for (const TFieldDef& field : RunStatement(Slice(statement, 4, statement.size())).Fields) {
            if (names.contains(field.Name.toLower()))
                throw Error("Column names in each table or view must be unique: " + field.Name + ".");
            names.insert(field.Name.toLower());
        }
    }
    // A statement without columns, such as an insert, adds nothing to the results.
    if (Recordset result = RunStatement(statement); result.FieldCount() > 0)
        FResults.push_back(std::move(result));
}

// Names are kept in lower case, so @Name and @name are one variable. The reference points into the
// hash, so do not hold it across a Declare or a change of scope.
Value& ServerSession::Variable(const QString& name)
{
    if (!FVariables.contains(name.toLower()))
        throw Error("Must declare the scalar variable \"" + name + "\".");
    return FVariables[name.toLower()];
}

// Declaring a name again replaces its value.
void ServerSession::Declare(const QString& name, const Value& value)
{
    FVariables.insert(name.toLower(), value);
}

const QHash<QString, Value>& ServerSession::Variables() const
{
    return FVariables;
}

// Swaps in a fresh set of variables and returns the outer one, which the caller has to keep and
// give back to LeaveScope. LeaveScope returns the inner set, so its final values can still be
// read.
QHash<QString, Value> ServerSession::EnterScope(QHash<QString, Value> variables)
{
    return std::exchange(FVariables, std::move(variables));
}

QHash<QString, Value> ServerSession::LeaveScope(QHash<QString, Value> outer)
{
    return std::exchange(FVariables, std::move(outer));
}

void ServerSession::Register(sqlite3* handle, Function& function)
{
    const auto call = [](sqlite3_context* context, int count, sqlite3_value** values) {
        QStringList arguments;
        for (sqlite3_value* value : std::span(values, static_cast<size_t>(count))) {
            // Returning without a result yields NULL, so one NULL argument makes the whole call
            // NULL and the body is not run.
            if (sqlite3_value_type(value) == SQLITE_NULL)
                return;
            arguments.append(reinterpret_cast<const char*>(sqlite3_value_text(value)));
        }
        // An Error must not travel through SQLite's C code, so it is turned into an error of the
        // running statement.
        try {
            const Value result = (*static_cast<decltype(Function::Body)*>(sqlite3_user_data(context)))(arguments);
            if (result.GetKind() == Value::Kind::Integer)
                sqlite3_result_int64(context, result.AsLargeInt());
            else if (!result.IsNull())
                sqlite3_result_text(context, result.AsString().toUtf8(), -1, SQLITE_TRANSIENT);
        } catch (const Error& error) {
            sqlite3_result_error(context, MessageOf(error).toUtf8(), -1);
        }
    };
    // SQLite keeps the address of Body and accepts any number of arguments (-1). The Function must
    // therefore stay where it is for as long as the connection can call it.
    sqlite3_create_function(handle, function.Name.constData(), -1, SQLITE_UTF8, &function.Body, call, nullptr, nullptr);
}

void ServerSession::Define(const char* name, std::function<Value(const QStringList&)> function)
{
    // Stored in FFunctions first, because Register passes on the address of the stored element and
    // not of a temporary.
    Register(FDatabase.Handle(), FFunctions.emplace_back(Function{name, std::move(function)}));
}

} // namespace zorvik
