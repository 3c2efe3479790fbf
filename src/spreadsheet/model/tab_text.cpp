/*
 * Converts between a block of cells and tab-separated text. BlockToTabText quotes fields that hold
 * a separator or a quote, and PasteTabText undoes this through SplitFields before it parses and
 * stores each field. Both rely on ForEachAddress for the walk over the cells.
 */
#include "spreadsheet/model/tab_text.h"

#include "spreadsheet/model/block_walk.h"
#include "spreadsheet/model/number_format.h"

#include <QStringList>

#include <algorithm>

namespace zorvik {

namespace {

bool EndsField(QChar c)
{
    return c == u'\t' || c == u'\r' || c == u'\n';
}

QString FieldText(const CellValue& value, const CellStyle& style)
{
    // Numbers go out in the editor's form, not as displayed, so decimals hidden by the format are
    // kept. The temporary cell holds the value alone, so a formula is copied as its result.
    QString text = value.IsNumber() ? EntryText({value}, style) : value.Text();
    if (std::ranges::any_of(std::as_const(text), EndsField) || text.contains(u'"'))
        return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return text;
}

// The end of the quoted field that starts there, or -1 when the quote is just a character of a plain field.
qsizetype QuotedFieldEnd(const QString& text, qsizetype start)
{
    if (start >= text.size() || text[start] != u'"')
        return -1;
    for (qsizetype at = text.indexOf(u'"', start + 1); at >= 0; at = text.indexOf(u'"', at + 2)) {
        // A closing quote must stand before a separator or the end, and a doubled one is skipped
        // as a pair. In "a""b" the search passes the pair and ends after the last quote; "ab" c is
        // a plain field and keeps its quotes.
        if (at + 1 == text.size() || EndsField(text[at + 1]))
            return at + 1;
        if (text[at + 1] != u'"')
            break;
    }
    return -1;
}

QList<QStringList> SplitFields(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    // An unfinished row keeps the loop going at the end of the text, so "a" and a tab give two
    // fields, the second empty. A final line break leaves no open row and adds none.
    for (qsizetype at = 0; at < text.size() || !row.isEmpty();) {
        qsizetype end = QuotedFieldEnd(text, at);
        if (end >= 0) {
            row.append(text.mid(at + 1, end - at - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")));
        } else {
            end = std::find_if(text.begin() + at, text.end(), EndsField) - text.begin();
            row.append(text.mid(at, end - at));
        }
        if (end == text.size() || text[end] != u'\t')
            rows.append(std::exchange(row, {}));
        at = end + (QStringView(text).sliced(end).startsWith(u"\r\n") ? 2 : 1);
    }
    return rows;
}

} // namespace

QString BlockToTabText(const Workbook& book, int sheet, const Block& block)
{
    const Block area = block.Intersected(book.SheetAt(sheet).Bounds());
    QString text;
    ForEachAddress(sheet, area, [&](CellAddress at) {
        text += FieldText(book.CellAt(at).Content, book.StyleAt(at));
        text += at.Col < area.Col2 ? QStringView(u"\t") : QStringView(u"\r\n");
    });
    return text;
}

Block PasteTabText(Document& document, const QString& text, CellAddress at, const PasteOptions& options)
{
    const QList<QStringList> rows = SplitFields(text);
    const bool wantsValues = options.What == PasteWhat::Everything || options.What == PasteWhat::Values;
    if (!wantsValues || rows.isEmpty() || !document.Structure().Has(at))
        return {};
    // The longest row sets the width; shorter ones are filled up with empty texts, which clear
    // their cells unless SkipBlanks is set.
    const auto width = static_cast<int>(std::ranges::max(rows, {}, &QStringList::size).size());
    const Block written{at.Col, at.Row, at.Col + width - 1, at.Row + static_cast<int>(rows.size()) - 1};
    MakeRoom(document, at.Sheet, written, options.Extend);

    ForEachAddress(at.Sheet, written, [&](CellAddress to) {
        // The target cell's own format decides how the text is read: 2024-03-09 becomes a day
        // count in a date cell.
        const CellValue value = ParseEntry(rows[to.Row - at.Row].value(to.Col - at.Col), document.StyleAt(to));
        if (!options.SkipBlanks || !value.IsEmpty())
            document.SetCell(to, {value, nullptr, document.Structure().CellAt(to).Attached});
    });
    return written;
}

} // namespace zorvik
