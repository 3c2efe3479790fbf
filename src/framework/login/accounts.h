// The accounts of a personnel database: the administrator's, the users' stored passwords, and certificate users.
#pragma once

#include "framework/connection/vek_connection.h"
#include "framework/login/server_login.h"

#include <QString>

#include <optional>

namespace zorvik {

/// The framework's administrator account, from the owner-only settings file. Empty until it is configured there.
QString AdminUserName();
QString AdminPassword();

/// The form in which "vekst_users" stores a password; applied again, it gives the password back. This hides a
/// password from a glance and no more: the certificate login has to read it back.
QString ScrambleUserPassword(const QString& userName, const QString& text);

/// False also on any error.
bool IsPasswordOf(TADOConnection& connection, const QString& user, const QString& password);

/// The database account under which a certificate logs in.
struct CertificateAccount {
    ServerLogin Login;
    /// The computer that the account is bound to; empty when it is not bound yet.
    QString StoredIP;
};

/// The certificate's own user on the server of `admin`, or else `admin` itself for an administrative certificate.
std::optional<CertificateAccount> FindCertificateAccount(TVekConnection& connection, const QString& certificateId,
                                                         const ServerLogin& admin);

/// Whether the certificate user has been approved. False also on any error.
bool IsCAUserChecked(TADOConnection& connection, const QString& user);

/// Binds an account that is not bound yet to this computer. False, after a message, when it is bound to another.
bool CheckIPBinding(TADOConnection& connection, const CertificateAccount& account, const QString& localIP);

} // namespace zorvik
