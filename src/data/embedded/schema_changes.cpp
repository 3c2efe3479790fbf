/*
 * Carries out table creation, SELECT INTO and column changes as series of SQLite statements, each
 * series inside a savepoint that is undone unless the last step is reached. SelectInto builds its
 * table through CreateTable, so savepoints nest, and the new table gets the same indexes as any
 * other. AlterColumn edits the stored CREATE TABLE text and moves the rows through a temporary
 * table.
 */
#include "data/embedded/schema_changes.h"

#include "data/sql_tokens.h"
#include "platform/error.h"

#include <QStringList>

namespace zorvik {
namespace {

class Savepoint {
public:
    // Autocommit must be read before SAVEPOINT runs, because a savepoint outside a transaction
    // opens one. The members are initialised first, so FOutermost tells whether the transaction is
    // this object's own.
    explicit Savepoint(SqliteDatabase& database)
        : FDatabase(database), FOutermost(sqlite3_get_autocommit(database.Handle()) != 0)
    {
        FDatabase.Run("SAVEPOINT schema_change");
    }
    ~Savepoint()
    {
        // ROLLBACK TO undoes the work but leaves the savepoint open, hence the RELEASE after it.
        // Nested savepoints share a name, and SQLite takes the innermost. Results are ignored,
        // since a destructor must not throw.
        if (!FReleased)
            sqlite3_exec(FDatabase.Handle(),
                         FOutermost ? "ROLLBACK" : "ROLLBACK TO schema_change; RELEASE schema_change", nullptr, nullptr,
                         nullptr);
    }
    Q_DISABLE_COPY_MOVE(Savepoint)

    void Release()
    {
        // Releasing the outermost savepoint commits and can fail. The flag is set afterwards, so
        // that a failure still rolls back.
        FDatabase.Run("RELEASE schema_change");
        FReleased = true;
    }

private:
    SqliteDatabase& FDatabase;
    bool FOutermost;
    bool FReleased = false;
};

void AddIndexes(SqliteDatabase& database, const QString& table)
{
    QStringList columns;
    // The names are lowered to match the lower-case names wanted below.
    for (Record column : database.Run("SELECT lower(name) FROM pragma_table_info(?)", {table}))
        columns << column[0].AsString();

    // An index takes those of the wanted columns that the table has, provided it has the first.
    const auto addIndex = [&](QStringList wanted) {
        if (!columns.contains(wanted.first()))
            return;
        // With statunit and rowno but no stattime, the index covers (statunit, rowno).
        wanted.removeIf([&](const QString& column) { return !columns.contains(column); });
        database.Run(QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                         .arg(SqliteName(table + "_by_" + wanted.first()), SqliteName(table), wanted.join(u',')));
    };
    addIndex({"statunit", "stattime", "rowno"});
    if (columns.contains("objid"))
        for (const char* column : {"objid", "parentid", "forder"})
            addIndex({column});
}

} // namespace

void CreateTable(SqliteDatabase& database, const JetStatement& statement)
{
    Savepoint savepoint(database);
    database.Run(statement.Sql);
    AddIndexes(database, statement.Table);
    savepoint.Release();
}

int SelectInto(SqliteDatabase& database, const JetStatement& statement, std::span<const Value> parameters)
{
    // Prepared only to learn the columns and never stepped; the parameters go to the INSERT below.
    const SqliteStatement select(database, statement.Sql);
    QStringList columns;
    for (int column = 0; column < select.ColumnCount(); ++column)
        columns << SqliteName(select.ColumnName(column)) + u' ' + select.DeclaredType(column);
    const QString table = SqliteName(statement.Table);

    Savepoint savepoint(database);
    CreateTable(database, TranslateJetSql(QString("CREATE TABLE %1 (%2)").arg(table, columns.join(u','))).front());
    SqliteStatement(database, QString("INSERT INTO %1 %2").arg(table, statement.Sql)).Run(parameters);
    // Counts the rows of the connection's latest INSERT, so no other change may come in between.
    const int copied = sqlite3_changes(database.Handle());
    savepoint.Release();
    return copied;
}

void AlterColumn(SqliteDatabase& database, const JetStatement& statement)
{
    // The table's own statement sorts first; those of its indexes and triggers follow. Indexes
    // that SQLite makes itself for keys have no SQL and return with the table.
    const Recordset stored =
        database.Run("SELECT sql FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL "
                     "ORDER BY type = 'table' DESC",
                     {statement.Table});
    const SqlTokens create(stored.IsEmpty() ? QString() : stored[0][0].AsString());
    // Stops at the bracket or comma just before the column's name. For b in (a INTEGER, b TEXT, c
    // REAL) that is the first comma.
    qsizetype before = create.FindInScope(0, {"("});
    while (before < create.size() && create.value(before + 1).Name().compare(statement.Column, Qt::CaseInsensitive))
        before = create.FindInScope(before + 1, {","});
    if (before >= create.size())
        throw Error(QString("表[%1]不存在或没有字段[%2]。").arg(statement.Table, statement.Column));

    const QString table = SqliteName(statement.Table);
    Savepoint savepoint(database);
    database.Run("CREATE TEMP TABLE altered_rows AS SELECT * FROM " + table);
    database.Run("DROP TABLE " + table);
    // In the same example the text through the first comma stays, the new definition replaces "b
    // TEXT", and the rest follows from the second comma. Column order is unchanged, which the copy
    // by position below relies on.
    database.Run(create.Text(0, before + 1) + statement.Sql +
                 create.Text(create.FindInScope(before + 1, {","}), create.size()));
    database.Run(QString("INSERT INTO %1 SELECT * FROM temp.altered_rows").arg(table));
    database.Run("DROP TABLE temp.altered_rows");
    // Dropping the table dropped these too. They are made again after the copy, so no trigger
    // fires for the copied rows.
    for (int index = 1; index < stored.RecordCount(); ++index)
        database.Run(stored[index][0].AsString());
    savepoint.Release();
}

} // namespace zorvik
