// May this user or certificate run this program? Asked of the personnel database through the session's connection.
#pragma once

#include <QString>

namespace zorvik {

class TADOConnection;

/// A role is a set of bits; this value stands for one that has not been read.
inline constexpr int RoleNotRead = -1;

bool HasRoleBit(int bit, int role);
/// Bits 0, 1 and 2 are the administrative roles.
bool IsAdminRole(int role);

/// SessionConnection while it is open, else null.
TADOConnection* GetSessionConnection();

struct ModuleRight {
    bool Granted = false;
    int Role = 0;
};

/// `key` is a database user's name or a certificate's id; `module` is the program's file name. An error is shown
/// and refuses the right.
ModuleRight CheckModuleRight(const QString& key, const QString& module, bool isDatabaseUser);
/// Granted to the user.
ModuleRight CheckUserModule(const QString& user, const QString& module);
/// Granted to one of the certificate's roles.
ModuleRight CheckCARoleModule(const QString& certificateId, const QString& module);
/// Granted to the certificate's user.
ModuleRight CheckCAUserModule(const QString& certificateId, const QString& module);

} // namespace zorvik
