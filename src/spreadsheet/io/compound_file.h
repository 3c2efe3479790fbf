// The compound-file container that an Excel workbook is wrapped in.
#pragma once

#include <QByteArray>

namespace zorvik {

// The bytes of a compound file that holds one stream.
QByteArray MakeCompoundFile(const char* streamName, const QByteArray& content);

} // namespace zorvik
