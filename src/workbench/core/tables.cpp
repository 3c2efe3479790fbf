/*
 * Builds the names and SQL text for the numbered page tables and their numbered data columns, and
 * runs the statements that create, drop or zero them. Callers pass plain numbers, and the naming
 * functions turn them into identifiers. Where a table may lack some columns, its actual field list
 * is read first, so that a statement names only columns that exist.
 */
#include "workbench/core/tables.h"

#include "data/ado_connection.h"
#include "data/sql_text.h"

namespace zorvik {
namespace {

constexpr int NumberDigits = 3;

QString Numbered(QChar letter, int number)
{
    // Padding does not shorten: 12 gives "012", while 1000 would keep its four digits and no
    // longer have the length that IsDataColumn expects.
    return letter + QString::number(number).rightJustified(NumberDigits, '0');
}

} // namespace

QString PageTableName(int page)
{
    return Numbered('T', page);
}

QString DataColumnName(int column)
{
    return Numbered('X', column);
}

bool IsDataColumn(const QString& name)
{
    return name.size() == 1 + NumberDigits && name.startsWith('X', Qt::CaseInsensitive);
}

std::vector<int> StoredDataColumns(TADOConnection& connection, const QString& table, int columnCount)
{
    const QStringList fields = connection.GetFieldNames(table);
    std::vector<int> columns;
    for (int column = 1; column <= columnCount; ++column) {
        if (fields.contains(DataColumnName(column), Qt::CaseInsensitive))
            columns.push_back(column);
    }
    return columns;
}

QString JoinDataColumns(const std::vector<int>& columns, const QString& pattern)
{
    QString text;
    // With the pattern ",sum(%1)", columns 1 and 3 give ",sum(X001),sum(X003)". As the comma
    // belongs to the pattern, the result can be appended to a fixed column list, and no columns
    // simply add nothing.
    for (const int column : columns)
        text += pattern.arg(DataColumnName(column));
    return text;
}

void EnsureNoteTable(TADOConnection& connection)
{
    if (!connection.TableExists(TableSet{}.Notes())) {
        connection.Execute("Create Table NOTETB (Sheet int,Col int,Row int,statUnit int,stattime varchar(4),"
                           "valueStr varchar(200),PRIMARY KEY (Sheet,Col,Row,statunit,stattime))");
    }
}

QString BuildPageTableDDL(const QString& table, int columnCount)
{
    QString statement = "create table " + PlainIdentifier(table) + " (statunit int , StatTime CHAR(4), rowno int";
    for (int column = 1; column <= columnCount; ++column)
        statement += ',' + DataColumnName(column) + " FLOAT";
    return statement + ')';
}

void DropTablesByPrefix(TADOConnection& connection, const QString& prefix)
{
    Transaction transaction(connection);
    for (const QString& table : connection.GetTableNames()) {
        // An empty prefix would match every table.
        if (table.startsWith(prefix, Qt::CaseInsensitive))
            connection.Execute("drop table " + connection.QuoteName(table));
    }
    transaction.Commit();
}

void ZeroDataColumns(TADOConnection& connection, const QString& table, std::optional<int> unitId, const QString& year)
{
    QStringList assignments;
    for (const QString& name : connection.GetFieldNames(table)) {
        if (IsDataColumn(name))
            assignments << connection.QuoteName(name) + "=0";
    }
    // Without a data column the SET clause would be empty and the statement invalid.
    if (assignments.isEmpty())
        return;
    const QString statement =
        "update " + PlainIdentifier(table) + " set " + assignments.join(',') + " where stattime=?";
    // The values follow the order of the placeholders: the year first, then the unit that the
    // longer condition adds.
    if (unitId)
        connection.Execute(statement + " and statunit=?", {year, *unitId});
    else
        connection.Execute(statement, {year});
}

} // namespace zorvik
