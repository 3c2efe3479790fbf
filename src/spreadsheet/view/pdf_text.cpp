/*
 * Finds the radicals that a font draws with the same glyph as an ordinary character, and then
 * swaps their codes in the bytes of the PDF. Radicals and characters are matched through their
 * positions in two lists of glyphs, one for each range of codes. The swap is a plain search and
 * replace in the function's own copy of the file.
 */
#include "spreadsheet/view/pdf_text.h"

#include <QHash>
#include <QRawFont>

namespace zorvik {
namespace {

constexpr char16_t FirstRadical = 0x2E80;
constexpr char16_t LastRadical = 0x2FDF;
constexpr char16_t FirstIdeograph = 0x4E00;
constexpr char16_t LastIdeograph = 0x9FFF;
constexpr int CodeDigits = 4;

// Entry i belongs to the code first + i. `last` must stay below 0xFFFF, or the counter would wrap
// round and the loop not end.
QList<quint32> Glyphs(const QRawFont& font, char16_t first, char16_t last)
{
    QString characters;
    for (char16_t code = first; code <= last; ++code)
        characters += QChar(code);
    return font.glyphIndexesForString(characters);
}

QByteArray Hex(qsizetype code)
{
    return QByteArray::number(code, 16).toUpper();
}

// From each radical's code to that of the character that shares its glyph, both in hexadecimal.
QHash<QByteArray, QByteArray> Lookalikes(const QFont& chineseFont)
{
    const QRawFont font = QRawFont::fromFont(chineseFont, QFontDatabase::SimplifiedChinese);
    const QList<quint32> radicals = Glyphs(font, FirstRadical, LastRadical);
    const QList<quint32> ideographs = Glyphs(font, FirstIdeograph, LastIdeograph);
    QHash<QByteArray, QByteArray> lookalikes;
    // Glyph 0 means that the font lacks the character, and would match any other missing one.
    // Where 工 shares its glyph, radical 175 equals ideograph 4069, so "2F2F" leads to "5DE5".
    for (qsizetype i = 0; i < radicals.size(); ++i)
        if (const qsizetype same = ideographs.indexOf(radicals[i]); radicals[i] != 0 && same >= 0)
            lookalikes.insert(Hex(FirstRadical + i), Hex(FirstIdeograph + same));
    return lookalikes;
}

} // namespace

// The tables are not compressed and list codes as "[<2F2F> <8D44> ]". Nothing changes its length, so no offset moves.
QByteArray WithOrdinaryCharacters(QByteArray pdf, const QFont& chineseFont)
{
    const QHash<QByteArray, QByteArray> lookalikes = Lookalikes(chineseFont);
    for (qsizetype at = 0; (at = pdf.indexOf(" beginbfrange\n", at)) >= 0;) {
        const qsizetype end = pdf.indexOf("endbfrange", at);
        // Codes outside the brackets number glyphs, not characters, and may equal a radical's code
        // by chance, so they are left alone.
        bool inList = false;
        for (++at; at < end; ++at) {
            if (pdf.at(at) == '[' || pdf.at(at) == ']')
                inList = pdf.at(at) == '[';
            else if (inList && pdf.at(at) == '<' && lookalikes.contains(pdf.mid(at + 1, CodeDigits)))
                pdf.replace(at + 1, CodeDigits, lookalikes[pdf.mid(at + 1, CodeDigits)]);
        }
    }
    return pdf;
}

} // namespace zorvik
