// Conversion between QString and code page 936, the encoding of the system's files.
#pragma once

#include <QByteArray>
#include <QString>

namespace zorvik {

/// Characters that the code page lacks become "?".
QByteArray EncodeCp936(const QString& text);
QString DecodeCp936(const QByteArray& bytes);

/// Whether the text survives a round trip through code page 936.
bool FitsCp936(const QString& text);

/// Whether the bytes are valid UTF-8 with at least one character beyond ASCII.
bool IsNonAsciiUtf8(const QByteArray& bytes);

} // namespace zorvik
