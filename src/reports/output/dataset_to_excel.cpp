/*
 * Copies the records of a data set, from the current one on, into a book and opens it as an Excel
 * file. The book is the template if that file exists, and an empty one otherwise. Room is made
 * before the values are written, so the inserted rows are there to receive them, and the inner
 * lines are drawn last. The data set's cursor is not moved, as records are read by number.
 */
#include "reports/output/dataset_to_excel.h"

#include "data/ado_query.h"
#include "platform/busy.h"
#include "platform/paths.h"
#include "reports/output/desktop_document.h"
#include "spreadsheet/io/excel_export.h"
#include "spreadsheet/model/document.h"
#include "spreadsheet/model/number_format.h"

#include <algorithm>

namespace zorvik {
namespace {

// 26 one-letter columns and 26 * 26 two-letter ones make 702, which is "ZZ".
constexpr int LastTwoLetterColumn = 702;

void WriteValue(Document& book, CellAddress at, const Value& value)
{
    // Integers and floats go in as numbers. A date-time counts as a date only at midnight; one
    // with a time of day is written as text.
    if (value.GetKind() == Value::Kind::Integer || value.GetKind() == Value::Kind::Float) {
        book.SetValue(at, value.AsFloat());
    } else if (value.GetKind() == Value::Kind::DateTime && value.AsDateTime().time() == QTime(0, 0)) {
        // The style comes first because ParseEntry is given the cell's style along with the text.
        book.EditStyle(at, [](CellStyle& style) { style.Kind = NumberKind::Date; });
        book.SetValue(at, ParseEntry(value.AsDateTime().toString("yyyy-MM-dd"), book.StyleAt(at)));
    } else {
        book.SetValue(at, value.AsString());
    }
}

void MakeRoom(Document& book, const Block& data)
{
    const auto extendTo = [&book](Lines lines, int last) {
        // A line count is one more than the last line needed, and a larger sheet is never cut.
        book.SetLineCount(0, lines, std::max(book.Structure().SheetAt(0).Along(lines).Count, last + 1));
    };
    extendTo(Lines::Cols, data.Col2);
    extendTo(Lines::Rows, data.Row1);
    // The first data row exists already, so 8 records need 7 more.
    if (data.Height() > 1)
        book.InsertLines(0, Lines::Rows, data.Row1 + 1, data.Height() - 1);
}

void DrawInnerLines(Document& book, const Block& data)
{
    // The last column gets no right line and the last row no bottom line, so the outer edge keeps
    // the template's look.
    book.EditStyles(0, {data.Col1, data.Row1, data.Col2 - 1, data.Row2},
                    [](CellStyle& style) { style.Border(BorderSide::Right).Style = LineStyle::Thin; });
    book.EditStyles(0, {data.Col1, data.Row1, data.Col2, data.Row2 - 1},
                    [](CellStyle& style) { style.Border(BorderSide::Bottom).Style = LineStyle::Thin; });
}

} // namespace

QString ExcelColumnName(int column)
{
    return ColumnName(std::clamp(column, 1, LastTwoLetterColumn));
}

void ExportDataSetToExcel(const QString& templatePath, const TADOQuery& dataSet, int rowOffset, int colOffset)
{
    const CursorScope busy;
    Document book;
    if (FileExists(templatePath))
        book.Open(templatePath, {});
    const int first = dataSet.RecNo();
    // Standing on record 3 of 10 leaves 10 - 3 + 1 = 8 records.
    const int count = dataSet.Eof() ? 0 : dataSet.RecordCount() - first + 1;
    const Block data = Block{1, 1, dataSet.FieldCount(), count}.Translated(colOffset, rowOffset);
    MakeRoom(book, data);
    for (int n = 0; n < count; ++n) {
        const Record record = dataSet.RecordAt(first + n);
        for (int field = 0; field < dataSet.FieldCount(); ++field)
            WriteValue(book, {data.Col1 + field, data.Row1 + n, 0}, record[field]);
    }
    DrawInnerLines(book, data);
    OpenNewDocument("导出数据.xls", [&](const QString& path) { ExportExcel(book.Book(), path); });
}

} // namespace zorvik
