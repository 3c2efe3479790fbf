#include "framework/connection/sql_server_connection.h"

#include "data/sql_text.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/prompts.h"

#include <algorithm>

namespace zorvik {
namespace {

SqlStatement ProcedureCall(const QString& procedure, Values arguments)
{
    return {"exec " + procedure + " " + Placeholders(static_cast<int>(arguments.size())), std::move(arguments)};
}

Values WithOptional(Values arguments, const QString& last)
{
    if (!last.isEmpty())
        arguments.emplace_back(last);
    return arguments;
}

/// The procedures name an icon by its Windows message-box flag.
MessageRequest MessageOfIcon(int flag)
{
    switch (flag) {
    case 16:
        return {.Caption = "错误", .Icon = MessageIcon::Error};
    case 32:
        return {.Caption = "问题", .Icon = MessageIcon::Question};
    case 48:
        return {.Caption = "警告", .Icon = MessageIcon::Warning};
    case 64:
        return {.Caption = "信息", .Icon = MessageIcon::Information};
    default:
        return {.Icon = MessageIcon::None};
    }
}

} // namespace

TVekConnectionSqlServer::TVekConnectionSqlServer(TADOConnection& connection) : TVekConnection(connection)
{
    LoadSessionInfo();
}

void TVekConnectionSqlServer::LoadSessionInfo()
{
    const Recordset session =
        GetADOConnection().Query("select system_user as [username] , db_name() as [dbname] ,IS_MEMBER('db_owner')");
    FSession = {session[0][0].AsString(), session[0][1].AsString(), session[0][2].AsInteger() == 1};
}

void TVekConnectionSqlServer::DetectStructure()
{
    if (!FStructureVersion.isEmpty())
        return;
    if (OpenCount("select * from sysobjects\r\nwhere name in ('ufield','sfield','scode') and xtype = 'U'") == 3) {
        FStructureVersion = "2000";
    } else if (OpenCount("select * from sysobjects\r\n"
                         "where (name in ('vekst_codes','vekst_fields','vekst_fieldcont0','vekst_fieldcont1',"
                         "'vekst_fieldvcont1') and xtype = 'U')\r\n"
                         "or\r\n"
                         "(name in ('ufield','sfield') and xtype = 'V')") == 7) {
        const bool hasUsers =
            OpenCount("select * from sysobjects\r\nwhere name in ('vekst_users') and xtype = 'U'") == 1;
        FStructureVersion = "2001";
        FStructureSubVersion = hasUsers ? "2" : "1";
    }
}

QString TVekConnectionSqlServer::GetStructureVersion()
{
    DetectStructure();
    return FStructureVersion;
}

QString TVekConnectionSqlServer::GetStructureSubVersion()
{
    DetectStructure();
    return FStructureSubVersion;
}

QString TVekConnectionSqlServer::SubstringExpr(const QString& expression, int start, int length) const
{
    return "SUBSTRING(" + expression + QString(",%1,%2)").arg(start).arg(length);
}

QString TVekConnectionSqlServer::GetIndicatorsSQL() const
{
    return "SELECT * FROM   VEKST_FIELDS left join vekst_codes on (fcode=cname ) ORDER BY OBJNAME";
}

SqlStatement TVekConnectionSqlServer::FieldList(const QString& structureTable, SqlStatement filter) const
{
    // PC is the parent table's primary key of the same name: a key that has one is inherited, kind 'F'.
    filter.Text = QString("select P.OBJID, P.TABLENAME, C.FIELDNAME, C.FORDER,\r\n"
                          "  case when C.FKEY = 'P' and PC.FKEY = 'P' then 'F' else C.FKEY end as FKEY,\r\n"
                          "  %2, C.FORDER as CForder\r\n"
                          "from %1 C\r\n"
                          "  join %1 P on C.PARENTID = P.OBJID\r\n"
                          "  left join %1 PP on PP.OBJID = P.PARENTID and PP.TABLENAME is not null\r\n"
                          "  left join %1 PC on PC.PARENTID = PP.OBJID and PC.FIELDNAME = C.FIELDNAME"
                          " and PC.FKEY = 'P'\r\n"
                          "where C.FIELDNAME is not null and %3\r\n"
                          "order by C.PARENTID, C.FORDER")
                      .arg(PlainIdentifier(structureTable, TempPrefix::Allowed), RightsColumn(), filter.Text);
    return filter;
}

SqlStatement TVekConnectionSqlServer::GetFieldListSQL(const QString& structureTable)
{
    return FieldList(structureTable, {"1 = 1"});
}

SqlStatement TVekConnectionSqlServer::GetTableFieldListSQL(const QString& tableName, const QString& structureTable)
{
    return FieldList(structureTable, {"P.TABLENAME = ?", {tableName}});
}

SqlStatement TVekConnectionSqlServer::TableList(const QString& structureTable, SqlStatement filter) const
{
    filter.Text = QString("select %2\r\n"
                          "from %1 C\r\n"
                          "  left join %1 P on C.PARENTID = P.OBJID and P.TABLENAME is not null\r\n"
                          "  left join VEKST_FIELDVCONT1 V on V.TABLENAME = C.TABLENAME\r\n"
                          "where %3\r\n"
                          "  and C.TABLENAME in (select TABLENAME from VEKST_FIELDVCONT1)\r\n"
                          "  and (P.OBJID is null or P.TABLENAME in (select TABLENAME from VEKST_FIELDVCONT1))\r\n"
                          "order by C.PARENTID, C.FORDER")
                      .arg(PlainIdentifier(structureTable, TempPrefix::Allowed), TableListColumns(), filter.Text);
    return filter;
}

SqlStatement TVekConnectionSqlServer::GetTableListSQLByParent(int parentId, const QString& structureTable) const
{
    return TableList(structureTable,
                     {"C.TABLENAME in (select TABLENAME from " + structureTable + " where PARENTID = ?)", {parentId}});
}

bool TVekConnectionSqlServer::DropTableIfExists(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    const QString table = PlainIdentifier(name.trimmed(), TempPrefix::Allowed);
    const QString database = table.startsWith('#') ? "tempdb.." : "";
    GetADOConnection().Execute(QString("IF (object_id('%1%2') IS not Null)drop table %2").arg(database, table));
    return true;
}

bool TVekConnectionSqlServer::TableHasData(const QString& tableName)
{
    bool hasData = false;
    RunIgnoringErrors([&] {
        const QString table = PlainIdentifier(tableName, TempPrefix::Allowed);
        const QString key = ExecScalar("select FIELDNAME from VEKST_FIELDCONT1 where FKEY = 'p' and PARENTID in "
                                       "(select OBJID from VEKST_FIELDCONT1 where TABLENAME = ?) order by FORDER",
                                       {table})
                                .AsTrimmed();
        const QString test = "select case when exists (select %1 from %2) then 1 else 0 end";
        hasData = !key.isEmpty() && ExecScalar(test.arg(PlainIdentifier(key), table)).AsInteger() == 1;
    });
    return hasData;
}

void TVekConnectionSqlServer::SetCodeTableSQL(TADOQuery& query, const QString& fieldName)
{
    query.SQL = "exec Pr_sysField2CodeTable ?";
    query.Parameters = {fieldName};
}

QString TVekConnectionSqlServer::GetCodeTableCaption(const QString& fieldName)
{
    return ExecScalar("exec Pr_sysField2CodeTableJC ?", {fieldName}).AsTrimmed();
}

QString TVekConnectionSqlServer::TableAddFilter(const QString& tableName, int number, const QString& filter)
{
    return ExecScalar("exec PR_SYSTABLEADDFILTER ?,?,?", {tableName, filter, number}).AsString();
}

bool TVekConnectionSqlServer::UserRecurUpdate(const QString& a, const QString& b, const QString& c, quint8 flag,
                                              const QString& d)
{
    return RunGuarded([&] {
        const bool hasPublicForm =
            OpenCount("select * from sysobjects where id = object_id('[dbo].[Pr_userRecurUpdateForPublic]')  "
                      "and OBJECTPROPERTY(id, 'IsProcedure') = 1 ") > 0;
        const SqlStatement call = ProcedureCall(hasPublicForm ? "Pr_userRecurUpdateForPublic" : "Pr_userRecurUpdate",
                                                WithOptional({a, b, c, flag}, d));
        GetADOConnection().Query(call.Text, call.Parameters);
    });
}

int TVekConnectionSqlServer::UserRecurDelete(const QString& key, const QString& value, const QString& extra)
{
    const SqlStatement call = ProcedureCall("Pr_userRecurDelete", WithOptional({key, value}, extra));
    TADOQuery answer(&GetADOConnection(), call.Text, call.Parameters);
    ShowResultMessage(answer);
    return 0;
}

bool TVekConnectionSqlServer::ShowResultMessage(TADOQuery& dataSet)
{
    bool nothingToShow = false;
    RunGuarded([&] {
        const CursorScope busy;
        if (!dataSet.Active())
            dataSet.Open();
        MessageRequest message;
        if (dataSet.HasField("ICON"))
            message = MessageOfIcon(dataSet.FieldByName("ICON").AsInteger());
        if (dataSet.HasField("Caption"))
            message.Caption = dataSet.FieldByName("Caption").AsString();
        if (dataSet.HasField("LabelText")) {
            nothingToShow = dataSet.FieldByName("LabelText").IsNull();
            message.Text = dataSet.FieldByName("LabelText").AsString();
        } else {
            message.Caption.clear();
            message.Text = "未知信息结果。列名：" + dataSet.Data().FieldNames().join(',');
        }
        if (!nothingToShow)
            Prompt().Message(message);
    });
    return nothingToShow;
}

bool TVekConnectionSqlServer::ExecSQL(const QString& sql)
{
    return RunIgnoringErrors([&] { GetADOConnection().Execute(sql); });
}

int TVekConnectionSqlServer::CountFields(int parentId)
{
    return ExecScalar("select count(fieldname) from vekst_fieldcont1 where parentid=?", {parentId}).AsInteger();
}

ServerPath TVekConnectionSqlServer::ServerFileExists(const QString& path)
{
    enum Column { IsFile, IsFolder, ParentExists };
    const Recordset answer = GetADOConnection().Query("exec master..xp_fileexist ?", {path.trimmed()});
    if (answer[0][IsFile].AsBoolean())
        return ServerPath::File;
    if (!answer[0][ParentExists].AsBoolean())
        return ServerPath::NoParentFolder;
    return answer[0][IsFolder].AsBoolean() ? ServerPath::Folder : ServerPath::Missing;
}

QString TVekConnectionSqlServer::GetTableCaption(int objId)
{
    return ExecScalar("select tablejc from vekst_fieldcont1 where objid=?", {objId}).AsString();
}

bool TVekConnectionSqlServer::TableExists(const QString& name)
{
    return ExecScalar("select count(*) from sysobjects where type = 'U' and name = ?", {name}).AsInteger() > 0;
}

bool TVekConnectionSqlServer::FieldExists(const QString& tableName, const QString& fieldName)
{
    return ExecScalar("select count(*) from SYSCOLUMNS where id = object_id(?) and name = ?",
                      {tableName, fieldName.trimmed()})
               .AsInteger() > 0;
}

bool TVekConnectionSqlServer::DataSetHasField(const TADOQuery& dataSet, const QString& fieldName) const
{
    return std::ranges::any_of(dataSet.Fields(), [&](const TFieldDef& field) {
        return field.Name.trimmed().compare(fieldName, Qt::CaseInsensitive) == 0;
    });
}

QString TVekConnectionSqlServer::FindTableOfField(const QString& fieldName)
{
    const auto tableOf = [this](const QString& field) {
        return ExecScalar("select tablename from vekst_fieldcont1 where objid = "
                          "(select top 1 parentid from vekst_fieldcont1 where fieldname = ? order by objid)",
                          {field})
            .AsTrimmed();
    };
    const QString table = tableOf(fieldName);
    return table.isEmpty() && fieldName.startsWith('H', Qt::CaseInsensitive) ? tableOf(fieldName.mid(1)) : table;
}

} // namespace zorvik
