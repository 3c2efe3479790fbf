// The stand-in's SQL Server reached through a data source name, as the ODBC provider MSDASQL.1 reaches it: the
// provider's name says nothing of the server, whose kind only the driver tells.
#pragma once

#include "data/provider.h"

namespace zorvik {

/// Made while a PersonnelDatabase lives; the data source stands for its server and database.
inline ProviderFactory SqlServerThroughDsn()
{
    return [sqlServer = FindProvider(SqlServerProviderName)](const ConnectionOptions& options) {
        const auto pair = [&](const char* key) {
            return QString(";%1=%2").arg(key, QuoteConnectionValue(options.Get(key)));
        };
        return sqlServer(ConnectionOptions(QString("Provider=%1;Initial Catalog=Personnel").arg(SqlServerProviderName) +
                                           pair("User ID") + pair("Password") + pair("Data Source")));
    };
}

} // namespace zorvik
