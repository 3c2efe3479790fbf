#include "framework/login/rights.h"

#include "data/ado_connection.h"
#include "framework/connection/vek_connection.h"
#include "framework/session.h"
#include "platform/error.h"
#include "platform/prompts.h"

#include <functional>

namespace zorvik {
namespace {

const QString GrantsOfModule = "select 1 from VEKST_MODULES_USERS where Operight = 'Y' and ModuleName in "
                               "(select objname from VEKST_MODULES where Appname = ?)";

ModuleRight Check(const QString& failure, const std::function<ModuleRight(TADOConnection&)>& test)
{
    TADOConnection* const connection = GetSessionConnection();
    try {
        return connection ? test(*connection) : ModuleRight();
    } catch (const Error& error) {
        ShowInformation(failure + MessageOf(error));
        return {};
    }
}

bool Exists(TADOConnection& connection, const QString& rows, const Values& parameters)
{
    // Oracle has no SELECT without a table; its one-row table serves.
    const QString from = IsOracleConnection(connection) ? " from dual" : "";
    return connection.Scalar("select case when exists (" + rows + ") then 1 else 0 end as res" + from, parameters)
               .AsInteger() == 1;
}

Recordset RolesOf(TADOConnection& connection, const QString& certificateId)
{
    return connection.Query("select CARole from VEKST_CAuser where CAid = ?", {certificateId});
}

} // namespace

bool HasRoleBit(int bit, int role)
{
    return role != RoleNotRead && (role & (1 << bit)) != 0;
}

bool IsAdminRole(int role)
{
    return HasRoleBit(0, role) || HasRoleBit(1, role) || HasRoleBit(2, role);
}

TADOConnection* GetSessionConnection()
{
    return SessionConnection && SessionConnection->Connected() ? SessionConnection : nullptr;
}

ModuleRight CheckModuleRight(const QString& key, const QString& module, bool isDatabaseUser)
{
    if (isDatabaseUser)
        return CheckUserModule(key, module);
    const ModuleRight byRole = CheckCARoleModule(key, module);
    return byRole.Granted ? byRole : CheckCAUserModule(key, module);
}

ModuleRight CheckUserModule(const QString& user, const QString& module)
{
    return Check("获取用户信息失败：\r\n", [&](TADOConnection& connection) {
        return ModuleRight{Exists(connection, GrantsOfModule + " and username = ?", {module, user})};
    });
}

ModuleRight CheckCARoleModule(const QString& certificateId, const QString& module)
{
    return Check("获取CA证书角色信息失败：\r\n", [&](TADOConnection& connection) {
        const Recordset roles = RolesOf(connection, certificateId);
        if (roles.IsEmpty()) {
            ShowInformation("无法找到该CA证书信息。");
            return ModuleRight();
        }
        const int role = roles[0][0].AsInteger();
        return ModuleRight{
            Exists(connection, "select 1 from VEKST_MODULES where AppName = ? and (CARole & ?) > 0", {module, role}),
            role};
    });
}

ModuleRight CheckCAUserModule(const QString& certificateId, const QString& module)
{
    return Check("获取CA证书信息失败：\r\n", [&](TADOConnection& connection) {
        const Recordset roles = RolesOf(connection, certificateId);
        const QString grants = GrantsOfModule + " and username in (select username from VEKST_CAuser where CAid = ?)";
        return ModuleRight{Exists(connection, grants, {module, certificateId}),
                           roles.IsEmpty() ? 0 : roles[0][0].AsInteger()};
    });
}

} // namespace zorvik
