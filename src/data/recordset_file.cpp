/*
 * Turns a recordset into one block of bytes and back, and keeps that block in a file. Encoding
 * lays down a signature, a version, the counts, the field definitions and the rows, then a
 * checksum of all that. Decoding takes the same parts in the same order through a Reader that
 * refuses to run past the end, so a change to either side needs its match on the other.
 */
#include "data/recordset_file.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QStringDecoder>
#include <QtEndian>

#include <zlib.h>

#include <bit>
#include <cmath>

namespace zorvik {
namespace {

constexpr QByteArrayView Magic = "ZVRS";
constexpr quint16 FormatVersion = 1;
constexpr int MaxFields = 2000;
constexpr qsizetype ChecksumSize = sizeof(quint32);
constexpr quint32 MillisecondsPerDay = 24 * 60 * 60 * 1000;
constexpr int LastYear = 9999;

quint32 Checksum(QByteArrayView bytes)
{
    return static_cast<quint32>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

[[noreturn]] void RefuseDamaged()
{
    throw Error("数据文件已损坏或不完整，无法读取。");
}

void Require(bool sound)
{
    if (!sound)
        RefuseDamaged();
}

template <std::integral T>
void Put(QByteArray& out, T number)
{
    const T stored = qToLittleEndian(number);
    out.append(reinterpret_cast<const char*>(&stored), sizeof stored);
}

void PutBytes(QByteArray& out, const QByteArray& bytes)
{
    Put(out, static_cast<quint32>(bytes.size()));
    out.append(bytes);
}

void PutValue(QByteArray& out, const Value& value)
{
    // One byte says whether a value follows; a null is that byte alone, 0. The kind isn't stored,
    // since the reader takes it from the field.
    Put<quint8>(out, !value.IsNull());
    switch (value.GetKind()) {
    case Value::Kind::Null:
        break;
    case Value::Kind::Boolean:
        Put<quint8>(out, value.AsBoolean());
        break;
    case Value::Kind::Integer:
        Put(out, value.AsLargeInt());
        break;
    case Value::Kind::Float:
        // The reader refuses infinities and NaN, so they are stopped before they make a file that
        // can't be read back.
        if (!std::isfinite(value.AsFloat()))
            throw Error("数值超出范围，无法写入数据文件。");
        Put(out, std::bit_cast<quint64>(value.AsFloat()));
        break;
    case Value::Kind::DateTime:
        // Twelve bytes, the Julian day and the milliseconds since midnight: 2000-01-01 06:00 is
        // 2451545 and 21600000. No time zone goes along.
        Put<qint64>(out, value.AsDateTime().date().toJulianDay());
        Put<quint32>(out, value.AsDateTime().time().msecsSinceStartOfDay());
        break;
    case Value::Kind::Text:
    case Value::Kind::Bytes:
        PutBytes(out, value.AsBytes());
        break;
    }
}

/// Hands out only what is really there, so no stored length can cause an allocation larger than the input warrants.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : FRest(bytes) {}

    qsizetype Remaining() const { return FRest.size(); }

    QByteArrayView Take(qsizetype count)
    {
        Require(count <= FRest.size());
        const QByteArrayView taken = FRest.first(count);
        FRest = FRest.sliced(count);
        return taken;
    }

    template <std::integral T>
    T Number()
    {
        return qFromLittleEndian<T>(Take(sizeof(T)).data());
    }

    bool Flag()
    {
        const auto flag = Number<quint8>();
        Require(flag <= 1);
        return flag == 1;
    }

    QByteArrayView Bytes() { return Take(Number<quint32>()); }

    QString Text()
    {
        // Stateless makes a sequence cut off at the end an error, and ConvertInitialBom keeps a
        // leading U+FEFF as part of the text instead of dropping it.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString text = decoder.decode(Bytes());
        // The decoding runs when its result becomes a QString, so the error can be asked for only
        // after that.
        Require(!decoder.hasError());
        return text;
    }

private:
    QByteArrayView FRest;
};

TFieldDef ReadField(Reader& in)
{
    TFieldDef field;
    field.Name = in.Text();
    const auto type = in.Number<quint8>();
    field.Size = in.Number<qint32>();
    field.Precision = in.Number<qint32>();
    Require(type <= ftBlob && field.Size >= 0 && field.Precision >= 0);
    field.DataType = static_cast<TFieldType>(type);
    return field;
}

QDateTime ReadDateTime(Reader& in)
{
    const QDate date = QDate::fromJulianDay(in.Number<qint64>());
    const auto milliseconds = in.Number<quint32>();
    // A day number beyond QDate's range gives an invalid date, which compares below the year 1 and
    // is refused as well. The last time allowed is 86399999, a millisecond before midnight.
    Require(date >= QDate(1, 1, 1) && date <= QDate(LastYear, 12, 31) && milliseconds < MillisecondsPerDay);
    return {date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds))};
}

Value ReadValue(Reader& in, TFieldType type)
{
    if (!in.Flag())
        return {};
    switch (KindOfFieldType(type)) {
    case Value::Kind::Boolean:
        return in.Flag();
    case Value::Kind::Integer:
        return in.Number<qint64>();
    case Value::Kind::Float: {
        const auto number = std::bit_cast<double>(in.Number<quint64>());
        Require(std::isfinite(number));
        return number;
    }
    case Value::Kind::DateTime:
        return ReadDateTime(in);
    case Value::Kind::Bytes:
        return in.Bytes().toByteArray();
    default:
        return in.Text();
    }
}

} // namespace

QByteArray EncodeRecordset(const Recordset& recordset)
{
    if (recordset.Fields.isEmpty() || recordset.FieldCount() > MaxFields)
        throw Error(QString("数据文件必须有1到%1个字段。").arg(MaxFields));
    QByteArray out = Magic.toByteArray();
    Put(out, FormatVersion);
    Put<quint16>(out, recordset.FieldCount());
    Put<quint32>(out, recordset.RecordCount());
    for (const TFieldDef& field : recordset.Fields) {
        PutBytes(out, field.Name.toUtf8());
        Put<quint8>(out, field.DataType);
        Put<qint32>(out, field.Size);
        Put<qint32>(out, field.Precision);
    }
    // Each value is converted to its field's type first: ReadValue picks the layout by that type,
    // and a value of another kind could shift everything after it.
    for (Record record : recordset)
        for (int column = 0; const TFieldDef& field : recordset.Fields)
            PutValue(out, ConvertForField(record[column++], field));
    Put(out, Checksum(out));
    return out;
}

Recordset DecodeRecordset(QByteArrayView bytes)
{
    if (!bytes.startsWith(Magic))
        throw Error("不是本系统的数据文件，无法读取。");
    // The signature is as long as the checksum, so there are enough bytes to chop. A file of just
    // ZVRS leaves an empty body, which Take refuses.
    const QByteArrayView body = bytes.chopped(ChecksumSize);
    Reader in(body);
    in.Take(Magic.size());
    // Comes before the checksum, so that a file of another version is reported as such and not as
    // damaged.
    if (const auto version = in.Number<quint16>(); version != FormatVersion)
        throw Error(QString("数据文件的格式版本为%1，本程序无法读取。").arg(version));
    Require(Reader(bytes.last(ChecksumSize)).Number<quint32>() == Checksum(body));

    const auto fieldCount = in.Number<quint16>();
    const auto rowCount = in.Number<quint32>();
    Require(fieldCount > 0 && fieldCount <= MaxFields);
    Recordset recordset;
    for (int column = 0; column < fieldCount; ++column)
        recordset.Fields << ReadField(in);

    // Every value takes a byte at least.
    Require(rowCount <= in.Remaining() / fieldCount);
    // With 10 bytes left and 3 fields at most 3 rows pass, so a wrong count is refused before
    // memory is taken for it.
    recordset.Rows.resize(rowCount);
    for (Values& row : recordset.Rows) {
        row.reserve(fieldCount);
        for (const TFieldDef& field : std::as_const(recordset.Fields))
            row.push_back(ReadValue(in, field.DataType));
    }
    Require(in.Remaining() == 0);
    return recordset;
}

void SaveRecordset(const Recordset& recordset, const QString& path)
{
    // Encoding finishes before the file is written, so a value that can't be encoded leaves the
    // old file as it was.
    WriteFileBytes(path, EncodeRecordset(recordset));
}

Recordset LoadRecordset(const QString& path)
{
    const QByteArray bytes = ReadFileBytes(path);
    try {
        return DecodeRecordset(bytes);
    } catch (const Error& error) {
        throw Error(QString("%1\r\n文件：%2").arg(MessageOf(error), path));
    }
}

} // namespace zorvik
