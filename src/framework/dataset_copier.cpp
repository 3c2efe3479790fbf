#include "framework/dataset_copier.h"

#include "data/sql_text.h"
#include "framework/login_settings.h"
#include "framework/session.h"
#include "framework/wait_form.h"
#include "platform/busy.h"
#include "platform/error.h"
#include "platform/guard.h"

#include <QProgressBar>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

namespace zorvik {
namespace {

enum Dialect { SqlServer, Oracle, Odbc, Jet, DialectCount };

/// A wider table goes to SQL Server row by row unless the caller insists on a batch.
constexpr int MaxBatchFields = 80;

/// The most digits that a server's NUMERIC or NUMBER holds, the decimals among them.
constexpr int MaxNumericDigits = 38;

struct ColumnType {
    TFieldType FieldType;
    /// By dialect; null where it has no such column. $S stands for the size and $P for the precision.
    std::array<const char*, DialectCount> Text;
};

constexpr ColumnType ColumnTypes[] = {
    {ftFixedChar, {"CHAR($S)", "CHAR($S)", "CHAR($S)", "CHARACTER($S)"}},
    {ftString, {"VARCHAR($S)", "VARCHAR($S)", "CHAR($S)", "CHARACTER($S)"}},
    {ftWideString, {"VARCHAR($S)", nullptr, "CHAR($S)", "CHARACTER($S)"}},
    {ftInteger, {"INT", "INT", "INT", "INTEGER"}},
    {ftSmallint, {"int", nullptr, "SMALLINT", "SMALLINT"}},
    {ftMemo, {"TEXT", "CLOB", "TEXT", "TEXT"}},
    {ftFmtMemo, {"NTEXT"}},
    {ftBCD, {"NUMERIC($P,$S)", "NUMBER($P,$S)", "NUMERIC", "NUMERIC($P,$S)"}},
    {ftDateTime, {"DATETIME", "DATE", "DATETIME", "DATETIME"}},
    {ftBoolean, {"BIT", "NUMBER(1)", "BIT", "BIT"}},
    {ftFloat, {"FLOAT", nullptr, "FLOAT", "FLOAT"}},
    {ftGuid, {"uniqueidentifier"}},
    {ftBlob, {"image"}},
};

Dialect DialectOf(const TADOConnection& target)
{
    if (target.IsEmbedded())
        return Jet;
    if (target.ProviderName() == OdbcProviderName)
        return Odbc;
    return ReadLoginProvider() == SqlServerProviderName ? SqlServer : Oracle;
}

/// The longest CHAR or VARCHAR column of a server, and the type that takes a longer text there.
struct TextLimit {
    qint64 Longest;
    const char* LongerType;
};

std::optional<TextLimit> TextLimitOf(Dialect dialect, TFieldType type)
{
    if (dialect == SqlServer)
        return TextLimit{8000, "VARCHAR(MAX)"};
    if (dialect == Oracle)
        return TextLimit{type == ftFixedChar ? 2000 : 4000, "CLOB"};
    return std::nullopt;
}

QString ColumnTypeText(const TFieldDef& field, Dialect dialect, int charWidth)
{
    const auto entry = std::ranges::find(ColumnTypes, field.DataType, &ColumnType::FieldType);
    if (entry == std::end(ColumnTypes) || !entry->Text[dialect])
        throw Error(QString("目标数据库不支持字段[%1]的数据类型，无法复制。").arg(field.Name));
    const bool isNumeric = field.DataType == ftBCD;
    qint64 size = field.Size;
    qint64 precision = field.Precision;
    if (dialect == SqlServer && !isNumeric && charWidth != OwnCharWidth)
        size = charWidth;
    else if (dialect == Oracle && field.DataType == ftString)
        ++size;
    // The embedded engine takes any sizes, and its copies keep the source's; a server refuses what it can't hold.
    if (dialect != Jet && isNumeric) {
        size = std::clamp<qint64>(size, 0, MaxNumericDigits);
        // An unknown precision takes all the digits there are.
        precision = precision <= 0 ? MaxNumericDigits : std::clamp<qint64>(precision, size, MaxNumericDigits);
    } else if (dialect != Jet && QString(entry->Text[dialect]).contains("$S")) {
        size = std::max<qint64>(size, 1);
        if (const auto limit = TextLimitOf(dialect, field.DataType); limit && size > limit->Longest)
            return limit->LongerType;
    }
    return QString(entry->Text[dialect]).replace("$S", QString::number(size)).replace("$P", QString::number(precision));
}

/// A column's name in the statement. A server takes its reserved words as names only in quotes. Oracle folds an
/// unquoted name to upper case, so the quoted one is written so, and the column answers to its bare name as before.
QString ColumnName(const QString& name, Dialect dialect)
{
    if (dialect == SqlServer)
        return BracketedName(PlainIdentifier(name));
    if (dialect == Oracle)
        return u'"' + PlainIdentifier(name).toUpper() + u'"';
    return PlainIdentifier(name);
}

void DropSqlServerTableIfExists(const QString& table, TADOConnection& target)
{
    target.Execute(QString(table.startsWith(u'#') ? "IF (object_id('tempdb..%1') IS not Null) drop table %1"
                                                  : "IF (object_id('%1') IS not Null)drop table %1")
                       .arg(table));
}

void InsertRecord(const TADOQuery& source, const QString& insert, TADOConnection& target, Dialect dialect)
{
    const Values& values = source.Current().AllValues();
    if (dialect == Jet || dialect == SqlServer) {
        target.Execute(insert, values);
        return;
    }
    Values adapted = values;
    for (int index = 0; index < source.FieldCount(); ++index) {
        Value& value = adapted[index];
        // Oracle takes an empty text for null.
        if (dialect == Oracle && value == Value(""))
            value = " ";
        else if (dialect == Odbc && KindOfFieldType(source.Fields()[index].DataType) == Value::Kind::Text)
            value = value.AsString();
    }
    target.Execute(insert, adapted);
}

void CopyRecords(TADOQuery& source, const QString& insert, TADOConnection& target, Dialect dialect, bool onlyCurrent)
{
    const auto copyCurrent = [&] {
        InsertRecord(source, insert, target, dialect);
        FormWait().StepIt();
        ProcessMessagesIfDue();
    };
    if (!onlyCurrent) {
        for (source.First(); !source.Eof(); source.Next())
            copyCurrent();
    } else if (!source.IsEmpty() || source.State() == dsInsert) {
        copyCurrent();
    }
}

} // namespace

void CopyDataSetToTable(TADOQuery& source, const QString& tableName, TADOConnection& target, bool forceBatch,
                        bool currentRecordOnly, bool useFieldDefs, int charWidth)
{
    const Dialect dialect = DialectOf(target);
    PlainIdentifier(tableName, dialect == SqlServer ? TempPrefix::Allowed : TempPrefix::Refused);
    if (source.FieldCount() == 0)
        throw Error("数据集没有打开或没有字段，无法复制。");
    QStringList columns;
    QSet<QString> names;
    for (const TFieldDef& field : source.Fields()) {
        const QString name = dialect == SqlServer && !useFieldDefs ? field.Name.trimmed() : field.Name;
        // No database takes two columns of one name, nor two whose names differ only in letter case.
        if (names.contains(name.toUpper()))
            throw Error(QString("数据集有两个字段都名为[%1]，无法复制。").arg(name));
        names.insert(name.toUpper());
        columns << ColumnName(name, dialect) + u' ' + ColumnTypeText(field, dialect, charWidth);
    }

    const int lastRecord = currentRecordOnly ? source.RecNo() : source.RecordCount();
    FormWait().ProgressBar1->setRange(0, source.IsEmpty() ? 0 : lastRecord + 1);
    FormWait().ProgressBar1->setValue(0);
    FormWait().Step = 1;

    std::optional<Transaction> transaction;
    if (dialect == Jet)
        transaction.emplace(target);
    else if (dialect == SqlServer)
        DropSqlServerTableIfExists(tableName, target);
    else if (dialect == Oracle)
        DropOracleTableIfExists(tableName, target);
    target.Execute(QString("CREATE TABLE %1(\r\n%2\r\n)").arg(tableName, columns.join(",\r\n")));

    if (dialect == SqlServer && (forceBatch || source.FieldCount() <= MaxBatchFields))
        transaction.emplace(target);
    const QString insert = QString("INSERT INTO %1 VALUES (%2)").arg(tableName, Placeholders(source.FieldCount()));
    CopyRecords(source, insert, target, dialect,
                currentRecordOnly || (dialect == SqlServer && source.State() == dsInsert));
    if (transaction)
        transaction->Commit();
    if (dialect == SqlServer)
        FormWait().StepIt();
}

void CopyDataSetToTableDefault(TADOQuery& source, const QString& tableName, TADOConnection* target, bool forceBatch,
                               bool currentRecordOnly, bool useFieldDefs, int charWidth)
{
    if (!target && !SessionConnection)
        throw Error("尚未登录数据库，无法复制数据。");
    CopyDataSetToTable(source, tableName, target ? *target : *SessionConnection, forceBatch, currentRecordOnly,
                       useFieldDefs, charWidth);
}

void DropOracleTableIfExists(const QString& tableName, TADOConnection& target)
{
    // The dictionary holds a name that was created without quotes in upper case.
    const QString block = QString("declare num int;\r\n"
                                  "Begin    \r\n"
                                  "  Select count(*) into num from user_tables    \r\n"
                                  "  where table_name = '%1';    \r\n"
                                  "  If num=1 then    \r\n"
                                  "    Execute immediate ' DROP TABLE %1';    \r\n"
                                  "  End if;    \r\n"
                                  "End;")
                              .arg(PlainIdentifier(tableName).toUpper());
    RunIgnoringErrors([&] { target.Execute(block); });
}

} // namespace zorvik
