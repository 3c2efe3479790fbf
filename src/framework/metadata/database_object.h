// The metadata of the personnel database that the program is logged in to, built in five stages.
#pragma once

#include "framework/connection/vek_connection.h"
#include "framework/metadata/code_table.h"
#include "framework/metadata/indicator.h"
#include "framework/metadata/logical_structure.h"
#include "framework/metadata/physical_structure.h"

#include <memory>

namespace zorvik {

/// A stage first runs the earlier ones that are missing. One that fails says so itself and answers false.
class TVekDatabase {
public:
    static constexpr char Version[] = "2005.0.0.1";

    /// The login that the object was built for.
    QString ServerName;
    QString DatabaseName;
    QString UserName;
    TVekCreateMode TableCreateMode = vekNeed;

    /// Stage 1. The connection must stay alive until FreeAll.
    bool Init(TADOConnection& connection, const QString& server, const QString& database, const QString& user);
    bool InitCodeTables();
    bool InitIndicators();
    bool InitPhysicalStructure();
    bool InitLogicalStructure();
    /// Builds the stages reached so far anew, on another connection.
    bool Reconnect(TADOConnection& connection);
    void FreeAll();

    bool IsInitialized() const { return FConnection != nullptr; }
    /// Null, after a message, before stage 1.
    TVekConnection* GetConnectionObject() const;
    /// Runs stage 4 when it is missing; null when that fails.
    TVEKPhysicalStructure* GetPhysicalStructure();

    // Null until their stage is done.
    TVekCodeTableList* CodeTables() const { return FCodeTables.get(); }
    TVEKZhiBiaoList* Indicators() const { return FIndicators.get(); }
    TVEKPhysicalStructure* Physical() const { return FPhysical.get(); }
    TVEKLogicalStructure* Logical() const { return FLogical.get(); }

private:
    TVekConnection& RequireConnection() const;

    std::unique_ptr<TVekConnection> FConnection;
    std::unique_ptr<TVekCodeTableList> FCodeTables;
    std::unique_ptr<TVEKZhiBiaoList> FIndicators;
    std::unique_ptr<TVEKPhysicalStructure> FPhysical;
    std::unique_ptr<TVEKLogicalStructure> FLogical;
};

/// The tables of DatabaseObject, for those who need no more than that.
class TVEKTableStructure {
public:
    /// Brings DatabaseObject to its last stage. False for a database without the framework's tables.
    bool Init(TADOConnection& connection, const QString& server, const QString& database, const QString& user);

    /// The tables loaded so far.
    TbaseList<TVEKTable>& TableList();
    /// "name=caption" of every table.
    QStringList SimpleTableList() const;
    /// In any letter case. When the structure can't be loaded, which has then been reported, the caller is aborted.
    bool IsKnownTable(const QString& name) const;

private:
    TbaseList<TVEKTable> FTableList;
};

TVekDatabase& DatabaseObject();
TVEKTableStructure& TableStructure();

bool InitDatabaseObject(TADOConnection& connection, const QString& server, const QString& database,
                        const QString& user);
/// These two show a message when there is none.
bool HasConnectionObject();
TVekConnection* GetDatabaseConnectionObject();

} // namespace zorvik
