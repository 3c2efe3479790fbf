/*
 * Opens the database, compiles statements, binds values, and reads rows into a Recordset whose
 * column types come from the declarations and, where those say too little, from the values. A run
 * goes from binding to the first step, then to describing the columns, reading the rows and
 * settling the types. Every failure of the engine while opening, preparing, binding or stepping
 * ends in SqliteDatabase::Fail, which reads the connection's last error.
 */
#include "data/embedded/sqlite.h"

#include "data/embedded/column_types.h"
#include "platform/error.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zorvik {
namespace {

// How long the engine keeps trying a locked file before it reports SQLITE_BUSY.
constexpr int BusyTimeoutMilliseconds = 2000;

// Gives an empty text for errors that don't concern the file, and Fail then shows only the
// engine's message.
QString Explain(int code)
{
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "数据库正被其他程序使用，请稍后重试";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "数据库文件已损坏";
    case SQLITE_READONLY:
        return "数据库文件是只读的";
    case SQLITE_FULL:
        return "磁盘空间不足";
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        return "无法读写数据库文件";
    default:
        return {};
    }
}

} // namespace

// Opened without SQLite's mutexes, so two threads must not use one connection at the same time.
SqliteDatabase::SqliteDatabase(const QString& path) : FPath(path)
{
    sqlite3* handle = nullptr;
    // An absolute path can't be taken for a URI.
    const int code = sqlite3_open_v2(QFile::encodeName(QFileInfo(path).absoluteFilePath()), &handle,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands out a handle even when opening fails. It is taken over before the
    // check, so that Fail can read its message and it still gets closed.
    FHandle.reset(handle);
    if (code != SQLITE_OK)
        Fail();
    sqlite3_busy_timeout(handle, BusyTimeoutMilliseconds);
    // Defensive mode refuses SQL that could corrupt the file, such as direct writes to the schema
    // table.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

Recordset SqliteDatabase::Run(const QString& sql, const Values& parameters)
{
    return SqliteStatement(*this, sql).Run(parameters);
}

// Must directly follow the failed call, since another call on the connection may replace the
// error.
void SqliteDatabase::Fail() const
{
    const QString detail = QString::fromUtf8(sqlite3_errmsg(Handle()));
    const QString fileTrouble = Explain(sqlite3_errcode(Handle()));
    if (fileTrouble.isEmpty())
        throw Error("数据库操作失败：" + detail);
    throw Error(QString("%1（%2）。\r\n文件：%3").arg(fileTrouble, detail, FPath));
}

SqliteStatement::SqliteStatement(SqliteDatabase& database, const QString& sql) : FDatabase(database)
{
    // The engine would take a NUL for the end of the text and run only what stands before it.
    if (sql.contains(QChar::Null))
        throw Error("SQL语句中含有非法字符。");
    sqlite3_stmt* handle = nullptr;
    // Only the first statement of the text is compiled, so a caller must pass them one at a time.
    if (sqlite3_prepare_v2(database.Handle(), sql.toUtf8(), -1, &handle, nullptr) != SQLITE_OK)
        database.Fail();
    FHandle.reset(handle);
}

QString SqliteStatement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(FHandle.get(), column));
}

QString SqliteStatement::DeclaredType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(FHandle.get(), column));
}

Recordset SqliteStatement::Run(std::span<const Value> parameters)
{
    // Also runs when a step throws, after Fail has copied the message. Resetting keeps the
    // bindings: a later run with fewer parameters would see the earlier values.
    const auto reset = qScopeGuard([this] { sqlite3_reset(FHandle.get()); });
    for (int position = 0; const Value& value : parameters)
        Bind(++position, value);

    // The first step comes before the columns are looked at, because it may prepare the statement
    // again after a schema change and so alter them.
    bool hasRow = Step();
    const int columns = ColumnCount();
    // A statement without columns, such as an INSERT, has finished with that one step.
    if (columns == 0)
        return {};
    Describe();
    Recordset result{FFields, {}};
    for (; hasRow; hasRow = Step()) {
        Values& row = result.Rows.emplace_back();
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row.push_back(Read(column));
    }
    SettleTypes(result);
    return result;
}

void SqliteStatement::Bind(int position, const Value& value)
{
    sqlite3_stmt* const statement = FHandle.get();
    // SQLITE_TRANSIENT makes the engine copy the bytes, which are gone once Bind returns.
    const auto bindText = [&](const QByteArray& text) {
        return sqlite3_bind_text64(statement, position, text.constData(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    };
    int code = SQLITE_OK;
    switch (value.GetKind()) {
    case Value::Kind::Null:
        code = sqlite3_bind_null(statement, position);
        break;
    case Value::Kind::Boolean:
    case Value::Kind::Integer:
        code = sqlite3_bind_int64(statement, position, value.AsLargeInt());
        break;
    case Value::Kind::Float:
        // The engine would store NaN as null, and no sum survives an infinity.
        if (!std::isfinite(value.AsFloat()))
            throw Error("数值超出范围，无法写入数据库。");
        code = sqlite3_bind_double(statement, position, value.AsFloat());
        break;
    case Value::Kind::Text:
        code = bindText(value.AsBytes());
        break;
    case Value::Kind::DateTime:
        // Whole seconds lose their fraction: 08:30:00.000 is stored as 08:30:00, while
        // 08:30:00.250 stays. Read parses both forms.
        code = bindText(value.AsDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz").remove(".000").toUtf8());
        break;
    case Value::Kind::Bytes: {
        const QByteArray bytes = value.AsBytes();
        code = sqlite3_bind_blob64(statement, position, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        break;
    }
    }
    if (code != SQLITE_OK)
        FDatabase.Fail();
}

bool SqliteStatement::Step()
{
    const int code = sqlite3_step(FHandle.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        FDatabase.Fail();
    return code == SQLITE_ROW;
}

void SqliteStatement::Describe()
{
    const int preparation = sqlite3_stmt_status(FHandle.get(), SQLITE_STMTSTATUS_REPREPARE, 0);
    // Stores the new count and compares the old one. The initial -1 matches no count, so the first
    // run always describes.
    if (std::exchange(FDescribedPreparation, preparation) == preparation)
        return;
    FFields.clear();
    FKinds.clear();
    for (int column = 0; column < ColumnCount(); ++column) {
        const std::optional<TFieldDef> declared = FieldOfDeclaredType(DeclaredType(column));
        TFieldDef field = declared.value_or(TFieldDef{.Size = DefaultTextSize});
        field.Name = ColumnName(column);
        field.Origin = QString::fromUtf8(sqlite3_column_origin_name(FHandle.get(), column));
        FFields << field;
        // Null marks a column without a recognised declaration, which SettleTypes may retype from
        // its values.
        FKinds.push_back(declared ? KindOfFieldType(field.DataType) : Value::Kind::Null);
    }
}

// Goes by the type stored in each row, since SQLite lets a column hold values of other types than
// declared. The declaration only refines the result: 1 becomes true in a Boolean column and 1.0 in
// a float column.
Value SqliteStatement::Read(int column) const
{
    sqlite3_value* const stored = sqlite3_column_value(FHandle.get(), column);
    const Value::Kind declared = FKinds[column];
    switch (sqlite3_value_type(stored)) {
    case SQLITE_INTEGER: {
        const qint64 number = sqlite3_value_int64(stored);
        if (declared == Value::Kind::Boolean)
            return number != 0;
        return declared == Value::Kind::Float ? Value(static_cast<double>(number)) : Value(number);
    }
    case SQLITE_FLOAT:
        return sqlite3_value_double(stored);
    case SQLITE_TEXT: {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(stored));
        QString text = QString::fromUtf8(utf8, sqlite3_value_bytes(stored));
        // Text that is no valid date stays text, so nothing stored is lost.
        if (declared == Value::Kind::DateTime)
            if (const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs); moment.isValid())
                return moment;
        return text;
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(stored));
        return QByteArray(bytes, sqlite3_value_bytes(stored));
    }
    default:
        return {};
    }
}

/// An expression takes its type from its values. So does an integer column that holds a fraction, which the engine
/// allows and no reader may cut off.
void SqliteStatement::SettleTypes(Recordset& result) const
{
    for (int column = 0; column < result.FieldCount(); ++column) {
        const bool undeclared = FKinds[column] == Value::Kind::Null;
        const auto holds = [&](Value::Kind kind) {
            return std::ranges::any_of(result.Rows, [&](const Values& row) { return row[column].GetKind() == kind; });
        };
        const auto settle = [&](TFieldType type) {
            result.Fields[column].DataType = type;
            result.Fields[column].Size = 0;
        };
        // Columns declared as anything but integer keep their type. An undeclared column with even
        // one text stays a text field.
        if ((!undeclared && FKinds[column] != Value::Kind::Integer) || (undeclared && holds(Value::Kind::Text)))
            continue;
        // Float is tried before integer: an undeclared column with 1 and 2.5 becomes ftFloat. An
        // undeclared column of nulls alone stays text.
        if (holds(Value::Kind::Float))
            settle(ftFloat);
        else if (undeclared && holds(Value::Kind::Integer))
            settle(ftInteger);
        else if (undeclared && holds(Value::Kind::Bytes))
            settle(ftBlob);
    }
}

// Doubles inner quotes, so a"b becomes "a""b".
QString SqliteName(const QString& name)
{
    return u'"' + QString(name).replace("\"", "\"\"") + u'"';
}

} // namespace zorvik
