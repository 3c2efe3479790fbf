// Writes the edits of a result set back to the table it was selected from.
#pragma once

#include "data/ado_connection.h"

namespace zorvik {

/// The tables have no keys to rely on, so a row is found by the values it had when it was read.
class RowWriter {
public:
    /// Throws Error unless the text is a plain SELECT from one table.
    RowWriter(TADOConnection& connection, const QString& selectSql, const FieldDefs& fields);

    /// Inserts when before is empty, deletes when after is empty, and otherwise updates.
    void Write(const Values& before, const Values& after);

private:
    void Insert(const Values& row);
    void Update(const Values& before, const Values& after);
    void Delete(const Values& row);
    QString ConditionFor(const Values& row, Values& parameters);

    TADOConnection& FConnection;
    const FieldDefs& FFields;
    QString FTable;
};

} // namespace zorvik
