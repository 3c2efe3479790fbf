// Makes the Chinese text of a PDF file that Qt has written searchable and fit to copy.
#pragma once

#include <QByteArray>
#include <QFont>

namespace zorvik {

// A font draws "工" and the radical of the same shape with one glyph, and Qt names each glyph after the lowest code
// that leads to it: the radical. This puts the ordinary characters into the file's glyph-to-text tables instead.
QByteArray WithOrdinaryCharacters(QByteArray pdf, const QFont& chineseFont);

} // namespace zorvik
