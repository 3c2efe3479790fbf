/*
 * Turns a text document into one Rich Text Format string. The body is built first, block by block
 * and fragment by fragment, while `families` collects the font families in order of first use; the
 * font table is then made from that list and put in front of the body.
 */
#include "reports/window/rich_text_file.h"

#include <QFontInfo>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

namespace zorvik {
namespace {

QByteArray Escaped(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        if (c == '\\' || c == '{' || c == '}')
            bytes += QByteArray("\\") + c.toLatin1();
        else if (c == '\t')
            bytes += "\\tab ";
        else if (c == QChar::LineSeparator)
            bytes += "\\line ";
        else if (c >= ' ' && c <= '~')
            bytes += c.toLatin1();
        else // A signed 16-bit code, then the character for readers that know no Unicode.
            bytes += "\\u" + QByteArray::number(static_cast<qint16>(c.unicode())) + '?';
    }
    return bytes;
}

const char* AlignmentWord(Qt::Alignment alignment)
{
    return alignment & Qt::AlignRight ? "\\qr" : alignment & Qt::AlignHCenter ? "\\qc" : "\\ql";
}

/// Adds the font's family to `families` when it is new.
QByteArray FontWords(const QFont& font, QStringList& families)
{
    if (!families.contains(font.family()))
        families.append(font.family());
    // The format counts sizes in half points: 10.5 becomes 21. A font set in pixels has no point
    // size, so QFontInfo supplies one.
    const int halfPoints = qRound(2 * (font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF()));
    return "\\f" + QByteArray::number(families.indexOf(font.family())) + "\\fs" + QByteArray::number(halfPoints) +
           (font.bold() ? "\\b" : "") + (font.italic() ? "\\i" : "") + (font.underline() ? "\\ul" : "") +
           (font.strikeOut() ? "\\strike" : "");
}

} // namespace

QByteArray ToRichText(const QTextDocument& document)
{
    QStringList families;
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // \pard resets the paragraph, so that the previous alignment does not carry over.
        body += QByteArray("\\pard") + AlignmentWord(block.blockFormat().alignment());
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QFont font = piece.fragment().charFormat().font().resolve(document.defaultFont());
            body += '{' + FontWords(font, families) + ' ' + Escaped(piece.fragment().text()) + '}';
        }
        body += "\\par\r\n";
    }
    QByteArray fontTable;
    for (qsizetype index = 0; index < families.size(); ++index)
        fontTable += "{\\f" + QByteArray::number(index) + "\\fnil " + Escaped(families[index]) + ";}";
    return "{\\rtf1\\ansi\\ansicpg936\\uc1{\\fonttbl" + fontTable + "}\r\n" + body + '}';
}

} // namespace zorvik
