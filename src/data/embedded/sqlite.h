// Owning wrappers of SQLite's database and statement handles, which turn its result codes into Errors.
#pragma once

#include "data/recordset.h"

#include <sqlite3.h>

#include <memory>
#include <span>

namespace zorvik {

class SqliteDatabase {
public:
    /// Opens an existing file; never creates one.
    explicit SqliteDatabase(const QString& path);

    sqlite3* Handle() const { return FHandle.get(); }
    /// Runs one statement in SQLite's own dialect.
    Recordset Run(const QString& sql, const Values& parameters = {});
    /// Throws the engine's last error.
    [[noreturn]] void Fail() const;

private:
    QString FPath;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> FHandle{nullptr, sqlite3_close_v2};
};

class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, const QString& sql);

    int ParameterCount() const { return sqlite3_bind_parameter_count(FHandle.get()); }
    int ColumnCount() const { return sqlite3_column_count(FHandle.get()); }
    QString ColumnName(int column) const;
    /// Empty for an expression.
    QString DeclaredType(int column) const;
    bool OnlyReads() const { return sqlite3_stmt_readonly(FHandle.get()) != 0; }

    /// Runs to the end, so that no lock is left behind.
    Recordset Run(std::span<const Value> parameters);

private:
    void Bind(int position, const Value& value);
    bool Step();
    void Describe();
    Value Read(int column) const;
    void SettleTypes(Recordset& result) const;

    SqliteDatabase& FDatabase;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> FHandle{nullptr, sqlite3_finalize};
    FieldDefs FFields;
    /// What each column is declared to hold; Null where nothing is declared.
    std::vector<Value::Kind> FKinds;
    /// The engine prepares a statement again when the schema changes; the description is that of this preparation.
    int FDescribedPreparation = -1;
};

/// "name", whatever the name holds.
QString SqliteName(const QString& name);

} // namespace zorvik
