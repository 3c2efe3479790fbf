// Copies a data set into a new Excel workbook, which the desktop opens.
#pragma once

#include <QString>

namespace zorvik {

class TADOQuery;

// The column's letters, held to "A" to "ZZ".
QString ExcelColumnName(int column);

// Writes the records from the current one on, without field names, below `rowOffset` rows and right of `colOffset`
// columns, with lines between the cells. When `templatePath` names a file, it is a book of our own whose first sheet
// receives them; the row they start in is the pattern for the rows that are inserted.
void ExportDataSetToExcel(const QString& templatePath, const TADOQuery& dataSet, int rowOffset, int colOffset);

} // namespace zorvik
