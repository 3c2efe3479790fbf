// The tables and fields of a personnel database, read all at once or each on first use.
#pragma once

#include "framework/connection/vek_connection.h"
#include "framework/metadata/base_objects.h"
#include "framework/metadata/indicator.h"

#include <QStringList>

namespace zorvik {

class TVEKLogicalStructure;

enum TVekCreateMode {
    /// Tables load on first use.
    vekNeed,
    /// All tables load at once.
    vekBegin
};

enum class FieldKeyKind { None = 0, Primary = 1, Inherited = 2, Secondary = 3 };

struct TVEKField : TvekLogObject {
    int CForder = 0;
    QString TableName;
    QString FieldName;
    FieldKeyKind KeyKind = FieldKeyKind::None;
    /// Leads nowhere when the dictionary lacks the field.
    ItemLink<TVEKZhiBiaoList> Indicator;
    /// 0 to 2.
    int Right = 0;
};

using TVEKFieldList = TVekList<TVEKField>;

struct TVEKTable : TvekLogObject {
    QString CTableName;
    QString CTableJc;
    /// The table that this one depends on.
    QString PTableName;
    QString PTableJc;
    /// The table's row in the logical view.
    int VObjID = 0;
    /// 0 to 3.
    int Right = 0;
    TVEKFieldList Fields;
};

class TVEKTableList : public TVekDblist<TVEKTable> {
public:
    /// The holder of the indicators must outlive this list.
    TVEKTableList(TVekConnection& connection, const std::unique_ptr<TVEKZhiBiaoList>& indicators);

    /// FindItem loads a table that is not in the list yet.
    bool OnDemand = true;

    TVEKTable* FindItem(const QString& name) override;
    TVEKTable* LoadTableByName(const QString& name);
    /// Loads those tables of a table list that are still missing, and answers the last one listed. `target`, when
    /// given, is refilled with all of them.
    TVEKTable* LoadTables(const SqlStatement& tableList, TbaseList<TVEKTable>* target = nullptr);

private:
    void LoadFields(TVEKTable& table);

    const std::unique_ptr<TVEKZhiBiaoList>& FIndicators;
};

class TVEKPhysicalStructure {
public:
    TVEKPhysicalStructure(TVekConnection& connection, const std::unique_ptr<TVEKZhiBiaoList>& indicators);

    /// False for a database without the framework's tables.
    bool Init(TVekCreateMode mode, const QString& structureTable);
    /// False, without a message, on any error.
    bool LoadAll(const QString& structureTable);
    void LoadSimpleList(const QString& structureTable);
    void Clear() { TableList.Clear(); }
    /// Refills `target` with the tables loaded so far.
    void CopyTableList(TbaseList<TVEKTable>& target) const;
    /// In any letter case, whether loaded or not.
    bool HasTable(const QString& name) const;

    bool OnDemand() const { return TableList.OnDemand; }
    const QString& UserName() const { return FConnection.GetUserName(); }
    /// The view in which the tables are presented; null until it is loaded.
    TVEKLogicalStructure* LogicalStructure() const { return FLogical; }
    void SetLogicalStructure(TVEKLogicalStructure* logical) { FLogical = logical; }

    TVEKTableList TableList;
    /// "name=caption" of every table.
    QStringList SimpleList;

private:
    TVekConnection& FConnection;
    TVEKLogicalStructure* FLogical = nullptr;
};

} // namespace zorvik
