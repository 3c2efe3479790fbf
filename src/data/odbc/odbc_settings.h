// Turns the connection strings of the server providers into ODBC's.
#pragma once

#include "data/connection_string.h"

namespace zorvik {

/// The driver names are the settings [ODBC] SqlServerDriver and OracleDriver of "KOLVA.INI". The ODBC provider name
/// takes a data source name as "Data Source", or a whole ODBC string as "Extended Properties".
QString OdbcConnectionString(const ConnectionOptions& options);

/// The text with every password of the options blanked out.
QString WithoutPasswords(QString text, const ConnectionOptions& options);

} // namespace zorvik
