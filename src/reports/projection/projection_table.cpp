/*
 * Collects chosen rows of a page table, for chosen units and one year, in a scratch table and
 * returns the text of the SELECT that reads it. One transaction covers the work: first the
 * figures, then the unit codes and names. The caller runs the SELECT itself, and WithColumnTitles
 * relies on the order of its fields, the five labels first.
 */
#include "reports/projection/projection_table.h"

#include "data/ado_connection.h"
#include "data/sql_text.h"
#include "workbench/core/tables.h"

#include <numeric>
#include <vector>

namespace zorvik {

QString BuildProjectionTable(TADOConnection& connection, const Projection& projection)
{
    const QString pageTable = PageTableName(projection.Page);
    // Only the columns that the page table stores are copied. The scratch table has all from 1 to
    // ColCount, and the others stay null.
    const QString stored = JoinDataColumns(StoredDataColumns(connection, pageTable, projection.ColCount), ",%1");
    std::vector<int> columns(static_cast<size_t>(projection.ColCount));
    std::iota(columns.begin(), columns.end(), 1);

    Transaction transaction(connection);
    // This also removes the table of an earlier run, which would make the create below fail.
    DropTablesByPrefix(connection, "temp");
    connection.Execute("create table TempProjectionRow (objid int,UnitCode MEMO,UnitJC MEMO,StatTime CHAR(4),"
                       "RowTitle MEMO,rowno int" +
                       JoinDataColumns(columns, ",%1 FLOAT") + ')');
    const QString units = IdList(projection.Units);
    for (const ProjectedRow& row : projection.Rows) {
        // The year is passed twice, as the value for StatTime and as the filter; the parameters
        // must keep the order of the question marks.
        connection.Execute("insert into TempProjectionRow (objid,StatTime,RowTitle,rowno" + stored +
                               ") select statunit,?,?,rowno" + stored + " from " + pageTable +
                               " where stattime=? and rowno=? and statunit in (" + units + ')',
                           {projection.Year, row.Title, projection.Year, row.RowNo});
    }
    for (const Record unit : connection.Query("select objid,forder,objjc from A01 where objid in (" + units + ')')) {
        connection.Execute("update TempProjectionRow set UnitCode=?,UnitJC=? where objid=?",
                           {unit["forder"].AsTrimmed(), unit["objjc"].AsTrimmed(), unit["objid"]});
    }
    transaction.Commit();
    // Codes need not be unique, and the rows of two units must not be shuffled together.
    return "SELECT UnitCode,UnitJC,StatTime,RowTitle,rowno" + JoinDataColumns(columns, ",%1") +
           " from TempProjectionRow order by UnitCode,objid,StatTime,rowno";
}

Recordset WithColumnTitles(Recordset rows)
{
    Values titles{"　单位编码", "单位名称", "填报时间", "标题", "编号"};
    for (int field = ProjectionLabelCount; field < rows.FieldCount(); ++field)
        titles.emplace_back(rows.Fields[field].Name.toUpper());
    rows.Rows.insert(rows.Rows.begin(), titles);
    return rows;
}

} // namespace zorvik
