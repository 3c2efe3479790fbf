#include "workbench/core/unit_procedures.h"

#include "data/sql_text.h"
#include "platform/error.h"
#include "platform/guard.h"
#include "workbench/core/tables.h"

#include <algorithm>

namespace zorvik {
namespace {

const QStringList DetailColumns = {"objjc",   "FuZeRen", "TianBaoRen", "Phone", "Address",
                                   "ZipCode", "EMail",   "forder",     "DWXZ",  "HYFL"};

/// In the order of DetailColumns. Readers of A01 expect a blank in place of an empty text.
Values DetailValues(const Unit& unit)
{
    Values values;
    for (const QString& text :
         {unit.Objjc, unit.FuZeRen, unit.TianBaoRen, unit.Phone, unit.Address, unit.ZipCode, unit.EMail, unit.Forder})
        values.emplace_back(text.isEmpty() ? " " : text);
    values.insert(values.end(), {unit.DWXZ, unit.HYFL});
    return values;
}

int NextId(TADOConnection& connection)
{
    const Value highest = connection.Scalar("SELECT MAX(OBJID) FROM A01");
    if (highest.IsNull())
        throw Error("单位表中没有汇总单位，无法新增单位。");
    return highest.AsInteger() + 1;
}

void CreatePageRows(TADOConnection& connection, const QString& table, int objId, const QString& year)
{
    connection.Execute("delete from " + table + " where statunit = ?", {objId});
    connection.Execute(QString("insert into %1 (statunit, stattime, rowno) "
                               "select ?, stattime, rowno from %1 where statunit = ? and stattime = ?")
                           .arg(table),
                       {objId, RootUnitId, year});
}

} // namespace

int InsertUnit(TADOConnection& connection, const Unit& unit, const QString& year, int lastPage)
{
    Transaction transaction(connection);
    const int objId = unit.ObjId == NextFreeId ? NextId(connection) : unit.ObjId;
    // A01 has no key that would refuse this, and the unit's figures would be deleted below.
    if (!connection.Query("select objid from A01 where objid = ?", {objId}).IsEmpty())
        throw Error(QString("序号为%1的单位已经存在，无法新增单位。").arg(objId));

    Values values = DetailValues(unit);
    values.insert(values.end(), {objId, unit.ParentId, 1, true});
    connection.Execute(QString("insert into A01 (%1,objid,parentid,searchflag,visible) values (%2)")
                           .arg(DetailColumns.join(u','), Placeholders(static_cast<int>(values.size()))),
                       values);
    for (int page = 1; page <= lastPage && objId != RootUnitId; ++page)
        CreatePageRows(connection, PageTableName(page), objId, year);
    transaction.Commit();
    return objId;
}

bool CreateUnit(TADOConnection& connection, bool skipPageRows, const Unit& unit, const QString& year, int lastPage)
{
    return RunGuarded([&] { InsertUnit(connection, unit, year, skipPageRows ? 0 : lastPage); });
}

bool HaveSameDetails(const Unit& a, const Unit& b)
{
    return DetailValues(a) == DetailValues(b);
}

void WriteUnitDetails(TADOConnection& connection, const Unit& unit)
{
    Values values = DetailValues(unit);
    values.emplace_back(unit.ObjId);
    if (connection.Execute("update A01 set " + DetailColumns.join("=?,") + "=? where objid=?", values) == 0)
        throw Error(QString("单位[%1]已不存在，无法修改。").arg(unit.Objjc));
}

void DeleteUnitSubtree(TADOConnection& connection, int objId, bool withDescendants)
{
    if (objId == 0)
        return;
    // UNION keeps each unit once, which ends the walk on a cycle.
    connection.Execute(withDescendants ? "with recursive subtree(id) as "
                                         "(select ? union select objid from A01, subtree where parentid = id) "
                                         "delete from A01 where objid in subtree"
                                       : "delete from A01 where objid = ?",
                       {objId});
}

void DeleteUnitData(TADOConnection& connection, const QList<int>& objIds, int lastPage)
{
    if (objIds.isEmpty())
        return;
    QStringList tables = {"A02", "A04", "NOTETB"};
    tables.removeIf([&](const QString& table) { return !connection.TableExists(table); });
    for (int page = 1; page <= lastPage; ++page)
        tables << PageTableName(page);

    const QString ids = IdList(objIds);
    Transaction transaction(connection);
    connection.Execute(QString("delete from A01 where objid in (%1)").arg(ids));
    for (const QString& table : tables)
        connection.Execute(QString("delete from %1 where statunit in (%2)").arg(table, ids));
    transaction.Commit();
}

int HighestUnitId(TADOConnection& connection)
{
    int highest = connection.Scalar("select max(objid) from A01").AsInteger();
    for (const QString& table : connection.GetTableNames()) {
        if (!table.startsWith("temp", Qt::CaseInsensitive) &&
            connection.GetFieldNames(table).contains("statunit", Qt::CaseInsensitive))
            highest =
                std::max(highest, connection.Scalar("select max(statunit) from " + BracketedName(table)).AsInteger());
    }
    return highest;
}

} // namespace zorvik
