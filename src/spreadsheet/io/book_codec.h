// The content of a book file as CBOR, before compression and encryption.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QByteArray>

namespace zorvik {

// The password is not part of it.
QByteArray BookToCbor(const Workbook& book);
// Throws Error unless the bytes describe a sound book.
Workbook BookFromCbor(const QByteArray& bytes);

[[noreturn]] void ThrowDamagedBook();

} // namespace zorvik
