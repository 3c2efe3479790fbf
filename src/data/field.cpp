/*
 * Finds fields by name and fits values to a field's type. ConvertForField maps the type to a value
 * kind, passes through what already fits, and leaves the rest to Convert, whose errors it repeats
 * with the field's name in front.
 */
#include "data/field.h"

#include "platform/error.h"

namespace zorvik {
namespace {

Value Convert(const Value& value, Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Boolean:
        return value.AsBoolean();
    case Value::Kind::Integer:
        // 2.5 differs from any whole number and is refused, while 2.0 passes as 2.
        if (static_cast<double>(value.AsLargeInt()) != value.AsFloat())
            throw Error(QString("“%1”不是有效的整数。").arg(value.AsString()));
        return value.AsLargeInt();
    case Value::Kind::Float:
        return value.AsFloat();
    case Value::Kind::DateTime:
        return value.AsDateTime();
    case Value::Kind::Bytes:
        return value.AsBytes();
    default:
        return value.AsString();
    }
}

} // namespace

// Where names repeat, the first field wins.
int IndexOfField(const FieldDefs& fields, QStringView name)
{
    for (int index = 0; index < fields.size(); ++index) {
        const QString& candidate = fields[index].Name;
        if (candidate.size() == name.size() && name.compare(candidate, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

int RequireField(const FieldDefs& fields, const QString& name)
{
    const int index = IndexOfField(fields, name);
    if (index < 0)
        throw Error(QString("结果集中没有字段[%1]。").arg(name));
    return index;
}

Value::Kind KindOfFieldType(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
        return Value::Kind::Integer;
    case ftBoolean:
        return Value::Kind::Boolean;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return Value::Kind::Float;
    case ftDateTime:
        return Value::Kind::DateTime;
    case ftBlob:
        return Value::Kind::Bytes;
    // Strings, memos and GUIDs are all held as text.
    default:
        return Value::Kind::Text;
    }
}

Value ConvertForField(const Value& value, const TFieldDef& field)
{
    const Value::Kind kind = KindOfFieldType(field.DataType);
    if (value.IsNull() || value.GetKind() == kind)
        return value;
    // Text fields have returned above, so blanks survive there; in a number, date, Boolean or blob
    // field they mean no value.
    if (value.GetKind() == Value::Kind::Text && value.AsTrimmed().isEmpty())
        return {};
    try {
        return Convert(value, kind);
    } catch (const Error& error) {
        throw Error(QString("字段[%1]：%2").arg(field.Name, MessageOf(error)));
    }
}

} // namespace zorvik
