/*
 * Replaces the text of named bookmarks in an OpenDocument XML file while copying the rest of its
 * elements and text. BookmarkedText first scans for bookmark names, Fill then collects texts for
 * them, and Result runs a Replacer over the stored document. The Replacer reads and writes in
 * step: an opening mark puts the new text in FPending, and the first text met inside the bookmark
 * is swapped for it. Later text up to the closing mark is dropped, while the elements around it
 * stay.
 */
#include "reports/documents/bookmarks.h"

#include "platform/error.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>
#include <utility>

namespace zorvik {
namespace {

constexpr QStringView PointMark = u"text:bookmark";
constexpr QStringView StartMark = u"text:bookmark-start";
constexpr QStringView EndMark = u"text:bookmark-end";

// Folded in the same way as the names given to HasBookmark and Fill, so the keys of both sides
// match.
QString BookmarkKey(const QXmlStreamReader& reader)
{
    return reader.attributes().value("text:name").toString().toCaseFolded();
}

bool IsParagraph(QStringView element)
{
    return element == u"text:p" || element == u"text:h";
}

bool IsWhiteSpace(QStringView element)
{
    return element == u"text:s" || element == u"text:tab" || element == u"text:line-break";
}

// Copies the document token by token, leaving out the text inside the bookmarks that are replaced.
class Replacer {
public:
    Replacer(const QByteArray& document, const QHash<QString, QString>& texts)
        : FReader(document), FWriter(&FResult), FTexts(texts)
    {
        // Names must come through with their prefixes, as they are compared and written back in
        // the form "text:p".
        FReader.setNamespaceProcessing(false);
    }

    QByteArray Run()
    {
        FWriter.writeStartDocument();
        while (!FReader.atEnd()) {
            FReader.readNext();
            if (FReader.isStartElement())
                StartElement();
            else if (FReader.isEndElement())
                EndElement();
            else if (FReader.isCharacters() && IsReplacing())
                WritePending();
            else if (FReader.isCharacters())
                FWriter.writeCharacters(FReader.text().toString());
        }
        // The loop also ends at malformed or cut-off XML, so a partly copied result is rejected
        // here.
        if (FReader.hasError())
            throw Error("文档内容无法读取：" + FReader.errorString());
        return FResult;
    }

private:
    // A text box anchored inside the bookmark has paragraphs of its own, which stay.
    bool IsReplacing() const { return FOpenKey && FParagraphDepth == FOpenDepth; }

    void StartElement()
    {
        const QStringView element = FReader.qualifiedName();
        const bool isMark = element == PointMark || element == StartMark || element == EndMark;
        if (isMark && FTexts.contains(BookmarkKey(FReader))) {
            PassMark(element, BookmarkKey(FReader));
            // Skipping also consumes the end tag, so EndElement doesn't close an element whose
            // start was not written. The marks of a filled bookmark thereby vanish from the
            // result.
            FReader.skipCurrentElement();
        } else if (IsReplacing() && IsWhiteSpace(element)) {
            WritePending();
            FReader.skipCurrentElement();
        } else {
            FParagraphDepth += IsParagraph(element);
            FWriter.writeStartElement(element.toString());
            for (const QXmlStreamAttribute& attribute : FReader.attributes())
                FWriter.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        }
    }

    void EndElement()
    {
        if (IsParagraph(FReader.qualifiedName())) {
            // Text still pending here met no character to replace in this paragraph. It has to go
            // in before the end tag to stay inside the paragraph.
            if (IsReplacing())
                WritePending();
            --FParagraphDepth;
        }
        FWriter.writeEndElement();
    }

    void PassMark(QStringView element, const QString& key)
    {
        if (element == PointMark) {
            WriteText(FTexts[key]);
        } else if (element == StartMark) {
            // One bookmark is open at a time. If another one opens first, the earlier one's
            // pending text is written before FPending is overwritten.
            WritePending();
            FOpenKey = key;
            FOpenDepth = FParagraphDepth;
            FPending = FTexts[key];
        } else if (FOpenKey == key) {
            // Covers a bookmark with nothing between its marks, whose text is still pending.
            WritePending();
            FOpenKey.reset();
        }
    }

    // The exchange empties FPending, so the text is written once and later calls for the same
    // bookmark write nothing, which is how the rest of the old text disappears.
    void WritePending() { WriteText(std::exchange(FPending, {})); }

    // Plain white space would be collapsed when the document is read.
    void WriteText(QString text)
    {
        text.replace("\r\n", "\n");
        QString run;
        for (const QChar character : std::as_const(text)) {
            if (character > u' ') {
                run += character;
                continue;
            }
            // The run so far must go out before the element that follows it: "a", two spaces and
            // "b" become a, text:s, text:s, b.
            FWriter.writeCharacters(std::exchange(run, {}));
            if (character == u'\n' || character == u'\r')
                FWriter.writeEmptyElement("text:line-break");
            else
                FWriter.writeEmptyElement(character == u'\t' ? "text:tab" : "text:s");
        }
        FWriter.writeCharacters(run);
    }

    QByteArray FResult;
    QXmlStreamReader FReader;
    QXmlStreamWriter FWriter;
    const QHash<QString, QString>& FTexts;
    int FParagraphDepth = 0;
    std::optional<QString> FOpenKey;
    int FOpenDepth = 0;
    QString FPending;
};

} // namespace

BookmarkedText::BookmarkedText(QByteArray flatDocument) : FDocument(std::move(flatDocument))
{
    QXmlStreamReader reader(FDocument);
    reader.setNamespaceProcessing(false);
    // Malformed XML ends this loop without an Error; the Error comes from Result.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && (reader.qualifiedName() == PointMark || reader.qualifiedName() == StartMark))
            FUnfilled.insert(BookmarkKey(reader));
    }
}

bool BookmarkedText::HasBookmark(const QString& name) const
{
    return FUnfilled.contains(name.toCaseFolded());
}

void BookmarkedText::Fill(const QString& name, const QString& text)
{
    // The first text for a name wins. A second Fill, or one for a name the document lacks, does
    // nothing.
    if (FUnfilled.remove(name.toCaseFolded()))
        FTexts.insert(name.toCaseFolded(), text);
}

QByteArray BookmarkedText::Result() const
{
    return Replacer(FDocument, FTexts).Run();
}

} // namespace zorvik
