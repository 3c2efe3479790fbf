#include "framework/metadata/database_object.h"

#include "platform/busy.h"
#include "platform/error.h"

#include <QCoreApplication>

#include <functional>

namespace zorvik {
namespace {

const QString NoConnectionObject = "尚未进行连接对象的初始化工作，无法使用连接对象。\r\n";

bool RunStage(const QString& subject, const std::function<void()>& stage)
{
    try {
        const CursorScope busy;
        stage();
        return true;
    } catch (const Error& error) {
        InfoMessageFmt("初始化%s时出现异常。信息如下：\r\n%s", subject, MessageOf(error));
        return false;
    }
}

} // namespace

bool TVekDatabase::Init(TADOConnection& connection, const QString& server, const QString& database, const QString& user)
{
    return RunStage("数据库连接对象", [&] {
        // The later stages work through the old connection object and describe its database.
        FreeAll();
        FConnection = CreateConnectionObject(connection);
        if (!FConnection)
            throw Error("创建返回值为空。");
        ServerName = server;
        DatabaseName = database;
        UserName = user;
    });
}

bool TVekDatabase::InitCodeTables()
{
    return RunStage("Kodrevo", [this] {
        FCodeTables.reset();
        auto codeTables = std::make_unique<TVekCodeTableList>(RequireConnection());
        codeTables->Load();
        FCodeTables = std::move(codeTables);
    });
}

bool TVekDatabase::InitIndicators()
{
    return RunStage("指标体系", [this] {
        if (!FCodeTables)
            InitCodeTables();
        FIndicators.reset();
        auto indicators = std::make_unique<TVEKZhiBiaoList>(RequireConnection());
        indicators->Load(FCodeTables);
        FIndicators = std::move(indicators);
    });
}

bool TVekDatabase::InitPhysicalStructure()
{
    return RunStage("数据库物理结构", [this] {
        if (!FIndicators)
            InitIndicators();
        FLogical.reset();
        FPhysical.reset();
        auto physical = std::make_unique<TVEKPhysicalStructure>(RequireConnection(), FIndicators);
        physical->Init(TableCreateMode, PhysicalStructureTable);
        FPhysical = std::move(physical);
    });
}

bool TVekDatabase::InitLogicalStructure()
{
    return RunStage("数据库逻辑结构", [this] {
        if (!GetPhysicalStructure())
            throw Error("数据库物理结构尚未初始化。");
        FPhysical->SetLogicalStructure(nullptr);
        FLogical.reset();
        auto logical = std::make_unique<TVEKLogicalStructure>();
        logical->Init(RequireConnection(), *FPhysical);
        FLogical = std::move(logical);
        FPhysical->SetLogicalStructure(FLogical.get());
    });
}

bool TVekDatabase::Reconnect(TADOConnection& connection)
{
    bool (TVekDatabase::*lastStage)() = nullptr;
    if (FLogical)
        lastStage = &TVekDatabase::InitLogicalStructure;
    else if (FPhysical)
        lastStage = &TVekDatabase::InitPhysicalStructure;
    else if (FIndicators)
        lastStage = &TVekDatabase::InitIndicators;
    else if (FCodeTables)
        lastStage = &TVekDatabase::InitCodeTables;
    return Init(connection, ServerName, DatabaseName, UserName) && (!lastStage || (this->*lastStage)());
}

void TVekDatabase::FreeAll()
{
    FLogical.reset();
    FPhysical.reset();
    FIndicators.reset();
    FCodeTables.reset();
    FConnection.reset();
}

TVekConnection* TVekDatabase::GetConnectionObject() const
{
    if (!FConnection)
        InfoMessage(NoConnectionObject);
    return FConnection.get();
}

TVekConnection& TVekDatabase::RequireConnection() const
{
    if (!FConnection)
        throw Error(NoConnectionObject);
    return *FConnection;
}

TVEKPhysicalStructure* TVekDatabase::GetPhysicalStructure()
{
    if (!FPhysical)
        InitPhysicalStructure();
    return FPhysical.get();
}

bool TVEKTableStructure::Init(TADOConnection& connection, const QString& server, const QString& database,
                              const QString& user)
{
    if (!HasConnectionObject() && !InitDatabaseObject(connection, server, database, user))
        return false;
    return !GetDatabaseConnectionObject()->GetStructureVersion().isEmpty() && DatabaseObject().InitLogicalStructure();
}

TbaseList<TVEKTable>& TVEKTableStructure::TableList()
{
    // Refilled at every read: a reconnect frees the tables of an earlier copy.
    FTableList.Clear();
    if (const TVEKPhysicalStructure* physical = DatabaseObject().GetPhysicalStructure())
        physical->CopyTableList(FTableList);
    return FTableList;
}

QStringList TVEKTableStructure::SimpleTableList() const
{
    const TVEKPhysicalStructure* physical = DatabaseObject().GetPhysicalStructure();
    return physical ? physical->SimpleList : QStringList();
}

bool TVEKTableStructure::IsKnownTable(const QString& name) const
{
    const TVEKPhysicalStructure* physical = DatabaseObject().GetPhysicalStructure();
    if (!physical)
        throw SilentAbort();
    return physical->HasTable(name);
}

TVekDatabase& DatabaseObject()
{
    static TVekDatabase database = [] {
        // The code pickers are windows, which must go before the application does.
        qAddPostRoutine([] { DatabaseObject().FreeAll(); });
        return TVekDatabase();
    }();
    return database;
}

TVEKTableStructure& TableStructure()
{
    static TVEKTableStructure structure;
    return structure;
}

bool InitDatabaseObject(TADOConnection& connection, const QString& server, const QString& database, const QString& user)
{
    return DatabaseObject().Init(connection, server, database, user);
}

bool HasConnectionObject()
{
    return GetDatabaseConnectionObject() != nullptr;
}

TVekConnection* GetDatabaseConnectionObject()
{
    return DatabaseObject().GetConnectionObject();
}

} // namespace zorvik
