// The tables and the invented people of the stand-in personnel database.
#pragma once

#include "data/embedded/sqlite.h"

namespace zorvik {

void CreatePersonnelContent(SqliteDatabase& database);

} // namespace zorvik
