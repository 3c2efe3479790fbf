/*
 * Converts a database value between its stored kind and the type a caller asks for. The readings
 * build on each other: AsInteger narrows AsLargeInt, which falls back on AsFloat, and AsBoolean
 * ends in AsFloat too, while dates and bytes fall back on AsString. A reading that can't be made
 * ends in Refuse, which throws Error with the value's text in it.
 */
#include "data/value.h"

#include "platform/error.h"
#include "platform/format.h"

#include <cmath>
#include <utility>

namespace zorvik {
namespace {

// 2^63, one more than the largest qint64, which has no exact double of its own.
constexpr double LargeIntLimit = 9223372036854775808.0;

[[noreturn]] void Refuse(const Value& value, const QString& wanted)
{
    throw Error(QString("“%1”不是有效的%2。").arg(value.AsString(), wanted));
}

} // namespace

Value Value::FromVariant(const QVariant& variant)
{
    if (variant.isNull())
        return {};
    switch (variant.typeId()) {
    case QMetaType::Bool:
        return variant.toBool();
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return variant.toLongLong();
    case QMetaType::Float:
    case QMetaType::Double:
        return variant.toDouble();
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return variant.toDateTime();
    case QMetaType::QByteArray:
        return variant.toByteArray();
    default:
        return variant.toString();
    }
}

QString Value::AsString() const
{
    // GetKind is the index of the alternative held in FData, so Kind and the variant's types must
    // keep the same order; otherwise std::get throws here.
    switch (GetKind()) {
    case Kind::Null:
        break;
    case Kind::Boolean:
        return std::get<bool>(FData) ? "True" : "False";
    case Kind::Integer:
        return QString::number(std::get<qint64>(FData));
    case Kind::Float:
        return FloatToStr(std::get<double>(FData));
    case Kind::Text:
        return std::get<QString>(FData);
    case Kind::DateTime: {
        const auto& moment = std::get<QDateTime>(FData);
        // Exactly midnight counts as a date without a time: 2024-05-01 00:00:00 is written
        // 2024-05-01.
        return moment.toString(moment.time() == QTime(0, 0) ? u"yyyy-MM-dd" : u"yyyy-MM-dd HH:mm:ss");
    }
    case Kind::Bytes:
        return QString::fromUtf8(std::get<QByteArray>(FData));
    }
    return {};
}

int Value::AsInteger() const
{
    const qint64 number = AsLargeInt();
    if (!std::in_range<int>(number))
        Refuse(*this, "整数");
    return static_cast<int>(number);
}

qint64 Value::AsLargeInt() const
{
    if (const auto* number = std::get_if<qint64>(&FData))
        return *number;
    if (const auto* text = std::get_if<QString>(&FData)) {
        // Whole numbers in text are parsed directly, because a detour through double would turn
        // 9007199254740993 into 9007199254740992. Text such as "2.5" goes on to AsFloat.
        bool whole = false;
        if (const qint64 number = text->toLongLong(&whole); whole)
            return number;
    }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(AsFloat());
    // Negated so that NaN, which fails every such comparison, is refused as well. The check must
    // come before the cast, which is undefined for a double out of range.
    if (!(std::abs(rounded) < LargeIntLimit))
        Refuse(*this, "整数");
    return static_cast<qint64>(rounded);
}

double Value::AsFloat() const
{
    switch (GetKind()) {
    case Kind::Null:
        return 0;
    case Kind::Boolean:
        return std::get<bool>(FData);
    case Kind::Integer:
        return static_cast<double>(std::get<qint64>(FData));
    case Kind::Float:
        return std::get<double>(FData);
    case Kind::Text:
        return AsTrimmed().isEmpty() ? 0 : StrToFloat(AsString());
    // Neither kind has a numeric reading, so both leave the switch and reach Refuse.
    case Kind::DateTime:
    case Kind::Bytes:
        break;
    }
    Refuse(*this, "数字");
}

bool Value::AsBoolean() const
{
    // Only these two words are special, in any letter case. Other text must read as a number, and
    // blank text is 0 and so false.
    if (GetKind() == Kind::Text) {
        const QString text = AsTrimmed().toLower();
        if (text == "true" || text == "false")
            return text == "true";
    }
    return AsFloat() != 0;
}

QDateTime Value::AsDateTime() const
{
    if (const auto* moment = std::get_if<QDateTime>(&FData))
        return *moment;
    const QString text = AsTrimmed();
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Null and blank text pass and give an invalid QDateTime; only text that is present but no ISO
    // date is refused.
    if (!text.isEmpty() && !moment.isValid())
        Refuse(*this, "日期");
    return moment;
}

QByteArray Value::AsBytes() const
{
    const auto* bytes = std::get_if<QByteArray>(&FData);
    return bytes ? *bytes : AsString().toUtf8();
}

QVariant Value::AsVariant() const
{
    return std::visit(
        []<class T>(const T& value) {
            if constexpr (std::same_as<T, std::monostate>)
                return QVariant();
            else
                return QVariant(value);
        },
        FData);
}

} // namespace zorvik
