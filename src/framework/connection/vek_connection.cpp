#include "framework/connection/vek_connection.h"

#include "data/sql_text.h"
#include "framework/connection/oracle_connection.h"
#include "framework/connection/sql_server_connection.h"
#include "platform/error.h"
#include "platform/prompts.h"

namespace zorvik {

TVekConnection::TVekConnection(TADOConnection& connection)
    : FConnection(connection), FReadQuery(NewQuery(true)), FWorkQuery(NewQuery(true))
{
}

TADOQuery& TVekConnection::GetReadQuery()
{
    return FReadQuery = NewQuery(true);
}

TADOQuery& TVekConnection::GetWorkQuery(bool readOnly)
{
    return FWorkQuery = NewQuery(readOnly);
}

TADOQuery TVekConnection::NewQuery(bool readOnly) const
{
    TADOQuery query(&FConnection);
    query.LockType = readOnly ? ltReadOnly : ltOptimistic;
    return query;
}

int TVekConnection::OpenCount(const QString& sql)
{
    TADOQuery& query = GetReadQuery();
    query.Open(sql);
    return query.RecordCount();
}

Value TVekConnection::ExecScalar(const QString& sql, const Values& parameters)
{
    return FConnection.Scalar(sql, parameters);
}

QString TVekConnection::GetCodesSQL() const
{
    return "SELECT * FROM VEKST_CODES WHERE CNAME IS NOT NULL AND CJC IS NOT NULL ORDER BY CNAME";
}

QString TVekConnection::GetLogicalFieldsSQL() const
{
    return "select Objid , Parentid , Fieldname , Forder , FieldEditor , displaylabel\r\n"
           "from vekst_fieldvcont1\r\n"
           "where fieldname is not null\r\n"
           "order by parentid , forder";
}

QString TVekConnection::GetLogicalLabelsSQL() const
{
    return "select TableName , TableJc , Objid , Parentid , Forder\r\n"
           "from vekst_fieldvcont1\r\n"
           "where fieldname is null and objid <>0\r\n"
           "order by objid";
}

SqlStatement TVekConnection::GetTableListSQL(const QString& structureTable) const
{
    return TableList(structureTable, {"1 = 1"});
}

SqlStatement TVekConnection::GetTableListSQLByName(const QString& tableName, const QString& structureTable) const
{
    return TableList(structureTable, {"C.TABLENAME = ?", {tableName}});
}

SqlStatement TVekConnection::GetTableListSQLByObjID(int objId, const QString& structureTable) const
{
    return TableList(structureTable, {"C.OBJID = ?", {objId}});
}

QString TVekConnection::TableListColumns() const
{
    return "C.OBJID as COBJID, V.OBJID as VOBJID, C.tablename as CTABLENAME, C.tablejc as CTABLEJC,\r\n"
           "  P.tablename as PTABLENAME, P.tablejc as PTABLEJC, P.objid as PTABLEID, c.forder, " +
           RightsColumn();
}

QString TVekConnection::RightsColumn() const
{
    const QString fullRights = "3";
    return (IsOwner() ? fullRights : "C." + PlainIdentifier("p_" + GetUserName().trimmed())) + " as USERRIGHT";
}

bool TVekConnection::FieldObjectExists(const QString& tableName, const TFieldDef& field)
{
    return FieldExists(tableName, field.Name);
}

void TVekConnection::Unsupported(const QString& operation) const
{
    throw Error(QString("数据库（%1）不支持操作 %2。").arg(GetProviderName(), operation));
}

SqlStatement TVekConnection::GetTableListSQLByParent(int, const QString&) const
{
    Unsupported("GetTableListSQLByParent");
}

int TVekConnection::UserRecurDelete(const QString&, const QString&, const QString&)
{
    Unsupported("UserRecurDelete");
}

bool TVekConnection::ShowResultMessage(TADOQuery&)
{
    Unsupported("ShowResultMessage");
}

bool TVekConnection::ExecSQL(const QString&)
{
    Unsupported("ExecSQL");
}

int TVekConnection::CountFields(int)
{
    Unsupported("CountFields");
}

ServerPath TVekConnection::ServerFileExists(const QString&)
{
    Unsupported("ServerFileExists");
}

QString TVekConnection::GetTableCaption(int)
{
    Unsupported("GetTableCaption");
}

bool TVekConnection::TableExists(const QString&)
{
    Unsupported("TableExists");
}

bool TVekConnection::FieldExists(const QString&, const QString&)
{
    Unsupported("FieldExists");
}

bool TVekConnection::DataSetHasField(const TADOQuery&, const QString&) const
{
    Unsupported("DataSetHasField");
}

QString TVekConnection::FindTableOfField(const QString&)
{
    Unsupported("FindTableOfField");
}

std::unique_ptr<TVekConnection> CreateConnectionObject(TADOConnection& connection)
{
    if (IsSqlServerConnection(connection))
        return std::make_unique<TVekConnectionSqlServer>(connection);
    if (IsOracleConnection(connection))
        return std::make_unique<TVekConnectionOracle>(connection);
    ShowInformation("指定的连接对象的Provider信息无法识别（" + connection.ProviderName().toUpper() + "）。");
    return nullptr;
}

bool IsSqlServerConnection(const TADOConnection& connection)
{
    return connection.ProviderName().toUpper() == SqlServerProviderName;
}

bool IsOracleConnection(const TADOConnection& connection)
{
    const QString provider = connection.ProviderName().toUpper();
    return provider == OracleProviderName || provider == OracleNativeProviderName;
}

} // namespace zorvik
