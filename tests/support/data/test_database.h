// An empty embedded database for one test, and short ways to compare what a database holds.
#pragma once

#include "data/ado_connection.h"

#include <QTemporaryDir>

#include <ostream>

namespace zorvik {

/// An open connection to a new file, which is removed afterwards.
class TestDatabase : public TADOConnection {
public:
    TestDatabase();

    QString Path() const { return FFolder.filePath("data.mdf"); }

private:
    QTemporaryDir FFolder;
};

/// "1,甲;2,null": the values of each row, in the order of the result.
QString RowsText(const Recordset& rows);

/// Every table with its fields and its sorted rows, doubles exact: equal texts mean equal content.
QString DumpDatabase(TADOConnection& connection);

void PrintTo(const Value& value, std::ostream* out);

} // namespace zorvik
