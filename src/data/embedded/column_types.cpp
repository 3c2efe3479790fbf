#include "data/embedded/column_types.h"

#include "data/sql_tokens.h"

#include <QHash>

namespace zorvik {
namespace {

constexpr int DefaultPrecision = 18;
constexpr int MoneyPrecision = 19;
constexpr int MoneyDecimals = 4;

QHash<QString, TFieldDef> KnownTypes()
{
    const std::pair<QString, TFieldDef> groups[] = {
        {"CHAR CHARACTER NCHAR VARCHAR NVARCHAR", {.DataType = ftWideString, .Size = DefaultTextSize}},
        {"TEXT LONGTEXT NTEXT CLOB MEMO", {.DataType = ftMemo}},
        {"INT INTEGER LONG", {.DataType = ftInteger}},
        {"SMALLINT SHORT", {.DataType = ftSmallint}},
        {"TINYINT BYTE", {.DataType = ftWord}},
        {"BIGINT", {.DataType = ftLargeint}},
        {"BIT BOOLEAN YESNO LOGICAL", {.DataType = ftBoolean}},
        {"FLOAT DOUBLE REAL SINGLE NUMBER", {.DataType = ftFloat}},
        {"NUMERIC DECIMAL", {.DataType = ftBCD, .Precision = DefaultPrecision}},
        {"CURRENCY MONEY", {.DataType = ftBCD, .Size = MoneyDecimals, .Precision = MoneyPrecision}},
        {"DATETIME DATE TIMESTAMP", {.DataType = ftDateTime}},
        {"GUID UNIQUEIDENTIFIER", {.DataType = ftGuid}},
        {"BLOB IMAGE LONGBINARY BINARY VARBINARY", {.DataType = ftBlob}},
    };
    QHash<QString, TFieldDef> types;
    for (const auto& [names, field] : groups)
        for (const QString& name : names.split(u' '))
            types[name] = field;
    return types;
}

} // namespace

std::optional<TFieldDef> FieldOfDeclaredType(const QString& declaration)
{
    static const QHash<QString, TFieldDef> known = KnownTypes();
    const SqlTokens tokens(declaration);
    const auto found = known.constFind(tokens.value(0).Text.toUpper());
    if (found == known.cend())
        return std::nullopt;

    TFieldDef field = *found;
    if (!tokens.Is(1, "("))
        return field;
    const int length = tokens.value(2).Text.toInt();
    if (field.DataType == ftWideString || field.DataType == ftMemo) {
        field.DataType = ftWideString;
        field.Size = length;
    } else if (field.DataType == ftBCD) {
        field.Precision = length;
        field.Size = tokens.Is(3, ",") ? tokens.value(4).Text.toInt() : 0;
    }
    return field;
}

} // namespace zorvik
