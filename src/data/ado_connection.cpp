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

bool IsOracleProvider(const QString& provider)
{
    const QString name = provider.toUpper();
    return name == OracleProviderName || name == OracleNativeProviderName;
}

/// How the server behind a provider reads text; Plain when its kind is unknown.
SqlDialect DialectOf(const QString& provider)
{
    if (IsOracleProvider(provider))
        return SqlDialect::Oracle;
    return provider.startsWith("SQLOLEDB", Qt::CaseInsensitive) ? SqlDialect::TransactSql : SqlDialect::Plain;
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

int TADOConnection::Execute(const QString& sql, const Values& parameters)
{
    RequireReadOnlyText(sql);
    return RunAsTransactionCall(sql) ? 0 : Link().Execute(sql, parameters);
}

Recordset TADOConnection::Query(const QString& sql, const Values& parameters)
{
    std::vector<Recordset> results = QueryAll(sql, parameters);
    return results.empty() ? Recordset() : std::move(results.front());
}

std::vector<Recordset> TADOConnection::QueryAll(const QString& sql, const Values& parameters)
{
    RequireReadOnlyText(sql);
    return RunAsTransactionCall(sql) ? std::vector<Recordset>() : Link().Query(sql, parameters);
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

void TADOConnection::RequireReadOnlyText(const QString& sql) const
{
    if (FReadOnly && !FEmbedded)
        RequireLoggedReadOnlyText(sql, DialectOf(ProviderName()));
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

ReadOnlyScope::ReadOnlyScope(TADOConnection& connection) : FConnection(connection), FWasReadOnly(connection.FReadOnly)
{
    if (!FConnection.FEmbedded) {
        FLevel = FConnection.BeginTrans();
        try {
            // Oracle takes this only as the first statement of a transaction, so an inner scope has the rollback alone.
            if (FLevel == 1 && IsOracleProvider(FConnection.ProviderName()))
                FConnection.Link().Execute("SET TRANSACTION READ ONLY", {});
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

ReadOnlyScope::~ReadOnlyScope()
{
    FConnection.SetReadOnly(FWasReadOnly);
    try {
        while (FLevel > 0 && FConnection.FLevel >= FLevel)
            FConnection.RollbackTrans();
    } catch (const std::exception&) {
        // Dropping the link is the one other way to be sure that nothing is kept.
        FConnection.Close();
    }
}

} // namespace zorvik
