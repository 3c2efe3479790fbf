#include "framework/connection/oracle_connection.h"

#include "data/sql_text.h"
#include "platform/guard.h"

#include <QScopeGuard>
#include <QStringList>

namespace zorvik {
namespace {

QString CreatePhysicalFieldsTable(const QString& tableName)
{
    // Oracle accepts no parameters in a CREATE statement.
    const auto only = [&](const QString& alias) {
        return tableName.isEmpty() ? QString() : " AND " + alias + ".TABLENAME = " + QuotedStr(tableName);
    };
    return QString(
               "CREATE TABLE VEKST_FIELDCONT1_TEMP\r\nAS\r\n"
               "SELECT C.OBJID, C.PARENTID, C.PTABLENAME, C.FIELDNAME, C.FORDER,\r\n"
               "  CASE WHEN P.PCFKEY = 'P' AND C.FKEY = 'P' THEN 'F' ELSE C.FKEY END AS FKEY\r\n"
               "FROM (SELECT c.*, p.PARENTID AS PParentid, p.TABLENAME AS PTABLENAME\r\n"
               "      FROM VEKST_FIELDCONT1 c, VEKST_FIELDCONT1 p\r\n"
               "      WHERE c.PARENTID = p.OBJID AND c.FIELDNAME IS NOT NULL%1) C,\r\n"
               "     (SELECT PP.objid AS PPObjid, PC.FIELDNAME AS PCFieldname, PC.FKEY AS PCFKEY\r\n"
               "      FROM VEKST_FIELDCONT1 PC, VEKST_FIELDCONT1 PP\r\n"
               "      WHERE PC.PARENTID = PP.OBJID AND PP.TABLENAME IS NOT NULL AND PC.FIELDNAME IS NOT NULL%2) P\r\n"
               "WHERE C.PParentid = P.PPObjid(+) AND C.FIELDNAME = P.PCFieldname(+) AND P.PCFKEY(+) = 'P'")
        .arg(only("p"), only("PP"));
}

/// A logical field belongs to the nearest heading above it that names a table.
QString CreateLogicalFieldsTable()
{
    constexpr int MaxDepth = 7;
    QString cases, copies, joins;
    for (int level = 2; level <= MaxDepth; ++level) {
        cases +=
            QString("  WHEN V%1.TABLENAME IS NOT NULL AND V%1.TABLEJC IS NOT NULL THEN V%1.TABLENAME\r\n").arg(level);
        copies += QString(", VEKST_FIELDVCONT1 V%1").arg(level);
        joins += QString("\r\n  AND V%1.PARENTID = V%2.OBJID(+)").arg(level - 1).arg(level);
    }
    return QString("CREATE TABLE VEKST_FIELDVCONT1_TEMP\r\nAS\r\n"
                   "SELECT CASE\r\n%1  END AS TABLENAME,\r\n"
                   "  V1.OBJID AS VOBJID, V1.FIELDNAME, V1.DISPLAYLABEL, V1.FORDER AS VFORDER\r\n"
                   "FROM VEKST_FIELDVCONT1 V1%2\r\n"
                   "WHERE V1.OBJID <> 0 AND V1.FIELDNAME IS NOT NULL%3")
        .arg(cases, copies, joins);
}

} // namespace

TVekConnectionOracle::TVekConnectionOracle(TADOConnection& connection) : TVekConnection(connection)
{
    LoadSessionInfo();
}

void TVekConnectionOracle::LoadSessionInfo()
{
    FSession = {.UserName = ExecScalar("select user from dual").AsString(), .IsOwner = true};
}

QString TVekConnectionOracle::GetStructureVersion()
{
    const Value tables = ExecScalar("select COUNT(*) from user_tables where upper(table_name) = 'VEKST_FIELDS'");
    return tables.AsInteger() > 0 ? "2001.1" : "";
}

QString TVekConnectionOracle::SubstringExpr(const QString& expression, int start, int length) const
{
    return "SUBSTR(" + expression + QString(",%1,%2)").arg(start).arg(length);
}

QString TVekConnectionOracle::GetIndicatorsSQL() const
{
    return "SELECT * FROM VEKST_FIELDS ORDER BY OBJNAME";
}

SqlStatement TVekConnectionOracle::FieldList(const QString& tableName)
{
    for (const char* table : {"VEKST_FIELDCONT1_TEMP", "VEKST_FIELDVCONT1_TEMP", "VEKST_FIELDCODES_TEMP"})
        DropTableIfExists(table);
    GetADOConnection().Execute(CreatePhysicalFieldsTable(tableName));
    GetADOConnection().Execute(CreateLogicalFieldsTable());
    GetADOConnection().Execute("CREATE TABLE VEKST_FIELDCODES_TEMP\r\nAS\r\n"
                               "SELECT F.* , CD.CLEN , CD.CJCLEN\r\n"
                               "FROM VEKST_FIELDS F , VEKST_CODES CD\r\n"
                               "WHERE F.FCODE = CD.CNAME(+)");
    return {QString("SELECT C.OBJID, C.PTABLENAME AS TABLENAME, C.FIELDNAME, F.OBJJC, F.FTYPE, F.FLEN, F.FDEC,\r\n"
                    "  F.FDEFAULT, F.FCHECK, F.FCODE, F.OBJEXPLAIN, C.FORDER, C.FKEY, VT.displaylabel, F.CLEN,\r\n"
                    "  F.CJCLEN, %1, C.FORDER AS CForder, VT.VFORDER AS VFORDER\r\n"
                    "FROM VEKST_FIELDCONT1_TEMP C, VEKST_FIELDCODES_TEMP F, VEKST_FIELDVCONT1_TEMP VT\r\n"
                    "WHERE C.FIELDNAME = F.OBJNAME AND C.Ptablename = VT.tablename AND C.fieldname = VT.fieldname\r\n"
                    "ORDER BY C.PARENTID, VT.VOBJID")
                .arg(RightsColumn())};
}

SqlStatement TVekConnectionOracle::GetFieldListSQL(const QString&)
{
    return FieldList({});
}

SqlStatement TVekConnectionOracle::GetTableFieldListSQL(const QString& tableName, const QString&)
{
    return FieldList(PlainIdentifier(tableName));
}

SqlStatement TVekConnectionOracle::TableList(const QString& structureTable, SqlStatement filter) const
{
    filter.Text = QString("SELECT %2\r\n"
                          "FROM %1 C, %1 P, VEKST_FIELDVCONT1 V\r\n"
                          "WHERE C.PARENTID = P.OBJID(+) AND P.TABLENAME(+) IS NOT NULL\r\n"
                          "  AND C.TABLENAME = V.TABLENAME(+) AND C.TABLENAME IS NOT NULL AND %3\r\n"
                          "ORDER BY C.PARENTID, C.FORDER")
                      .arg(PlainIdentifier(structureTable), TableListColumns(), filter.Text);
    return filter;
}

bool TVekConnectionOracle::DropTableIfExists(const QString& name)
{
    GetADOConnection().Execute(QString("declare num int;\r\n"
                                       "Begin    \r\n"
                                       "  Select count(*) into num from user_tables    \r\n"
                                       "  where table_name = '%1';    \r\n"
                                       "  If num>=1 then    \r\n"
                                       "    Execute immediate ' DROP TABLE %1';    \r\n"
                                       "  End if;    \r\n"
                                       "End;")
                                   .arg(PlainIdentifier(name)));
    return true;
}

bool TVekConnectionOracle::TableHasData(const QString& tableName)
{
    return ExecScalar("select count(*) from " + PlainIdentifier(tableName)).AsLargeInt() > 0;
}

void TVekConnectionOracle::SetCodeTableSQL(TADOQuery& query, const QString& fieldName)
{
    const QString table = ExecScalar("select fcode from vekst_fields where objname = ?", {fieldName}).AsTrimmed();
    query.SQL = "select objid, parentid, objname, objjc, objpy from " + PlainIdentifier(table) +
                " where objid <> 0 order by parentid, objname";
    query.Parameters.clear();
}

QString TVekConnectionOracle::GetCodeTableCaption(const QString& fieldName)
{
    return ExecScalar("select cjc from vekst_codes where cname in (select fcode from vekst_fields where objname = ?)",
                      {fieldName})
        .AsTrimmed();
}

QString TVekConnectionOracle::TableAddFilter(const QString& tableName, int number, const QString& filter)
{
    // The procedure answers in an output argument, which a work table carries back.
    const QString carrier = "VEKTEMPTABLE01_1";
    DropTableIfExists(carrier);
    GetADOConnection().Execute("create table " + carrier + "(ss varchar(4000))");
    const auto drop = qScopeGuard([&] { RunIgnoringErrors([&] { DropTableIfExists(carrier); }); });
    GetADOConnection().Execute("declare s varchar(4000);\r\n"
                               "begin\r\n"
                               "  PR_SYSTABLEADDFILTER(?, ?, ?, s);\r\n"
                               "  insert into " +
                                   carrier + " values (s);\r\nend;",
                               {tableName, filter, number});
    return ExecScalar("select * from " + carrier).AsString();
}

bool TVekConnectionOracle::UserRecurUpdate(const QString& a, const QString& b, const QString& c, quint8 flag,
                                           const QString&)
{
    GetADOConnection().Execute("begin Pr_userRecurUpdate(?, ?, ?, ?); end;", {a, b, c, flag});
    return true;
}

} // namespace zorvik
