/*
 * Makes a database view of the records that meet a report row's condition, and builds the SELECTs
 * that fill the row's cells from it. CreateRowView has to come first: it leaves the condition and
 * its tables in FCondition and FTables, on which BuildCellQuery relies for the columns. Tables
 * that a column needs beyond the view are joined by relations read from the database. SQL Server
 * and Oracle take separate branches. DropTempView finds the view again because its name stays the
 * same within a process.
 */
#include "reports/statistics/row_view.h"

#include "data/ado_connection.h"
#include "data/sql_text.h"
#include "framework/connection/vek_connection.h"
#include "framework/session.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/guard.h"
#include "platform/prompts.h"
#include "reports/statistics/sql_templates.h"
#include "reports/statistics/statistic_note.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSysInfo>

namespace zorvik {
namespace {

QString DropViewStatement(const QString& name)
{
    return "if exists (select * from sysobjects where id = object_id(N'" + name +
           "') and OBJECTPROPERTY(id, N'IsView') = 1)\r\nDROP VIEW " + name;
}

} // namespace

QString GetTempViewName(bool isSqlServer)
{
    constexpr int Digits = 8;
    const QByteArray machine =
        QCryptographicHash::hash(QSysInfo::machineUniqueId() + GetHostName().toUtf8(), QCryptographicHash::Sha256);
    const QString name = "T_VEKUV" + QString(machine.toHex().left(Digits).toUpper());
    // The hash tells machines apart, and the process id tells apart programs on one machine:
    // process 4660 adds "__00001234".
    return isSqlServer ? name + Format("__%.8x", QCoreApplication::applicationPid()) : name;
}

void DropTempView(TADOConnection& connection)
{
    // Cleaning up must not raise an error of its own; without a connection, or on another
    // database, nothing is dropped.
    RunIgnoringErrors([&] {
        if (connection.Connected() && IsSqlServerConnection(connection))
            connection.Execute(DropViewStatement(GetTempViewName(true)));
    });
}

RowView::RowView(TADOConnection& connection, bool isSqlServer)
    : FConnection(connection), FIsSqlServer(isSqlServer), FName(GetTempViewName(isSqlServer))
{
}

bool RowView::CreateRowView(const QString& rowCondition, const QString& pageCondition, bool quick)
{
    // False means that there is nothing to count. A blank row condition leaves FCondition and
    // FTables as they were.
    if (rowCondition.trimmed().isEmpty())
        return false;
    FCondition = CombineConditions(rowCondition, pageCondition, false);
    if (!FIsSqlServer)
        FCondition = WithOracleFunctions(WithSingleQuotes(FCondition));
    FTables = GetUsedTableNames("WHERE\r\n" + FCondition);
    if (FTables.isEmpty())
        ShowInformation("创建视图时，用户表为空，无法继续。");

    const QStringList arguments = {QuotedStr(FName), QuotedStr(FTables.join(',')), QuotedStr(FCondition)};
    // This branch returns before the quick test, so true says nothing here about whether a record
    // meets the row.
    if (!FIsSqlServer) {
        FConnection.Execute(" begin Pr_sysSTATCreateRowView(" + arguments.join(',') + ");end;");
        return true;
    }
    // Rows reuse one view name, so the view of the row before has to go first.
    FConnection.Execute(DropViewStatement(FName));
    FConnection.Execute("Pr_sysSTATCreateRowView " + arguments.join(" , "));
    if (!quick)
        return true;
    // One record is enough to tell; an empty view gives false.
    const ReadOnlyScope readOnly(FConnection);
    return !FConnection.Query("Select Top 1 * from " + FName).IsEmpty();
}

CellQuery RowView::BuildCellQuery(const ColumnDefinition& column)
{
    QString condition = WithSingleQuotes(column.Condition.trimmed());
    if (!FIsSqlServer)
        condition = WithOracleFunctions(condition);
    const QString select = "SELECT\r\n" + column.Aggregate;
    // Tables used by the aggregate or the condition but not held in the view have to be joined in;
    // fields of the view's own tables are addressed by flattened names instead.
    const QStringList otherTables = RemoveListedNames(GetUsedTableNames(select + "\r\nWHERE\r\n" + condition), FTables);
    const QString aggregate = FlattenQualifiedNames(column.Aggregate, FTables);
    condition = FlattenQualifiedNames(condition, FTables);

    QString cellSql, detailSql;
    if (otherTables.isEmpty()) {
        const QString source = " from " + FName + (condition.isEmpty() ? "" : " where " + condition);
        cellSql = "select " + aggregate + source;
        detailSql = "select *" + source;
    } else {
        // The brackets hold an OR of the column's condition together, since AND binds tighter:
        // (a=1 OR b=2) AND k=m.
        if (const QString joins = BuildJoinClause(otherTables); !joins.isEmpty())
            condition = condition.isEmpty() ? joins : '(' + condition + ") AND " + joins;
        // With neither a condition nor a relation, the SELECT would pair each view row with each
        // row of the other tables: 10 and 20 rows would give 200.
        if (condition.isEmpty())
            throw Error("表 " + otherTables.join(',') + " 与行条件中的表 " + FTables.join(',') +
                        " 没有关联，无法统计。");
        const QString source = "FROM " + FName + ',' + otherTables.join(',') + "\r\nWHERE " + condition;
        cellSql = "SELECT \r\n" + aggregate + "\r\n" + source;
        detailSql = "SELECT * " + source;
    }
    // Outside SQL Server the cell gets its query without a detail script.
    if (!FIsSqlServer)
        return {cellSql};
    // The script makes the view over the row's tables alone: the detail SELECT joins the others itself, and with them
    // in the view too it would show rows several times.
    return {cellSql, BuildStatisticNote({DropViewStatement(FName),
                                         BuildViewScript(FName, FTables, FCondition, GetUsedTableNames(select)),
                                         detailSql, FTables + otherTables})};
}

QString RowView::BuildJoinClause(const QStringList& otherTables)
{
    // Read once and kept in FRelations, so further columns of this RowView cost no query.
    if (!FRelations) {
        FRelations = FConnection.Query("select P.TABLENAME as fParentName, C.tablename as fTableName, PK.fieldname\r\n"
                                       "from vekst_fieldcont1 C, vekst_fieldcont1 P, vekst_fieldcont1 PK\r\n"
                                       "where C.parentid = P.objid and PK.parentid = P.objid and PK.FKEY = 'P'\r\n"
                                       "  and PK.fieldname is not null and C.tablename is not null\r\n"
                                       "order by C.tablename");
    }
    const auto isOther = [&](const QString& table) { return otherTables.contains(table, Qt::CaseInsensitive); };
    QStringList relations;
    for (Record relation : *FRelations) {
        const QString parent = relation[0].AsTrimmed(), child = relation[1].AsTrimmed();
        // A parent of one of the view's tables needs its relation as much as a child does.
        if (!isOther(child) && !(isOther(parent) && FTables.contains(child, Qt::CaseInsensitive)))
            continue;
        // The view names a field by its table, an underscore and the field. With A01 in the view,
        // A02 outside it and the key A0100, the relation reads A01_A0100=A02.A0100.
        const auto keyOf = [&](const QString& table) {
            return PlainIdentifier(table) + (isOther(table) ? '.' : '_') + PlainIdentifier(relation[2].AsTrimmed());
        };
        relations.append(keyOf(parent) + '=' + keyOf(child));
    }
    return relations.join(" AND ");
}

} // namespace zorvik
