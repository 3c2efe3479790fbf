// Turns an open data set into a new table of another database, stepping the wait form's bar as it goes.
#pragma once

#include "data/ado_query.h"

namespace zorvik {

/// As charWidth: every text column keeps its own size.
inline constexpr int OwnCharWidth = -1;

/// Creates the table in the target's dialect and copies the rows; into an embedded database, all or nothing.
/// A name that is no plain identifier, or a field type without a column type, throws Error before anything runs.
/// forceBatch, useFieldDefs and charWidth matter to SQL Server only.
void CopyDataSetToTable(TADOQuery& source, const QString& tableName, TADOConnection& target, bool forceBatch = true,
                        bool currentRecordOnly = false, bool useFieldDefs = true, int charWidth = OwnCharWidth);

/// The same; a null target means the framework session's connection.
void CopyDataSetToTableDefault(TADOQuery& source, const QString& tableName, TADOConnection* target,
                               bool forceBatch = true, bool currentRecordOnly = false, bool useFieldDefs = true,
                               int charWidth = OwnCharWidth);

/// Errors of the server are swallowed.
void DropOracleTableIfExists(const QString& tableName, TADOConnection& target);

} // namespace zorvik
