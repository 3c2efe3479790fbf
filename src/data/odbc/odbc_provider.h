// The link to SQL Server, Oracle and other ODBC databases.
#pragma once

#include "data/provider.h"

namespace zorvik {

std::unique_ptr<Provider> OpenOdbcProvider(const ConnectionOptions& options);

} // namespace zorvik
