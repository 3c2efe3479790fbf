#include "workbench/core/unit_tree.h"

#include "data/ado_connection.h"
#include "data/sql_text.h"

#include <utility>

namespace zorvik {

std::vector<Unit> ReadUnits(const Recordset& rows)
{
    std::vector<Unit> units(rows.Rows.size());
    const auto read = [&]<typename Member>(const QString& column, Member Unit::*member, Member (Value::*as)() const) {
        const int index = rows.IndexOf(column);
        for (size_t row = 0; index >= 0 && row < units.size(); ++row)
            units[row].*member = (rows.Rows[row][index].*as)();
    };
    read("objid", &Unit::ObjId, &Value::AsInteger);
    read("parentid", &Unit::ParentId, &Value::AsInteger);
    read("forder", &Unit::Forder, &Value::AsTrimmed);
    read("objjc", &Unit::Objjc, &Value::AsTrimmed);
    read("FuZeRen", &Unit::FuZeRen, &Value::AsTrimmed);
    read("TianBaoRen", &Unit::TianBaoRen, &Value::AsTrimmed);
    read("Phone", &Unit::Phone, &Value::AsTrimmed);
    read("Address", &Unit::Address, &Value::AsTrimmed);
    read("ZipCode", &Unit::ZipCode, &Value::AsTrimmed);
    read("EMail", &Unit::EMail, &Value::AsTrimmed);
    read("DWXZ", &Unit::DWXZ, &Value::AsTrimmed);
    read("HYFL", &Unit::HYFL, &Value::AsTrimmed);
    read("searchflag", &Unit::SearchFlag, &Value::AsBoolean);
    read("visible", &Unit::Visible, &Value::AsBoolean);
    return units;
}

UnitTree::UnitTree(std::vector<Unit> units)
{
    std::vector<int> order;
    for (Unit& unit : units) {
        const int id = unit.ObjId;
        if (FNodes.try_emplace(id, Node{std::move(unit)}).second)
            order.push_back(id);
    }
    MarkRoots(order);
    std::vector<int> cycleRoots;
    for (const int id : order) {
        const Node& node = FNodes.at(id);
        const auto parent = FNodes.find(node.Row.ParentId);
        (parent == FNodes.end() ? FRoots : node.IsRoot ? cycleRoots : parent->second.Children).push_back(id);
    }
    FRoots.insert(FRoots.end(), cycleRoots.begin(), cycleRoots.end());
}

// Climbs from every unit until it meets a root, ground covered earlier, or its own trail: a cycle, cut at that unit.
void UnitTree::MarkRoots(const std::vector<int>& order)
{
    std::unordered_map<int, int> reachedFrom;
    for (const int start : order) {
        int id = start;
        while (reachedFrom.try_emplace(id, start).second && FNodes.contains(FNodes.at(id).Row.ParentId))
            id = FNodes.at(id).Row.ParentId;
        if (reachedFrom.at(id) == start)
            FNodes.at(id).IsRoot = true;
    }
}

UnitTree UnitTree::Read(TADOConnection& connection, const QString& table)
{
    return UnitTree(
        ReadUnits(connection.Query("select * from " + PlainIdentifier(table) + " order by parentid,forder,objjc")));
}

const Unit* UnitTree::Find(int objId) const
{
    const auto node = FNodes.find(objId);
    return node == FNodes.end() ? nullptr : &node->second.Row;
}

const std::vector<int>& UnitTree::Children(int objId) const
{
    static const std::vector<int> none;
    const auto node = FNodes.find(objId);
    return node == FNodes.end() ? none : node->second.Children;
}

std::vector<int> UnitTree::Subtree(int objId) const
{
    std::vector<int> ids;
    if (!Find(objId))
        return ids;
    for (std::vector<int> pending{objId}; !pending.empty();) {
        ids.push_back(pending.back());
        pending.pop_back();
        const std::vector<int>& children = Children(ids.back());
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return ids;
}

std::vector<int> UnitTree::Ancestors(int objId) const
{
    std::vector<int> ids;
    for (auto node = FNodes.find(objId); node != FNodes.end() && !node->second.IsRoot; node = FNodes.find(ids.back()))
        ids.push_back(node->second.Row.ParentId);
    return ids;
}

void SetSearchFlag(TADOConnection& connection, int objId, bool flag)
{
    const UnitTree units(ReadUnits(connection.Query("select objid,parentid from A01")));
    QList<int> ids;
    for (const std::vector<int>& part : {units.Subtree(objId), flag ? units.Ancestors(objId) : std::vector<int>()})
        ids += QList<int>(part.begin(), part.end());
    connection.Execute("update A01 set searchflag=? where objid in (" + IdList(ids) + ")", {int{flag}});
}

void MarkUnitsContaining(TADOConnection& connection, const QString& text)
{
    // Compared here rather than by LIKE, to which a "%" or "_" in the text would be a wildcard.
    const std::vector<Unit> units = ReadUnits(connection.Query("select objid,forder,objjc from A01"));
    Transaction transaction(connection);
    connection.Execute("update A01 set searchflag=0");
    for (const Unit& unit : units) {
        if (unit.Objjc.contains(text, Qt::CaseInsensitive) || unit.Forder.contains(text, Qt::CaseInsensitive))
            connection.Execute("update A01 set searchflag=1 where objid=?", {unit.ObjId});
    }
    transaction.Commit();
}

} // namespace zorvik
