#include "framework/metadata/physical_structure.h"

#include "platform/guard.h"

#include <algorithm>
#include <array>

namespace zorvik {
namespace {

/// The rights of tables and of fields, by the value 0 to 3 of the user's right column.
using RightsTable = std::array<int, 4>;
constexpr RightsTable TableRights = {0, 2, 1, 3};
constexpr RightsTable FieldRights = {0, 1, 2, 2};

int RightOf(Record row, const RightsTable& rights)
{
    const int stored = row["USERRIGHT"].AsInteger();
    return stored >= 0 && stored < std::ssize(rights) ? rights[stored] : 0;
}

FieldKeyKind KeyKindOf(const QString& key)
{
    if (key.startsWith('P'))
        return FieldKeyKind::Primary;
    if (key.startsWith('F'))
        return FieldKeyKind::Inherited;
    return key.startsWith('Y') ? FieldKeyKind::Secondary : FieldKeyKind::None;
}

Recordset Open(TVekConnection& connection, const SqlStatement& statement)
{
    return connection.GetADOConnection().Query(statement.Text, statement.Parameters);
}

std::unique_ptr<TVEKTable> TableOf(Record row)
{
    auto table = std::make_unique<TVEKTable>();
    table->ObjID = row["COBJID"].AsInteger();
    table->ParentID = row["PTABLEID"].AsInteger();
    table->Order = row["forder"].AsInteger();
    table->CTableName = row["CTABLENAME"].AsTrimmed();
    table->CTableJc = row["CTABLEJC"].AsTrimmed();
    table->PTableName = row["PTABLENAME"].AsTrimmed();
    table->PTableJc = row["PTABLEJC"].AsTrimmed();
    table->VObjID = row["VOBJID"].AsInteger();
    table->Right = RightOf(row, TableRights);
    return table;
}

} // namespace

TVEKTableList::TVEKTableList(TVekConnection& connection, const std::unique_ptr<TVEKZhiBiaoList>& indicators)
    : TVekDblist(connection), FIndicators(indicators)
{
    Sort();
}

TVEKTable* TVEKTableList::FindItem(const QString& name)
{
    TVEKTable* table = TVekDblist::FindItem(name);
    return !table && OnDemand ? LoadTableByName(name) : table;
}

TVEKTable* TVEKTableList::LoadTableByName(const QString& name)
{
    return LoadTables(FConnection.GetTableListSQLByName(name, PhysicalStructureTable));
}

TVEKTable* TVEKTableList::LoadTables(const SqlStatement& tableList, TbaseList<TVEKTable>* target)
{
    if (target) {
        target->Clear();
        target->Unique = false;
    }
    TVEKTable* table = nullptr;
    for (Record row : Open(FConnection, tableList)) {
        const QString name = row["CTABLENAME"].AsTrimmed();
        table = TVekDblist::FindItem(name);
        if (!table) {
            auto loaded = TableOf(row);
            LoadFields(*loaded);
            table = &Add(name, std::move(loaded));
        }
        if (target)
            target->PutItem(name, table);
    }
    return table;
}

void TVEKTableList::LoadFields(TVEKTable& table)
{
    for (Record row : Open(FConnection, FConnection.GetTableFieldListSQL(table.CTableName, PhysicalStructureTable))) {
        const QString name = row["fieldname"].AsTrimmed();
        TVEKField& field = table.Fields.Add(name, std::make_unique<TVEKField>());
        field.ObjID = row["objid"].AsInteger();
        field.Order = row["forder"].AsInteger();
        field.CForder = row["CForder"].AsInteger();
        field.TableName = row["tablename"].AsTrimmed();
        field.FieldName = name;
        field.KeyKind = KeyKindOf(row["fkey"].AsString());
        field.Indicator = {FIndicators, name};
        field.Right = RightOf(row, FieldRights);
    }
}

TVEKPhysicalStructure::TVEKPhysicalStructure(TVekConnection& connection,
                                             const std::unique_ptr<TVEKZhiBiaoList>& indicators)
    : TableList(connection, indicators), FConnection(connection)
{
}

bool TVEKPhysicalStructure::Init(TVekCreateMode mode, const QString& structureTable)
{
    if (FConnection.GetStructureVersion().isEmpty())
        return false;
    TableList.OnDemand = mode == vekNeed;
    const bool loaded = mode == vekNeed || LoadAll(structureTable);
    LoadSimpleList(structureTable);
    return loaded;
}

bool TVEKPhysicalStructure::LoadAll(const QString& structureTable)
{
    Clear();
    return RunIgnoringErrors([&] { TableList.LoadTables(FConnection.GetTableListSQL(structureTable)); });
}

void TVEKPhysicalStructure::LoadSimpleList(const QString& structureTable)
{
    SimpleList.clear();
    for (Record row : Open(FConnection, FConnection.GetTableListSQL(structureTable)))
        SimpleList.append(row["CTABLENAME"].AsTrimmed() + '=' + row["CTABLEJC"].AsTrimmed());
    // A table that the logical view shows twice is listed twice.
    SimpleList.removeDuplicates();
}

void TVEKPhysicalStructure::CopyTableList(TbaseList<TVEKTable>& target) const
{
    target.Clear();
    for (const auto& [name, table] : TableList.Entries())
        target.PutItem(name, table);
}

bool TVEKPhysicalStructure::HasTable(const QString& name) const
{
    const QString start = name + '=';
    return std::ranges::any_of(SimpleList,
                               [&](const QString& line) { return line.startsWith(start, Qt::CaseInsensitive); });
}

} // namespace zorvik
