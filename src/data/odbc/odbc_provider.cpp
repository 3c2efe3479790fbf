#include "data/odbc/odbc_provider.h"

#include "data/odbc/odbc_settings.h"
#include "platform/error.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

namespace zorvik {
namespace {

/// ODBC's codes of column types.
enum SqlType {
    SqlChar = 1,
    SqlNumeric = 2,
    SqlDecimal = 3,
    SqlInteger = 4,
    SqlSmallint = 5,
    SqlVarchar = 12,
    SqlLongVarchar = -1,
    SqlBigint = -5,
    SqlTinyint = -6,
    SqlBit = -7,
    SqlWideLongVarchar = -10,
    SqlGuid = -11,
};

TFieldType FieldTypeOf(const QSqlField& column)
{
    static constexpr std::pair<SqlType, TFieldType> ByCode[] = {
        {SqlChar, ftFixedChar}, {SqlVarchar, ftString},  {SqlLongVarchar, ftMemo}, {SqlWideLongVarchar, ftMemo},
        {SqlNumeric, ftBCD},    {SqlDecimal, ftBCD},     {SqlInteger, ftInteger},  {SqlSmallint, ftSmallint},
        {SqlTinyint, ftWord},   {SqlBigint, ftLargeint}, {SqlBit, ftBoolean},      {SqlGuid, ftGuid},
    };
    for (const auto& [code, type] : ByCode)
        if (column.typeID() == code)
            return type;
    switch (column.metaType().id()) {
    case QMetaType::Double:
        return ftFloat;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QByteArray:
        return ftBlob;
    default:
        return ftWideString;
    }
}

TFieldDef Describe(const QSqlField& column)
{
    TFieldDef field{.Name = column.name(), .DataType = FieldTypeOf(column), .Origin = column.name()};
    if (field.DataType == ftFixedChar || field.DataType == ftString || field.DataType == ftWideString) {
        field.Size = std::max(column.length(), 0);
    } else if (field.DataType == ftBCD) {
        field.Precision = std::max(column.length(), 0);
        field.Size = std::max(column.precision(), 0);
    }
    return field;
}

Recordset ReadResult(QSqlQuery& query)
{
    Recordset result;
    const QSqlRecord columns = query.record();
    for (int column = 0; column < columns.count(); ++column)
        result.Fields << Describe(columns.field(column));
    while (query.next()) {
        Values& row = result.Rows.emplace_back();
        for (int column = 0; column < columns.count(); ++column) {
            const Value value = Value::FromVariant(query.value(column));
            // Qt hands a bit over as a number.
            row.push_back(result.Fields.at(column).DataType == ftBoolean && !value.IsNull() ? value.AsBoolean()
                                                                                            : value);
        }
    }
    return result;
}

QVariant ToParameter(const Value& value)
{
    // Qt would bind a default-constructed string as null, and a null without a type as binary.
    if (value == Value(""))
        return QString("");
    return value.IsNull() ? QVariant(QMetaType::fromType<QString>()) : value.AsVariant();
}

/// Parameters bound through ODBC itself, every text as Unicode text. Qt binds a text as the driver's narrow text
/// where it takes the driver for one without Unicode, as it takes FreeTDS, and sp_executesql takes its statement
/// only as Unicode. The buffers live as long as the binding.
class UnicodeBinding {
public:
    UnicodeBinding(SQLHSTMT statement, const Values& values)
    {
        FBuffers.reserve(values.size());
        FLengths.reserve(values.size());
        for (const Value& value : values) {
            if (!statement || !Bind(statement, static_cast<SQLUSMALLINT>(FBuffers.size() + 1), value)) {
                Ok = false;
                return;
            }
        }
    }

    bool Ok = true;

private:
    bool Bind(SQLHSTMT statement, SQLUSMALLINT number, const Value& value)
    {
        SQLSMALLINT cType = SQL_C_WCHAR, sqlType = SQL_WVARCHAR, digits = 0;
        QByteArray& buffer = FBuffers.emplace_back();
        const auto store = [&](const auto& data) {
            buffer = QByteArray(reinterpret_cast<const char*>(&data), sizeof data);
        };
        switch (value.GetKind()) {
        case Value::Kind::Boolean:
            cType = SQL_C_BIT, sqlType = SQL_BIT;
            store(static_cast<unsigned char>(value.AsBoolean()));
            break;
        case Value::Kind::Integer:
            cType = SQL_C_SBIGINT, sqlType = SQL_BIGINT;
            store(static_cast<SQLBIGINT>(value.AsLargeInt()));
            break;
        case Value::Kind::Float:
            cType = SQL_C_DOUBLE, sqlType = SQL_DOUBLE;
            store(value.AsFloat());
            break;
        case Value::Kind::DateTime: {
            const QDateTime at = value.AsDateTime();
            cType = SQL_C_TYPE_TIMESTAMP, sqlType = SQL_TYPE_TIMESTAMP, digits = 3;
            const SQL_TIMESTAMP_STRUCT stamp{
                static_cast<SQLSMALLINT>(at.date().year()),          static_cast<SQLUSMALLINT>(at.date().month()),
                static_cast<SQLUSMALLINT>(at.date().day()),          static_cast<SQLUSMALLINT>(at.time().hour()),
                static_cast<SQLUSMALLINT>(at.time().minute()),       static_cast<SQLUSMALLINT>(at.time().second()),
                static_cast<SQLUINTEGER>(at.time().msec()) * 1000000};
            store(stamp);
            break;
        }
        case Value::Kind::Bytes:
            cType = SQL_C_BINARY, sqlType = SQL_VARBINARY;
            buffer = value.AsBytes();
            break;
        default: {
            const QString text = value.AsString();
            buffer = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
            // Beyond this the driver would declare NVARCHAR(4000) and the server cut the text short.
            if (text.size() > 4000)
                sqlType = SQL_WLONGVARCHAR;
            break;
        }
        }
        SQLLEN& length = FLengths.emplace_back(value.IsNull() ? SQL_NULL_DATA : buffer.size());
        // A column size of 0 is refused, also for an empty text.
        const SQLULEN size = cType == SQL_C_WCHAR            ? std::max<SQLULEN>(buffer.size() / 2, 1)
                             : cType == SQL_C_BINARY         ? std::max<SQLULEN>(buffer.size(), 1)
                             : cType == SQL_C_TYPE_TIMESTAMP ? 23
                                                             : 0;
        return SQL_SUCCEEDED(SQLBindParameter(statement, number, SQL_PARAM_INPUT, cType, sqlType, size, digits,
                                              buffer.data(), buffer.size(), &length));
    }

    std::vector<QByteArray> FBuffers;
    std::vector<SQLLEN> FLengths;
};

/// Qt keeps its connections in a registry, by name.
class RegisteredDatabase {
public:
    RegisteredDatabase()
    {
        static int count = 0;
        Database = QSqlDatabase::addDatabase("QODBC", QString("zorvik-%1").arg(++count));
    }
    ~RegisteredDatabase()
    {
        const QString name = Database.connectionName();
        Database = {};
        QSqlDatabase::removeDatabase(name);
    }
    Q_DISABLE_COPY_MOVE(RegisteredDatabase)

    QSqlDatabase Database;
};

class OdbcProvider final : public Provider {
public:
    explicit OdbcProvider(const ConnectionOptions& options) : FOptions(options)
    {
        // Qt puts "DSN=" before a text that names neither driver nor server.
        const QString text = OdbcConnectionString(options);
        const bool complete =
            text.contains("DRIVER=", Qt::CaseInsensitive) || text.contains("SERVER=", Qt::CaseInsensitive);
        const QString dsnKey = "DSN=";
        FDatabase.setDatabaseName(!complete && text.startsWith(dsnKey, Qt::CaseInsensitive) ? text.mid(dsnKey.size())
                                                                                            : text);
        FDatabase.setConnectOptions(QString("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3")
                                        .arg(options.Timeouts.ConnectSeconds));
        if (!FDatabase.open())
            Fail("无法连接数据库：", FDatabase.lastError());
        const SQLHDBC connection = NativeHandle();
        FDbmsName = DbmsNameOf(connection);
        FSqlServer = FDbmsName.compare("Microsoft SQL Server", Qt::CaseInsensitive) == 0;
        // Asks the driver to send every text without looking for the escapes {call ...}, {fn ...} and the like,
        // which this program never writes. Qt's options can't say it, and its statements are made and run in one
        // call, so the connection says it for them. FreeTDS refuses it there; it doesn't matter on SQL Server, where
        // a read-only text goes as a parameter, which no driver scans. On Oracle the check refuses every brace.
        if (connection)
            SQLSetConnectAttr(connection, SQL_ATTR_NOSCAN, reinterpret_cast<SQLPOINTER>(SQL_NOSCAN_ON), 0);
    }

    ~OdbcProvider() override
    {
        // A driver refuses to disconnect in the middle of a transaction.
        if (FInTransaction)
            FDatabase.rollback();
    }

    std::vector<Recordset> Query(const QString& sql, const Values& parameters) override
    {
        QSqlQuery query = Start(sql, parameters);
        return Results(query);
    }

    int Execute(const QString& sql, const Values& parameters) override
    {
        QSqlQuery query = Start(sql, parameters);
        return Drain(query);
    }

    std::vector<Recordset> QueryUnread(const ExecuteSqlCall& call) override
    {
        QSqlQuery query = StartUnread(call);
        return Results(query);
    }

    int ExecuteUnread(const ExecuteSqlCall& call) override
    {
        QSqlQuery query = StartUnread(call);
        return Drain(query);
    }

    QStringList TableNames() override { return FDatabase.tables(QSql::Tables); }

    QString DbmsName() const override { return FDbmsName; }

    void Begin(int level) override
    {
        if (level > 1)
            Execute((FSqlServer ? "SAVE TRANSACTION " : "SAVEPOINT ") + SavepointName(level), {});
        else
            Check(FDatabase.transaction());
        FInTransaction = true;
    }

    void Commit(int level) override
    {
        if (level == 1)
            Check(FDatabase.commit());
        FInTransaction = level > 1;
    }

    void Rollback(int level) override
    {
        if (level > 1)
            Execute((FSqlServer ? "ROLLBACK TRANSACTION " : "ROLLBACK TO SAVEPOINT ") + SavepointName(level), {});
        else
            Check(FDatabase.rollback());
        FInTransaction = level > 1;
    }

private:
    /// Qt's driver gives the connection's handle as a pointer; null when it gives none.
    SQLHDBC NativeHandle() const
    {
        const QVariant handle = FDatabase.driver()->handle();
        return handle.metaType() == QMetaType::fromType<SQLHDBC>() ? handle.value<SQLHDBC>() : nullptr;
    }

    static QString DbmsNameOf(SQLHDBC connection)
    {
        if (!connection)
            return {};
        SQLCHAR name[256] = {};
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DBMS_NAME, name, sizeof name, &length)))
            return {};
        return QString::fromUtf8(reinterpret_cast<const char*>(name)).trimmed();
    }

    /// A text that made a savepoint of the same name would catch the rollback of the level, and keep its work.
    QString SavepointName(int level) const { return QString("%1_%2").arg(FSavepointPrefix).arg(level); }

    [[noreturn]] void Fail(const QString& what, const QSqlError& error) const
    {
        const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        throw Error(what + WithoutPasswords(detail.trimmed(), FOptions));
    }

    void Check(bool succeeded) const
    {
        if (!succeeded)
            Fail("数据库操作失败：", FDatabase.lastError());
    }

    void Check(const QSqlQuery& query) const
    {
        if (query.lastError().isValid())
            Fail("数据库操作失败：", query.lastError());
    }

    QSqlQuery Start(const QString& sql, const Values& parameters) const
    {
        QSqlQuery query(FDatabase);
        query.setForwardOnly(true);
        // Unprepared where possible: a temporary table made by a prepared statement would not outlive it.
        if (parameters.empty()) {
            query.exec(sql);
        } else if (query.prepare(sql)) {
            for (const Value& value : parameters)
                query.addBindValue(ToParameter(value));
            query.exec();
        }
        Check(query);
        return query;
    }

    QSqlQuery StartUnread(const ExecuteSqlCall& call) const
    {
        if (!FSqlServer)
            throw Error("只有SQL Server数据库才能用sp_executesql执行SQL语句。");
        QSqlQuery query(FDatabase);
        query.setForwardOnly(true);
        if (query.prepare(call.Sql())) {
            // Qt binds nothing of its own, and leaves the binding made here to the execution.
            const QVariant handle = query.result()->handle();
            const UnicodeBinding binding(handle.metaType() == QMetaType::fromType<SQLHSTMT>() ? handle.value<SQLHSTMT>()
                                                                                              : nullptr,
                                         call.Arguments());
            if (!binding.Ok)
                throw Error("数据库驱动程序无法绑定SQL语句的参数。");
            query.exec();
        }
        Check(query);
        return query;
    }

    std::vector<Recordset> Results(QSqlQuery& query) const
    {
        std::vector<Recordset> results;
        do {
            if (query.isSelect())
                results.push_back(ReadResult(query));
        } while (NextResult(query));
        return results;
    }

    int Drain(QSqlQuery& query) const
    {
        const int changed = std::max(query.numRowsAffected(), 0);
        // The later statements of a batch report their errors only when their results are asked for.
        while (NextResult(query)) {
        }
        return changed;
    }

    bool NextResult(QSqlQuery& query) const
    {
        Check(query);
        const bool more = query.nextResult();
        Check(query);
        return more;
    }

    const ConnectionOptions FOptions;
    /// The server's kind as the driver says it, which the savepoints' spelling follows.
    QString FDbmsName;
    bool FSqlServer = false;
    /// Drawn for each connection, so that no text can know it.
    const QString FSavepointPrefix = QString("z%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'));
    RegisteredDatabase FRegistered;
    QSqlDatabase& FDatabase = FRegistered.Database;
    bool FInTransaction = false;
};

} // namespace

std::unique_ptr<Provider> OpenOdbcProvider(const ConnectionOptions& options)
{
    return std::make_unique<OdbcProvider>(options);
}

} // namespace zorvik
