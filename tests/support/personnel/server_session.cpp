#include "support/personnel/server_session.h"

#include "platform/error.h"
#include "support/personnel/personnel_database.h"

#include <QSet>

namespace zorvik {

ServerSession::ServerSession(PersonnelDatabase& server) : FDatabase(server.Path()), FServer(server)
{
    FDatabase.Run("pragma synchronous = off");
    // On the real servers a double-quoted text is a name, never a literal.
    sqlite3_db_config(FDatabase.Handle(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(FDatabase.Handle(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

std::vector<Recordset> ServerSession::Query(const QString& sql, const Values& parameters)
{
    FServer.Statements.append(sql);
    if (!FServer.FailOn.isEmpty() && sql.contains(FServer.FailOn, Qt::CaseInsensitive))
        throw Error("The server refused the statement.");

    const bool inTransaction = sqlite3_get_autocommit(FDatabase.Handle()) == 0;
    FFirstInTransaction = inTransaction && !std::exchange(FTransactionUsed, inTransaction);
    FVariables.clear();
    FResults.clear();
    SqlTokens batch = Tokenize(sql);
    size_t marks = 0;
    for (SqlToken& token : batch) {
        if (token.Is("?") && marks++ < parameters.size()) {
            token.Text = QString("@parameter%1").arg(marks);
            Declare(token.Text, parameters[marks - 1]);
        }
    }
    if (marks != parameters.size())
        throw Error("Wrong number of parameters.");
    RunBatch(batch);
    return std::move(FResults);
}

int ServerSession::Execute(const QString& sql, const Values& parameters)
{
    const int before = sqlite3_total_changes(FDatabase.Handle());
    Query(sql, parameters);
    return sqlite3_total_changes(FDatabase.Handle()) - before;
}

QStringList ServerSession::TableNames()
{
    QStringList names;
    for (Record table : FDatabase.Run("select name from sqlite_master where type = 'table'"))
        names.append(table[0].AsString());
    return names;
}

void ServerSession::Begin(int)
{
    FDatabase.Run("savepoint work");
}

void ServerSession::Commit(int level)
{
    FDatabase.Run("release work");
    EndTransaction(level);
}

void ServerSession::Rollback(int level)
{
    FDatabase.Run("rollback to work");
    Commit(level);
}

void ServerSession::EndTransaction(int level)
{
    if (level > 1)
        return;
    FTransactionUsed = false;
    if (std::exchange(FReadOnlyTransaction, false))
        FDatabase.Run("pragma query_only = 0");
}

void ServerSession::MakeTransactionReadOnly()
{
    if (!FFirstInTransaction)
        throw Error("ORA-01453: SET TRANSACTION must be first statement of transaction");
    FDatabase.Run("pragma query_only = 1");
    FReadOnlyTransaction = true;
}

SqlTokens ServerSession::Tokenize(const QString& sql)
{
    SqlTokens tokens(sql);
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens.Is(i, "@"))
            tokens[i].Text += tokens.takeAt(i + 1).Text;
    }
    return tokens;
}

SqlTokens ServerSession::Slice(const SqlTokens& tokens, qsizetype from, qsizetype to)
{
    SqlTokens part;
    part.append(tokens.mid(from, to - from));
    return part;
}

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

Recordset ServerSession::RunStatement(const SqlTokens& statement)
{
    SqlTokens tokens = Translate(statement);
    Values values;
    for (SqlToken& token : tokens) {
        if (token.Text.startsWith('@'))
            values.push_back(Variable(std::exchange(token.Text, "?")));
    }
    return FDatabase.Run(tokens.Text(), values);
}

Value ServerSession::Evaluate(const SqlTokens& expression)
{
    return RunStatement(Tokenize("select " + expression.Text()))[0][0];
}

void ServerSession::RunForClient(const SqlTokens& statement)
{
    // A server gives each column of a new table or view its own name; SQLite would number a second one.
    if (statement.Is(0, "create") && statement.Is(3, "as")) {
        QSet<QString> names;
        for (const TFieldDef& field : RunStatement(Slice(statement, 4, statement.size())).Fields) {
            if (names.contains(field.Name.toLower()))
                throw Error("Column names in each table or view must be unique: " + field.Name + ".");
            names.insert(field.Name.toLower());
        }
    }
    if (Recordset result = RunStatement(statement); result.FieldCount() > 0)
        FResults.push_back(std::move(result));
}

Value& ServerSession::Variable(const QString& name)
{
    if (!FVariables.contains(name.toLower()))
        throw Error("Must declare the variable " + name + ".");
    return FVariables[name.toLower()];
}

void ServerSession::Declare(const QString& name, const Value& value)
{
    FVariables.insert(name.toLower(), value);
}

void ServerSession::Define(const char* name, std::function<Value(const QStringList&)> function)
{
    const auto call = [](sqlite3_context* context, int count, sqlite3_value** values) {
        QStringList arguments;
        for (sqlite3_value* value : std::span(values, static_cast<size_t>(count))) {
            if (sqlite3_value_type(value) == SQLITE_NULL)
                return;
            arguments.append(reinterpret_cast<const char*>(sqlite3_value_text(value)));
        }
        const Value result = (*static_cast<decltype(function)*>(sqlite3_user_data(context)))(arguments);
        if (result.GetKind() == Value::Kind::Integer)
            sqlite3_result_int64(context, result.AsLargeInt());
        else if (!result.IsNull())
            sqlite3_result_text(context, result.AsString().toUtf8(), -1, SQLITE_TRANSIENT);
    };
    sqlite3_create_function(FDatabase.Handle(), name, -1, SQLITE_UTF8, &FFunctions.emplace_back(std::move(function)),
                            call, nullptr, nullptr);
}

} // namespace zorvik
