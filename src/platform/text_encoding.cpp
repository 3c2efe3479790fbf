/*
 * Converts text through a Qt converter made afresh for each call, so no state carries over from
 * one text to the next.
 */
#include "platform/text_encoding.h"

#include "platform/error.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace zorvik {
namespace {

constexpr const char* Cp936Name = "windows-936-2000";

bool IsAscii(const QByteArray& bytes)
{
    // Where char is signed, a byte such as 0xB0 is negative and would pass as below 0x80 without
    // the cast.
    return std::ranges::all_of(bytes, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

template <typename Converter>
Converter Cp936Converter()
{
    Converter converter(Cp936Name, QStringConverter::Flag::Stateless);
    if (!converter.isValid())
        throw Error("系统不支持代码页 936（GBK）。");
    return converter;
}

} // namespace

QByteArray EncodeCp936(const QString& text)
{
    return Cp936Converter<QStringEncoder>().encode(text);
}

QString DecodeCp936(const QByteArray& bytes)
{
    // ASCII bytes mean the same in both encodings, so such text is read even where Qt lacks the
    // converter.
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    return Cp936Converter<QStringDecoder>().decode(bytes);
}

bool FitsCp936(const QString& text)
{
    return DecodeCp936(EncodeCp936(text)) == text;
}

bool IsNonAsciiUtf8(const QByteArray& bytes)
{
    return !IsAscii(bytes) && QByteArrayView(bytes).isValidUtf8();
}

} // namespace zorvik
