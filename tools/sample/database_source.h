// Fills a database from its readable source; sample/README.md lists the commands.
#pragma once

#include "data/ado_connection.h"
#include "sample/source_file.h"
#include "spreadsheet/model/workbook.h"

#include <functional>

namespace zorvik {

/// Creates the database file and lets `fill` write it in one transaction.
void BuildDatabase(const QString& path, const QString& password, const std::function<void(TADOConnection&)>& fill);

void RunDatabaseSource(TADOConnection& database, const Source& source);

void CreatePageTables(TADOConnection& database, const Workbook& reportBook);

/// `row` holds the unit, the year, the row number and then the figures.
void InsertPageRow(TADOConnection& database, const QString& table, const Values& row);

} // namespace zorvik
