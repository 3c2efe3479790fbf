#include "data/ado_connection.h"

#include "data/provider.h"
#include "data/read_only_log.h"
#include "data/read_only_text.h"
#include "data/sql_text.h"
#include "data/sql_tokens.h"
#include "platform/error.h"

#include <exception>

namespace zorvik {
namespace {

enum class TransactionCall { None, Begin, Commit, Rollback };

TransactionCall RecogniseTransactionCall(const QString& sql)
{
    // Nearly every statement is ruled out here, without being split into tokens.
    const QStringView text = QStringView(sql).trimmed();
    if (text.isEmpty() || !QStringView(u"BCRbcr").contains(text.front()))
        return TransactionCall::None;

    SqlTokens tokens(text);
    if (tokens.Is(tokens.size() - 1, ";"))
        tokens.removeLast();
    if (tokens.size() > 2 || (tokens.size() == 2 && !tokens.Is(1, "TRANSACTION") && !tokens.Is(1, "TRAN")))
        return TransactionCall::None;
    if (tokens.Is(0, "BEGIN"))
        return TransactionCall::Begin;
    if (tokens.Is(0, "COMMIT"))
        return TransactionCall::Commit;
    return tokens.Is(0, "ROLLBACK") ? TransactionCall::Rollback : TransactionCall::None;
}

ServerKind KindOfServer(const QString& dbmsName)
{
    // The names that the drivers give; a Sybase server, which FreeTDS calls "SQL Server", reads text otherwise.
    const QString name = dbmsName.trimmed();
    if (name.compare("Microsoft SQL Server", Qt::CaseInsensitive) == 0)
        return ServerKind::SqlServer;
    if (name.compare("Oracle", Qt::CaseInsensitive) == 0)
        return ServerKind::Oracle;
    return ServerKind::Other;
}

/// The type of a parameter of sp_executesql, which must be declared; a null is bound as a text.
QString DeclaredType(const Value& value)
{
    switch (value.GetKind()) {
    case Value::Kind::Boolean:
        return "bit";
    case Value::Kind::Integer:
        return "bigint";
    case Value::Kind::Float:
        return "float";
    case Value::Kind::DateTime:
        return "datetime2";
    case Value::Kind::Bytes:
        return "varbinary(max)";
    default:
        return "nvarchar(max)";
    }
}

/// The text with its "?" marks, as SQL Server reads the text, made the parameters @P1, @P2 and so on, and their
/// declaration for sp_executesql. Nothing but the marks changes.
std::pair<QString, QString> WithNamedParameters(const QString& sql, const Values& parameters)
{
    if (parameters.empty())
        return {sql, {}};
    SqlTokens tokens(sql, SqlDialect::TransactSql);
    // What follows the last token, blanks and comments, is no token's lead.
    const QString tail = sql.mid(tokens.Text().size());
    QStringList declarations;
    for (SqlToken& token : tokens) {
        if (!token.Is("?"))
            continue;
        if (declarations.size() == static_cast<qsizetype>(parameters.size()))
            throw Error("SQL语句中的参数多于给定的值。");
        token.Text = QString("@P%1").arg(declarations.size() + 1);
        declarations << token.Text + u' ' + DeclaredType(parameters[static_cast<size_t>(declarations.size())]);
    }
    if (declarations.size() != static_cast<qsizetype>(parameters.size()))
        throw Error("SQL语句中的参数少于给定的值。");
    return {tokens.Text() + tail, declarations.join(", ")};
}

/// What a SQL Server session holds now.
struct SessionState {
    int Transactions = 0;
    bool NoCount = false;
};

/// The question has no table, so that under IMPLICIT_TRANSACTIONS ON it begins nothing; `first` goes before it.
SessionState ReadSessionState(Provider& link, const QString& first = {})
{
    const std::vector<Recordset> results = link.Query(first + "select @@TRANCOUNT, @@OPTIONS & 512", {});
    if (results.empty() || results.front().IsEmpty())
        throw Error("数据库没有回答事务的状态。");
    const Recordset& state = results.front();
    return {.Transactions = state[0][0].AsInteger(), .NoCount = state[0][1].AsInteger() != 0};
}

QString SetNoCount(bool on)
{
    return on ? "SET NOCOUNT ON" : "SET NOCOUNT OFF";
}

} // namespace

TADOConnection::TADOConnection() = default;

TADOConnection::TADOConnection(const QString& connectionString)
{
    Open(connectionString);
}

TADOConnection::~TADOConnection() = default;

void TADOConnection::SetConnectionString(const QString& connectionString)
{
    Close();
    FConnectionString = connectionString;
    FEmbedded = ProviderName().compare(JetProviderName, Qt::CaseInsensitive) == 0;
}

QString TADOConnection::ProviderName() const
{
    return ConnectionOptions(FConnectionString).Get("Provider");
}

void TADOConnection::Open()
{
    if (Connected())
        return;
    ConnectionOptions options(FConnectionString);
    options.Timeouts = Timeouts;
    FProvider = FindProvider(ProviderName())(options);
    FServerName = FEmbedded ? QString() : FProvider->DbmsName();
    FKind = FEmbedded ? ServerKind::Embedded : KindOfServer(FServerName);
    FProvider->SetReadOnly(FReadOnly);
}

void TADOConnection::Open(const QString& connectionString)
{
    SetConnectionString(connectionString);
    Open();
}

void TADOConnection::Close()
{
    FProvider.reset();
    FLevel = 0;
}

template <typename Run>
auto TADOConnection::RunHeld(const QString& sql, Run run)
{
    if (FHeld.Transactions == 0)
        return run();
    // A link opened afresh would have no transaction.
    if (FHeld.Ended || !Connected())
        throw Error("只读的事务已经结束，这条SQL语句没有运行：\r\n" + sql);
    std::exception_ptr failure;
    QString message;
    try {
        auto result = run();
        RequireTransactionHeld(sql, {});
        return result;
    } catch (const Error& error) {
        if (FHeld.Ended)
            throw;
        failure = std::current_exception();
        message = MessageOf(error);
    }
    // A text that fails may have ended the transaction too, as a deadlock does.
    try {
        RequireTransactionHeld(sql, message);
    } catch (const Error&) {
        if (FHeld.Ended)
            throw;
    }
    std::rethrow_exception(failure);
}

int TADOConnection::Execute(const QString& sql, const Values& parameters)
{
    if (FReadOnly && !FEmbedded) {
        const Sent sent = ReadOnlyText(sql, parameters);
        return RunHeld(sql, [&] {
            return sent.Unread ? Link().ExecuteUnread(*sent.Unread) : Link().Execute(sent.Sql, sent.Parameters);
        });
    }
    return RunAsTransactionCall(sql) ? 0 : RunHeld(sql, [&] { return Link().Execute(sql, parameters); });
}

Recordset TADOConnection::Query(const QString& sql, const Values& parameters)
{
    std::vector<Recordset> results = QueryAll(sql, parameters);
    return results.empty() ? Recordset() : std::move(results.front());
}

std::vector<Recordset> TADOConnection::QueryAll(const QString& sql, const Values& parameters)
{
    if (FReadOnly && !FEmbedded) {
        const Sent sent = ReadOnlyText(sql, parameters);
        return RunHeld(sql, [&] {
            return sent.Unread ? Link().QueryUnread(*sent.Unread) : Link().Query(sent.Sql, sent.Parameters);
        });
    }
    return RunAsTransactionCall(sql) ? std::vector<Recordset>()
                                     : RunHeld(sql, [&] { return Link().Query(sql, parameters); });
}

Value TADOConnection::Scalar(const QString& sql, const Values& parameters)
{
    const Recordset result = Query(sql, parameters);
    return result.IsEmpty() ? Value() : result[0][0];
}

QList<int> TADOConnection::QueryIntegers(const QString& sql, const Values& parameters)
{
    QList<int> numbers;
    for (Record record : Query(sql, parameters))
        numbers << record[0].AsInteger();
    return numbers;
}

QStringList TADOConnection::GetTableNames()
{
    return Link().TableNames();
}

bool TADOConnection::TableExists(const QString& table)
{
    return GetTableNames().contains(table, Qt::CaseInsensitive);
}

FieldDefs TADOConnection::GetFieldDefs(const QString& table)
{
    return Query("select * from " + QuoteName(table) + " where 0<>0").Fields;
}

QStringList TADOConnection::GetFieldNames(const QString& table)
{
    return Recordset{GetFieldDefs(table), {}}.FieldNames();
}

ServerKind TADOConnection::Kind()
{
    Link();
    return FKind;
}

QString TADOConnection::ServerName()
{
    Link();
    return FServerName;
}

QString TADOConnection::QuoteName(const QString& name) const
{
    return FEmbedded ? BracketedName(name) : PlainIdentifier(name, TempPrefix::Allowed);
}

int TADOConnection::BeginTrans()
{
    Link().Begin(FLevel + 1);
    return ++FLevel;
}

void TADOConnection::CommitTrans()
{
    if (!InTransaction())
        throw Error("没有正在进行的事务，无法提交。");
    // A commit that fails leaves the transaction open, to be rolled back.
    FProvider->Commit(FLevel);
    --FLevel;
}

void TADOConnection::RollbackTrans()
{
    if (!InTransaction())
        throw Error("没有正在进行的事务，无法回滚。");
    FProvider->Rollback(FLevel--);
}

Provider& TADOConnection::Link()
{
    Open();
    return *FProvider;
}

namespace {

/// Logs the refusal, as the check logs its own, and throws it with the text.
[[noreturn]] void RefuseReadOnly(const QString& sql, const QString& why, const QString& message)
{
    qCWarning(ReadOnlyLog).noquote() << "拒绝以只读方式执行（" + why + "）：\n" + sql.trimmed();
    throw Error(message + "，SQL语句没有运行：\r\n" + sql.trimmed());
}

} // namespace

TADOConnection::Sent TADOConnection::ReadOnlyText(const QString& sql, const Values& parameters)
{
    switch (Kind()) {
    case ServerKind::SqlServer: {
        // A driver reads the text it is given, and may rewrite it; a parameter's value it sends as it is. The server
        // also puts back, when sp_executesql returns, the SET options and the database that the text changed.
        const auto [text, declarations] = WithNamedParameters(sql, parameters);
        RequireLoggedReadOnlyText(text, SqlDialect::TransactSql);
        return {.Unread = ExecuteSqlCall{text, declarations, parameters}};
    }
    case ServerKind::Oracle:
        RequireLoggedReadOnlyText(sql, SqlDialect::Oracle);
        // Qt makes every :name of a text with parameters a "?" of its own, in comments and q'...' literals too, so
        // that the text sent would not be the text checked.
        if (!parameters.empty() && sql.contains(u':')) {
            RefuseReadOnly(sql, "带参数的Oracle语句中有冒号",
                           "带参数的只读SQL语句在Oracle上不能有冒号“:”，驱动程序会把“:名称”改成参数");
        }
        return {sql, parameters};
    default:
        // SQLite among them: its reading is neither server's, and query_only doesn't stop what a query calls, such
        // as load_extension.
        break;
    }
    const QString name = FServerName.trimmed().isEmpty() ? QString("未知") : FServerName.trimmed();
    RefuseReadOnly(sql, "数据库的种类是" + name,
                   QString("只读的SQL语句只能在SQL Server或Oracle数据库上执行，这个数据库的种类是“%1”").arg(name));
}

void TADOConnection::RequireTransactionHeld(const QString& sql, const QString& failure)
{
    // Unknown until the server answers.
    FHeld.NoCountChanged = true;
    const SessionState state = ReadSessionState(*FProvider);
    FHeld.NoCountChanged = state.NoCount != FHeld.NoCount;
    if (state.Transactions >= FHeld.Transactions)
        return;
    FHeld.Ended = true;
    throw Error("这条SQL语句结束了只读的事务，它和此前的SQL语句所做的修改可能已经保存，运行已停止：\r\n" + sql +
                (failure.isEmpty() ? QString() : "\r\n" + failure));
}

bool TADOConnection::RunAsTransactionCall(const QString& sql)
{
    // Untrusted text must not end its caller's transaction: an embedded engine refuses it, and a server never gets
    // a commit or a rollback from it.
    if (FReadOnly)
        return false;
    const TransactionCall call = RecogniseTransactionCall(sql);
    if (call == TransactionCall::Begin)
        BeginTrans();
    else if (call == TransactionCall::Commit)
        CommitTrans();
    else if (call == TransactionCall::Rollback)
        RollbackTrans();
    return call != TransactionCall::None;
}

void TADOConnection::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    if (Connected())
        FProvider->SetReadOnly(readOnly);
}

Transaction::Transaction(TADOConnection& connection) : FConnection(connection), FLevel(connection.BeginTrans()) {}

Transaction::~Transaction()
{
    try {
        while (!FCommitted && FConnection.FLevel >= FLevel)
            FConnection.RollbackTrans();
    } catch (const std::exception&) {
        // Dropping the link is the one other way to be sure that the work is undone.
        FConnection.Close();
    }
}

void Transaction::Commit()
{
    if (FCommitted || FConnection.FLevel != FLevel)
        throw Error("事务已经中断，数据没有保存。");
    FConnection.CommitTrans();
    FCommitted = true;
}

ReadOnlyScope::ReadOnlyScope(TADOConnection& connection)
    : FConnection(connection), FWasReadOnly(connection.FReadOnly), FOuterHeld(connection.FHeld)
{
    if (!FConnection.FEmbedded) {
        FLevel = FConnection.BeginTrans();
        try {
            const ServerKind kind = FConnection.Kind();
            // Oracle takes this only as the first statement of a transaction, so an inner scope has the rollback alone.
            if (FLevel == 1 && kind == ServerKind::Oracle)
                FConnection.Link().Execute("SET TRANSACTION READ ONLY", {});
            else if (kind == ServerKind::SqlServer)
                HoldTransaction();
        } catch (const std::exception&) {
            try {
                FConnection.RollbackTrans();
            } catch (const std::exception&) {
                FConnection.Close();
            }
            throw;
        }
    }
    FConnection.SetReadOnly(true);
}

void ReadOnlyScope::HoldTransaction()
{
    Provider& link = FConnection.Link();
    SessionState state = ReadSessionState(link);
    if (state.Transactions == 0) {
        // The driver is in implicit mode, where a first statement outside the server's list would commit on its own.
        state = ReadSessionState(link, "BEGIN TRANSACTION; ");
        if (state.Transactions == 0)
            throw Error("无法开始只读的事务，SQL语句没有运行。");
    }
    FConnection.FHeld = {.Transactions = state.Transactions, .NoCount = state.NoCount};
}

ReadOnlyScope::~ReadOnlyScope()
{
    FConnection.SetReadOnly(FWasReadOnly);
    const TADOConnection::HeldSession held = std::exchange(FConnection.FHeld, FOuterHeld);
    // What ended this scope's transaction ended an outer scope's too.
    FConnection.FHeld.Ended = FOuterHeld.Ended || (held.Ended && FOuterHeld.Transactions > 0);
    try {
        // The driver's rollback may want a transaction to end; the text has left none.
        if (held.Ended && held.Transactions > 0 && FLevel == 1 && FConnection.FLevel == 1)
            FConnection.FProvider->Execute("BEGIN TRANSACTION", {});
        while (FLevel > 0 && FConnection.FLevel >= FLevel)
            FConnection.RollbackTrans();
        // The option is not undone by the rollback, and the connection's later statements count on it.
        if (held.NoCountChanged && FConnection.Connected())
            FConnection.FProvider->Execute(SetNoCount(held.NoCount), {});
    } catch (const std::exception&) {
        // Dropping the link is the one other way to be sure that nothing is kept.
        FConnection.Close();
    }
}

} // namespace zorvik
