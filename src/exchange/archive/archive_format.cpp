/*
 * Turns the archive's header and entry records into bytes and back, and judges whether decoded
 * ones can be relied on. Encoder and decoder must name the same fields in the same order and
 * width, because nothing in the bytes marks where a field begins. Decoding only reads: the IsSound
 * overloads compare the values with each other and with the bytes at hand, and the caller must ask
 * them before it seeks or allocates by a record. The block checksum and the splitting of segment
 * names stand apart from the records.
 */
#include "exchange/archive/archive_format.h"

#include "exchange/archive/archive_errors.h"
#include "exchange/archive/archive_files.h"
#include "exchange/archive/archive_stream.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"

#include <QBuffer>
#include <QRegularExpression>

#include <cmath>

namespace zorvik {
namespace {

/// Word i is what stands at *byte* offset i of the standard CRC-32 table laid out little-endian.
constexpr std::array<quint32, 256> ChecksumTable = [] {
    constexpr quint32 Polynomial = 0xEDB88320;
    const auto standard = [](quint32 value) {
        for (int bit = 0; bit < 8; ++bit)
            value = (value >> 1) ^ ((value & 1) ? Polynomial : 0);
        return value;
    };
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < table.size(); ++i) {
        // Two neighbouring entries are joined so that a word may straddle them. For i = 5 they are
        // 0x77073096 and 0xEE0E612C; shifting the pair right by 8 bits leaves 0x2C770730. The
        // highest i, 255, needs entries 63 and 64.
        const quint64 pair = standard(i / 4) | quint64{standard(i / 4 + 1)} << 32;
        table[i] = static_cast<quint32>(pair >> (i % 4 * 8));
    }
    return table;
}();

void WriteTotals(QIODevice& stream, const ArchiveTotals& totals)
{
    WriteInt32(stream, totals.Count);
    WriteExtended(stream, totals.Size);
    WriteExtended(stream, totals.StoredSize);
}

ArchiveTotals ReadTotals(QIODevice& stream)
{
    // Braces evaluate their initializers from left to right, so the reads follow the order of
    // WriteTotals. Arguments of a function call would give no such promise.
    return {.Count = ReadInt32(stream), .Size = ReadExtended(stream), .StoredSize = ReadExtended(stream)};
}

bool IsSound(const ArchiveTotals& totals)
{
    const auto isSize = [](double size) { return std::isfinite(size) && size >= 0; };
    // A count stays below 0x7FFFFFFF, so one more can be added without overflow, as
    // TArchiveRoot::WriteHeader does.
    return totals.Count >= 0 && totals.Count < ArchiveFormat::MaxOffset && isSize(totals.Size) &&
           isSize(totals.StoredSize);
}

} // namespace

QByteArray EncodeHeader(const TArchiveHeader& header)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    for (const qint32 field : {header.Signature, header.Version, header.ArchiveId, header.BlockSize, header.EndOffset})
        WriteInt32(stream, field);
    // The 16-bit number fills a 32-bit field. Going through quint16 keeps the upper half zero, and
    // DecodeHeader drops that half again.
    WriteInt32(stream, static_cast<quint16>(header.Segment));
    WriteByte(stream, header.Flags);
    WriteTotals(stream, header.ArchiveInfo);
    WriteTotals(stream, header.SegmentInfo);
    WriteBytes(stream, {header.UserData.data(), std::ssize(header.UserData)});
    WriteBytes(stream, {header.Reserved.data(), std::ssize(header.Reserved)});
    WriteString(stream, header.Comment);
    return stream.data();
}

std::optional<TArchiveHeader> DecodeHeader(QIODevice& stream, qint32 signature)
{
    TArchiveHeader header;
    header.Signature = ReadInt32(stream);
    // Leaves before the other fields are read, since in a foreign file they would mean nothing.
    if (header.Signature != signature)
        return std::nullopt;
    for (qint32* field : {&header.Version, &header.ArchiveId, &header.BlockSize, &header.EndOffset})
        *field = ReadInt32(stream);
    header.Segment = static_cast<qint16>(ReadInt32(stream));
    header.Flags = ReadByte(stream);
    header.ArchiveInfo = ReadTotals(stream);
    header.SegmentInfo = ReadTotals(stream);
    ReadBytes(stream, header.UserData);
    ReadBytes(stream, header.Reserved);
    header.Comment = ReadString(stream);
    return header;
}

bool IsSound(const TArchiveHeader& header, qint64 available)
{
    // The end must lie behind the header with its comment and within the bytes there are. A
    // comment of 10 bytes asks for an EndOffset of at least 283. The version isn't judged here.
    return header.BlockSize >= ArchiveFormat::MinBlockSize && header.BlockSize <= ArchiveFormat::MaxBlockSize &&
           header.EndOffset >= ArchiveFormat::FixedHeaderSize + header.Comment.size() &&
           header.EndOffset <= available && header.Segment >= 1 && IsSound(header.ArchiveInfo) &&
           IsSound(header.SegmentInfo);
}

QByteArray EncodeEntry(const TFileEntry& entry)
{
    if (!FitsCp936(entry.Name))
        throw EArchiver(QString("文件名“%1”含有压缩文件无法保存的字符。").arg(entry.Name));
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    WriteString(stream, EncodeCp936(entry.Name));
    WriteExtended(stream, entry.FileDate);
    WriteInt32(stream, entry.Attributes);
    WriteInt16(stream, entry.Segment);
    WriteInt32(stream, entry.Offset);
    WriteInt32(stream, entry.DataOffset);
    WriteByte(stream, entry.Flags);
    for (const qint32 field : {entry.Size, entry.StoredSize, entry.SegmentSize, entry.SegmentStoredSize})
        WriteInt32(stream, field);
    return stream.data();
}

TFileEntry DecodeEntry(QIODevice& stream)
{
    TFileEntry entry;
    entry.Name = DecodeCp936(ReadString(stream));
    entry.FileDate = ReadExtended(stream);
    entry.Attributes = ReadInt32(stream);
    entry.Segment = ReadInt16(stream);
    entry.Offset = ReadInt32(stream);
    entry.DataOffset = ReadInt32(stream);
    entry.Flags = ReadByte(stream);
    for (qint32* field : {&entry.Size, &entry.StoredSize, &entry.SegmentSize, &entry.SegmentStoredSize})
        *field = ReadInt32(stream);
    return entry;
}

bool IsSound(const TFileEntry& entry, qint64 offset, qint64 available)
{
    // A record carries its own position, so bytes that merely look like an entry, or one that was
    // moved, give themselves away. The data stored in this segment must fit behind the record.
    if (entry.Offset != offset || entry.SegmentStoredSize < 0 || entry.SegmentStoredSize > available)
        return false;
    // DataOffset may equal Size, as it must for an empty file, where both are 0.
    if (entry.Size < 0 || entry.DataOffset < 0 || entry.DataOffset > entry.Size)
        return false;
    // An empty folder has no data that could continue in another segment, so it must be complete
    // and have both sizes at 0. Anything else has to be marked as a file.
    if (entry.Has(efEmptyFolder))
        return !entry.Has(efFile) && entry.Has(efComplete) && entry.Size == 0 && entry.SegmentStoredSize == 0;
    return entry.Has(efFile);
}

quint32 UpdateCrc32(quint32 value, QByteArrayView bytes)
{
    // Neither the start value nor the final inversion is applied here, so a long run of bytes can
    // be fed in pieces by passing each result on.
    for (const char byte : bytes)
        value = (value >> 8) ^ ChecksumTable[(value ^ static_cast<quint8>(byte)) & 0xFF];
    return value;
}

quint32 BlockChecksum(QByteArrayView bytes)
{
    // An empty block gives 0, the inverse of the start value.
    return ~UpdateCrc32(0xFFFFFFFF, bytes);
}

QString ArchiveName::FurtherSegment(int number) const
{
    // Three digits are the least, not the most: 2 gives "-002" and 1000 gives "-1000".
    return Drive + Folder + Base + u'-' + QString::number(number).rightJustified(3, u'0') + SegmentExtension.toString();
}

ArchiveName SplitArchiveName(const QString& fileName)
{
    // Only the last group goes: "x-1-002.mmm" has the base "x-1".
    static const QRegularExpression SegmentNumber("-[0-9]+$");
    const QString drive = DrivePart(fileName);
    return {drive, FolderPart(fileName).mid(drive.size()), WithExtension(NamePart(fileName), {}).remove(SegmentNumber),
            ExtensionOf(fileName)};
}

} // namespace zorvik
