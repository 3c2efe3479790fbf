// Writes an edited text in the Rich Text Format.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace zorvik {

/// With each paragraph's alignment and each character's font.
QByteArray ToRichText(const QTextDocument& document);

} // namespace zorvik
