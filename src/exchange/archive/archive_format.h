// The records of an exchange archive, their codecs, the block checksum and the names of segment files.
// docs/exchange-archive.md describes the layout.
#pragma once

#include "exchange/archive/archive_time.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <array>
#include <optional>

namespace zorvik {

namespace ArchiveFormat {
inline constexpr qint32 Signature = 0x1238;
inline constexpr qint32 Version = 1;
inline constexpr int FixedHeaderSize = 273;
inline constexpr int FixedEntrySize = 45;
inline constexpr int BlockHeadSize = 8;
inline constexpr int MinBlockSize = 1024;
inline constexpr int DefaultBlockSize = 65536;
/// The header's block size decides what a reader allocates, so it needs a ceiling.
inline constexpr int MaxBlockSize = 64 * 1024 * 1024;
inline constexpr int MaxSegment = 32767;
inline constexpr qint64 MaxOffset = 0x7FFFFFFF;
} // namespace ArchiveFormat

enum ArchiveFlag : quint8 {
    afEncrypted = 0x01,
    afCompressed = 0x02,
    afSolid = 0x04,
    afReadOnly = 0x08,
    afLastSegment = 0x10,
};

enum EntryFlag : quint8 {
    efFile = 0x01,
    efEmptyFolder = 0x02,
    efComplete = 0x04,
    efEncrypted = 0x08,
};

using TUserData = std::array<char, 132>;

struct ArchiveTotals {
    qint32 Count = 0;
    double Size = 0;
    double StoredSize = 0;
};

struct TArchiveHeader {
    qint32 Signature = 0;
    qint32 Version = 0;
    qint32 ArchiveId = 0;
    qint32 BlockSize = 0;
    qint32 EndOffset = 0;
    qint16 Segment = 0;
    quint8 Flags = 0;
    ArchiveTotals ArchiveInfo;
    ArchiveTotals SegmentInfo;
    TUserData UserData{};
    std::array<char, 64> Reserved{};
    /// Kept as bytes: decoding and encoding again must not change the header's length.
    QByteArray Comment;

    bool Has(ArchiveFlag flag) const { return (Flags & flag) != 0; }
};

struct TFileEntry {
    QString Name;
    TDateTime FileDate = 0;
    qint32 Attributes = 0;
    qint16 Segment = 0;
    qint32 Offset = 0;
    qint32 DataOffset = 0;
    quint8 Flags = 0;
    qint32 Size = 0;
    qint32 StoredSize = 0;
    qint32 SegmentSize = 0;
    qint32 SegmentStoredSize = 0;

    bool Has(EntryFlag flag) const { return (Flags & flag) != 0; }
};

QByteArray EncodeHeader(const TArchiveHeader& header);
/// Nothing when the stream doesn't begin with `signature`.
std::optional<TArchiveHeader> DecodeHeader(QIODevice& stream, qint32 signature);
/// Whether a reader can allocate, seek and count by this header when `available` bytes follow its start.
bool IsSound(const TArchiveHeader& header, qint64 available);

/// Throws when code page 936 can't spell the entry's name.
QByteArray EncodeEntry(const TFileEntry& entry);
TFileEntry DecodeEntry(QIODevice& stream);
/// Whether a record found at `offset` agrees with itself and fits the `available` bytes behind it.
bool IsSound(const TFileEntry& entry, qint64 offset, qint64 available);

/// One step of the block checksum. It is deliberately not the standard CRC-32: other installations rely on its value.
quint32 UpdateCrc32(quint32 value, QByteArrayView bytes);
quint32 BlockChecksum(QByteArrayView bytes);

/// An archive's file name, taken apart as the naming of its segments needs it.
struct ArchiveName {
    QString Drive;
    QString Folder; ///< with its final separator
    QString Base;   ///< without a trailing "-" and digits, so that every segment gives the same one
    QString Extension;

    /// The name of segment 2 or later; segment 1 is the archive's own name.
    QString FurtherSegment(int number) const;
};

inline constexpr QStringView SegmentExtension = u".mmm";

ArchiveName SplitArchiveName(const QString& fileName);

} // namespace zorvik
