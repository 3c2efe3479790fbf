// The engine of the workbench's own databases: SQLite files behind the Jet provider name.
#pragma once

#include "data/provider.h"

namespace zorvik {

/// Reads "Data Source", "Jet OLEDB:Database Password" and "Mode" ("Read" for a connection that never writes).
std::unique_ptr<Provider> OpenEmbeddedProvider(const ConnectionOptions& options);

} // namespace zorvik
