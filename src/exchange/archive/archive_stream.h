// The little-endian primitives an exchange archive is made of. A short read or write throws.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

#include <span>

namespace zorvik {

void ReadBytes(QIODevice& stream, std::span<char> bytes);
void WriteBytes(QIODevice& stream, QByteArrayView bytes);
void SeekTo(QIODevice& stream, qint64 position);

quint8 ReadByte(QIODevice& stream);
void WriteByte(QIODevice& stream, quint8 value);
qint16 ReadInt16(QIODevice& stream);
void WriteInt16(QIODevice& stream, qint16 value);
qint32 ReadInt32(QIODevice& stream);
void WriteInt32(QIODevice& stream, qint32 value);

/// The 10-byte x87 float, coded by arithmetic so that the machine's own `long double` doesn't matter.
double ReadExtended(QIODevice& stream);
void WriteExtended(QIODevice& stream, double value);

/// A 32-bit length and that many bytes. The length is checked against what the stream still holds.
QByteArray ReadString(QIODevice& stream);
void WriteString(QIODevice& stream, QByteArrayView text);

} // namespace zorvik
