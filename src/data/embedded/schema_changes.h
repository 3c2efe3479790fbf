// The Jet statements that take SQLite several steps. Each does all or nothing.
#pragma once

#include "data/embedded/jet_sql.h"
#include "data/embedded/sqlite.h"

namespace zorvik {

/// Creates the table. One that has the columns of a unit table or of per-unit rows also gets non-unique indexes.
void CreateTable(SqliteDatabase& database, const JetStatement& statement);

/// Creates the table with the declared types of the select's columns and gives the number of rows copied.
int SelectInto(SqliteDatabase& database, const JetStatement& statement, std::span<const Value> parameters);

/// Rebuilds the table with the column's new definition, keeping its rows, key, defaults and indexes.
void AlterColumn(SqliteDatabase& database, const JetStatement& statement);

} // namespace zorvik
