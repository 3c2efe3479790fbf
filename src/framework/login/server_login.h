// Opening a connection from a server, a database, a user and a password, as both login forms do.
#pragma once

#include "data/ado_connection.h"

#include <QString>

namespace zorvik {

struct ServerLogin {
    QString Server;
    QString Database;
    QString User;
    QString Password;
};

/// Only SQL Server's connection string names the database.
QString LoginConnectionString(const QString& provider, const ServerLogin& login);

/// Opens the connection with the configured provider.
void OpenLoginConnection(TADOConnection& connection, const ServerLogin& login);

void ShowConnectionFailure(const QString& reason);

/// This computer's name for an empty server name, "." and "localhost"; any other name as it is.
QString ResolveLocalServer(const QString& server);

} // namespace zorvik
