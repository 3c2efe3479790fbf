/*
 * Opens a fresh database file for a test and turns query results into plain text that can be
 * compared as a whole. RowTexts makes one line per row for both RowsText and DumpDatabase.
 */
#include "support/data/test_database.h"

#include "data/database_file.h"

#include <QLocale>

namespace zorvik {
namespace {

QString ExactText(const Value& value)
{
    if (value.GetKind() == Value::Kind::Float)
        return QString::number(value.AsFloat(), 'f', QLocale::FloatingPointShortest);
    return value.IsNull() ? "null" : value.AsString();
}

QStringList RowTexts(const Recordset& rows)
{
    QStringList lines;
    for (const Values& row : rows.Rows) {
        QStringList texts;
        for (const Value& value : row)
            texts << ExactText(value);
        lines << texts.join(u',');
    }
    return lines;
}

} // namespace

TestDatabase::TestDatabase()
{
    CreateDatabase(Path());
    Open(EmbeddedConnectionString(Path()));
}

QString RowsText(const Recordset& rows)
{
    return RowTexts(rows).join(u';');
}

QString DumpDatabase(TADOConnection& connection)
{
    QString dump;
    for (const QString& table : connection.GetTableNames()) {
        const Recordset rows = connection.Query("select * from " + connection.QuoteName(table));
        QStringList lines = RowTexts(rows);
        // A select without an order promises none, so the lines are sorted.
        lines.sort();
        dump += QString("%1(%2)\n%3\n").arg(table, rows.FieldNames().join(u','), lines.join(u'\n'));
    }
    return dump;
}

void PrintTo(const Value& value, std::ostream* out)
{
    *out << ExactText(value).toStdString() << " (kind " << static_cast<int>(value.GetKind()) << ")";
}

} // namespace zorvik
