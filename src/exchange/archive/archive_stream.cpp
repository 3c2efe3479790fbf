#include "exchange/archive/archive_stream.h"

#include "exchange/archive/archive_errors.h"

#include <QtEndian>

#include <array>
#include <cmath>
#include <limits>

namespace zorvik {
namespace {

constexpr int ExponentBias = 16383;
constexpr int MantissaBits = 64;
constexpr quint16 SignBit = 0x8000;
constexpr quint16 ExponentMask = 0x7FFF;
constexpr quint64 IntegerBit = quint64{1} << (MantissaBits - 1);

template <typename T>
T ReadNumber(QIODevice& stream)
{
    std::array<char, sizeof(T)> bytes{};
    ReadBytes(stream, bytes);
    return qFromLittleEndian<T>(bytes.data());
}

template <typename T>
void WriteNumber(QIODevice& stream, T value)
{
    std::array<char, sizeof(T)> bytes{};
    qToLittleEndian(value, bytes.data());
    WriteBytes(stream, {bytes.data(), sizeof(T)});
}

} // namespace

void ReadBytes(QIODevice& stream, std::span<char> bytes)
{
    const qint64 count = stream.read(bytes.data(), std::ssize(bytes));
    if (count < 0)
        throw Error("读取文件失败：" + stream.errorString());
    if (count != std::ssize(bytes))
        throw EArchiverDamaged();
}

void WriteBytes(QIODevice& stream, QByteArrayView bytes)
{
    if (!bytes.isEmpty() && stream.write(bytes.data(), bytes.size()) != bytes.size())
        throw Error("写入文件失败：" + stream.errorString());
}

void SeekTo(QIODevice& stream, qint64 position)
{
    if (position < 0 || !stream.seek(position))
        throw EArchiverDamaged();
}

quint8 ReadByte(QIODevice& stream)
{
    return ReadNumber<quint8>(stream);
}

void WriteByte(QIODevice& stream, quint8 value)
{
    WriteNumber(stream, value);
}

qint16 ReadInt16(QIODevice& stream)
{
    return ReadNumber<qint16>(stream);
}

void WriteInt16(QIODevice& stream, qint16 value)
{
    WriteNumber(stream, value);
}

qint32 ReadInt32(QIODevice& stream)
{
    return ReadNumber<qint32>(stream);
}

void WriteInt32(QIODevice& stream, qint32 value)
{
    WriteNumber(stream, value);
}

double ReadExtended(QIODevice& stream)
{
    const auto mantissa = ReadNumber<quint64>(stream);
    const auto signAndExponent = ReadNumber<quint16>(stream);
    const int exponent = signAndExponent & ExponentMask;
    if (exponent == ExponentMask && (mantissa & ~IntegerBit) != 0)
        return std::numeric_limits<double>::quiet_NaN();
    const double magnitude = std::ldexp(static_cast<double>(mantissa), exponent - ExponentBias - (MantissaBits - 1));
    return (signAndExponent & SignBit) ? -magnitude : magnitude;
}

void WriteExtended(QIODevice& stream, double value)
{
    quint64 mantissa = 0;
    int exponent = 0;
    if (!std::isfinite(value)) {
        mantissa = std::isnan(value) ? IntegerBit | IntegerBit >> 1 : IntegerBit;
        exponent = ExponentMask;
    } else if (value != 0) {
        mantissa = static_cast<quint64>(std::ldexp(std::frexp(std::abs(value), &exponent), MantissaBits));
        exponent += ExponentBias - 1;
    }
    WriteNumber(stream, mantissa);
    WriteNumber(stream, static_cast<quint16>(exponent | (std::signbit(value) ? SignBit : 0)));
}

QByteArray ReadString(QIODevice& stream)
{
    const qint32 length = ReadInt32(stream);
    if (length < 0 || length > stream.size() - stream.pos())
        throw EArchiverDamaged();
    QByteArray text(length, Qt::Uninitialized);
    ReadBytes(stream, {text.data(), static_cast<size_t>(length)});
    return text;
}

void WriteString(QIODevice& stream, QByteArrayView text)
{
    WriteInt32(stream, static_cast<qint32>(text.size()));
    WriteBytes(stream, text);
}

} // namespace zorvik
