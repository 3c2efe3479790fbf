/*
 * Adds up stored figures inside the database, one page and one parent at a time, without going
 * through a sheet. The visible flag of the unit table decides which direct subordinates count.
 * Since a sum reads only the level below, a whole tree has to be summed from the bottom up, in the
 * order that SummingOrder gives.
 */
#include "workbench/core/summing.h"

#include "data/ado_connection.h"

#include <algorithm>

namespace zorvik {

std::vector<Unit> ReadSubordinates(TADOConnection& connection, TableSet tables, int parentId)
{
    return ReadUnits(connection.Query("select objid,parentid,forder,objjc,visible from " + tables.Units() +
                                          " where parentid=? and objid<>parentid order by forder,objjc",
                                      {parentId}));
}

void StoreSumChoice(TADOConnection& connection, TableSet tables, const std::vector<Unit>& units)
{
    Transaction transaction(connection);
    for (const Unit& unit : units)
        connection.Execute("update " + tables.Units() + " set visible=? where objid=?", {unit.Visible, unit.ObjId});
    transaction.Commit();
}

void IncludeAllUnitsInSums(TADOConnection& connection, TableSet tables)
{
    connection.Execute("update " + tables.Units() + " set visible=true where visible is null or visible=0");
}

void SumChildUnits(TADOConnection& connection, TableSet tables, int page, int columnCount, const UnitYear& parent)
{
    const QString table = tables.Page(page);
    const std::vector<int> columns = StoredDataColumns(connection, table, columnCount);
    Transaction transaction(connection);
    // The old rows must go first: a unit stored as its own parent would otherwise add its previous
    // sum to the new one.
    connection.Execute("delete from " + table + " where statunit=? and stattime=?", {parent.UnitId, parent.Year});
    // Rows are matched by rowno: subordinates with 10 and 5 in X001 of row 4 give the parent 15
    // there. If no subordinate has rows for the year, the parent is left without any.
    connection.Execute("insert into " + table + " (statunit,stattime,rowno" + JoinDataColumns(columns, ",%1") +
                           ") select ?,?,rowno" + JoinDataColumns(columns, ",sum(%1)") + " from " + table +
                           " where stattime=? and statunit in (select objid from " + tables.Units() +
                           " where visible<>0 and parentid=?) group by rowno",
                       {parent.UnitId, parent.Year, parent.Year, parent.UnitId});
    transaction.Commit();
}

std::vector<int> SummingOrder(const UnitTree& units, int objId)
{
    std::vector<int> ids = units.Subtree(objId);
    // Units without subordinates have nothing to sum, but the starting unit stays in any case. If
    // 1 has the children 2 and 3, and 3 has the child 4, the subtree 1,2,3,4 shrinks to 1,3 and is
    // returned as 3,1.
    std::erase_if(ids, [&](int id) { return id != objId && units.Children(id).empty(); });
    std::ranges::reverse(ids);
    return ids;
}

} // namespace zorvik
