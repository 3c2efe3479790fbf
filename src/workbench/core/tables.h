// The tables of a report set's database: their names, and creating and dropping them.
#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace zorvik {

class TADOConnection;

// The top unit of every set. Its page rows are the template for new units.
inline constexpr int RootUnitId = 1;

// Whose figures, and of which year.
struct UnitYear {
    int UnitId = 0;
    QString Year;
};

// "T001" for page 1.
QString PageTableName(int page);

// "X001" for data column 1.
QString DataColumnName(int column);
bool IsDataColumn(const QString& name);

// The tables a window works on: the set's own, or the temporary copies of received data under review.
struct TableSet {
    bool Received = false;

    QString Units() const { return Named("A01"); }
    QString Allowances() const { return Named("A02"); }
    QString Notes() const { return Named("NOTETB"); }
    QString Page(int page) const { return Named(PageTableName(page)); }
    QString Named(const QString& table) const { return Received ? "temp" + table : table; }
};

// Those of the data columns 1 to `columnCount` that a page table has. Throws when the table is missing.
std::vector<int> StoredDataColumns(TADOConnection& connection, const QString& table, int columnCount);

// `pattern` once for each column, with the column's name in place of "%1".
QString JoinDataColumns(const std::vector<int>& columns, const QString& pattern);

void EnsureNoteTable(TADOConnection& connection);

// The CREATE TABLE statement of a page table with `columnCount` data columns.
QString BuildPageTableDDL(const QString& table, int columnCount);

void DropTablesByPrefix(TADOConnection& connection, const QString& prefix);

// Sets every data column of a year's rows to 0, for one unit or for all.
void ZeroDataColumns(TADOConnection& connection, const QString& table, std::optional<int> unitId, const QString& year);

} // namespace zorvik
