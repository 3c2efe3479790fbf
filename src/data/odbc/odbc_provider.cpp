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
        // Tells the driver to send every text without looking for the escapes {call ...}, {fn ...} and the like,
        // which this program never writes. Statements take it from the connection; a driver that has no such
        // attribute refuses it, and is left as it is.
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
        std::vector<Recordset> results;
        do {
            if (query.isSelect())
                results.push_back(ReadResult(query));
        } while (NextResult(query));
        return results;
    }

    int Execute(const QString& sql, const Values& parameters) override
    {
        QSqlQuery query = Start(sql, parameters);
        const int changed = std::max(query.numRowsAffected(), 0);
        // The later statements of a batch report their errors only when their results are asked for.
        while (NextResult(query)) {
        }
        return changed;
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
    /// Null when Qt's driver gives none.
    SQLHDBC NativeHandle() const
    {
        const QVariant handle = FDatabase.driver()->handle();
        return handle.isValid() && qstrcmp(handle.typeName(), "SQLHANDLE") == 0
                   ? *static_cast<const SQLHDBC*>(handle.constData())
                   : nullptr;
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
