/*
 * Both exports share one routine, which takes values from a copy without those hidden by merges,
 * formats them with the book's styles and joins them into a single string. The text is complete
 * before anything is written, because the encoding depends on all of it: code page 936 if it fits,
 * otherwise UTF-8 with a mark.
 */
#include "spreadsheet/io/text_export.h"

#include "platform/files.h"
#include "platform/text_encoding.h"
#include "spreadsheet/io/shown_cells.h"
#include "spreadsheet/model/number_format.h"

#include <QStringList>

namespace zorvik {
namespace {

enum class Formulas { Kept, Defused };

bool LooksLikeFormula(const QString& text)
{
    // A lone "-" passes, and so does text that reads as a typed number, which needs no apostrophe.
    return text.size() > 1 && QStringView(u"=+-@\t\r").contains(text.front()) && !ParseTypedNumber(text);
}

QString Field(const CellValue& value, const CellStyle& style, const QString& separator, Formulas formulas)
{
    QString text = FormatValue(value, style);
    // Only text values are checked, so a number shown with a leading minus stays a number.
    if (formulas == Formulas::Defused && value.IsText() && LooksLikeFormula(text))
        text.prepend('\'');
    // Between blanks an empty field would not be seen, and the figures after it would slip a column.
    const bool wouldVanish = text.isEmpty() && separator == " ";
    // Inner quotes are doubled: a"b becomes "a""b".
    if (wouldVanish || text.contains(separator) || text.contains('"') || text.contains('\n') || text.contains('\r'))
        return '"' + text.replace('"', "\"\"") + '"';
    return text;
}

void ExportDelimited(const Workbook& book, int sheet, const QString& fileName, const QString& separator,
                     Formulas formulas)
{
    const CellGrid cells = ShownCells(book.SheetAt(sheet));
    const Block used = book.UsedBlock(sheet);
    QString text;
    for (int row = used.Row1; row <= used.Row2; ++row) {
        QStringList fields;
        for (int col = used.Col1; col <= used.Col2; ++col)
            fields << Field(cells.At({col, row}).Content, book.StyleAt({col, row, sheet}), separator, formulas);
        text += fields.join(separator) + "\r\n";
    }
    // The byte order mark tells spreadsheets that this file is not in the usual code page.
    WriteFileBytes(fileName, FitsCp936(text) ? EncodeCp936(text) : "\xEF\xBB\xBF" + text.toUtf8());
}

} // namespace

void ExportText(const Workbook& book, int sheet, const QString& fileName, const QString& separator)
{
    ExportDelimited(book, sheet, fileName, separator, Formulas::Kept);
}

void ExportCsv(const Workbook& book, int sheet, const QString& fileName)
{
    ExportDelimited(book, sheet, fileName, ",", Formulas::Defused);
}

} // namespace zorvik
