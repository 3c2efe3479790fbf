/*
 * Splits and joins lines, and moves text between strings and files whose encoding is told from
 * their bytes alone. WriteTextFile reads the old content before replacing it, because EncodeLike
 * lets that content decide the new encoding.
 */
#include "platform/text_file.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"

namespace zorvik {
namespace {

const QByteArray ByteOrderMark = "\xEF\xBB\xBF";

QString WithLineFeeds(QString text)
{
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

QByteArray EncodeLike(const QString& text, const QByteArray& previous)
{
    if (previous.startsWith(ByteOrderMark))
        return ByteOrderMark + text.toUtf8();
    // A file that is new, empty or plain ASCII gets past this test and is written in code page 936
    // if the text allows it.
    if (IsNonAsciiUtf8(previous))
        return text.toUtf8();
    // A few short texts are by chance valid UTF-8 in code page 936 and would be read back as something else.
    const QByteArray bytes = EncodeCp936(text);
    // Decodes the bytes as a later read would; if the text doesn't come back unchanged, the mark
    // settles that the file is UTF-8.
    return DecodeTextFile(bytes) == text ? bytes : ByteOrderMark + text.toUtf8();
}

} // namespace

QStringList SplitLines(const QString& text)
{
    QStringList lines = WithLineFeeds(text).split('\n');
    // "a\r\nb\r\n" splits into "a", "b" and "". An empty text splits into one empty string, and so
    // yields no lines.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString JoinLines(const QStringList& lines)
{
    return lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n";
}

QString DecodeTextFile(const QByteArray& bytes)
{
    if (!IsNonAsciiUtf8(bytes))
        return DecodeCp936(bytes);
    return QString::fromUtf8(bytes.startsWith(ByteOrderMark) ? bytes.mid(ByteOrderMark.size()) : bytes);
}

QString ReadTextFile(const QString& path)
{
    return DecodeTextFile(ReadFileBytes(path));
}

void WriteTextFile(const QString& path, const QString& text)
{
    const QByteArray previous = FileExists(path) ? ReadFileBytes(path) : QByteArray();
    // Breaks are reduced to LF first, or an existing CR LF would become CR CR LF.
    WriteFileBytes(path, EncodeLike(WithLineFeeds(text).replace('\n', "\r\n"), previous));
}

} // namespace zorvik
