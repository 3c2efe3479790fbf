// The database password, kept as a salted hash in a table of its own. It guards the connection; nothing is encrypted.
#pragma once

#include "data/embedded/sqlite.h"

namespace zorvik {

inline constexpr char PasswordTable[] = "zorvik_password";

void StorePassword(SqliteDatabase& database, const QString& password);

/// A database without a password accepts any.
bool PasswordMatches(SqliteDatabase& database, const QString& password);

} // namespace zorvik
