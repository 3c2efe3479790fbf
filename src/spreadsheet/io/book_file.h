// The book file format (".cel", ".cll"), described in docs/book-format.md.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <QByteArray>
#include <QString>

namespace zorvik {

// Encrypted when the book has a password.
QByteArray EncodeBook(const Workbook& book);
// Throws Error for damaged bytes, a newer version or a wrong password. A book without a password ignores the one given.
Workbook DecodeBook(const QByteArray& bytes, const QString& password);

// Both throw Error; a failed save leaves the old file whole.
Workbook LoadBookFile(const QString& fileName, const QString& password);
void SaveBookFile(const Workbook& book, const QString& fileName);

} // namespace zorvik
