/*
 * Rebuilds a workbook from CBOR and refuses content that the rest of the program could not work
 * with. Reader::Get is overloaded by target type; for a record it walks the tuple from
 * book_records::Members, fills the members in order and then calls the matching Check. Inner
 * records are therefore checked before the ones that hold them. Wrong types and broken rules end
 * in ThrowDamagedBook, while places and pixel sizes out of range are mostly clamped by Bound.
 */
#include "platform/error.h"
#include "spreadsheet/formula/formula.h"
#include "spreadsheet/io/book_codec.h"
#include "spreadsheet/io/book_records.h"
#include "spreadsheet/model/line_shift.h"

#include <QCborArray>
#include <QCborValue>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace zorvik {

namespace {

void Require(bool sound)
{
    if (!sound)
        ThrowDamagedBook();
}

QCborArray ArrayOf(const QCborValue& item)
{
    Require(item.isArray());
    return item.toArray();
}

// Keeps later arithmetic on places and pixels from overflowing.
template <typename... Numbers>
void Bound(Numbers&... numbers)
{
    // 16,777,216: sums and differences of several such numbers still fit an int.
    constexpr int Limit = 1 << 24;
    ((numbers = std::clamp(numbers, -Limit, Limit)), ...);
}

// What a record must satisfy once its members are read.
template <typename T>
void Check(T&)
{
}

void Check(Span& span)
{
    Bound(span.First, span.Last);
}

void Check(Block& block)
{
    Bound(block.Col1, block.Row1, block.Col2, block.Row2);
}

void Check(CellPicture& picture)
{
    Bound(picture.OffsetX, picture.OffsetY);
}

void Check(Chart& chart)
{
    Bound(chart.Anchor.Col, chart.Anchor.Row, chart.OffsetX, chart.OffsetY, chart.Width, chart.Height);
}

void Check(PrintSettings& print)
{
    Bound(print.PaperWidth, print.PaperHeight, print.MarginLeft, print.MarginTop, print.MarginRight, print.MarginBottom,
          print.HeaderMargin, print.FooterMargin, print.FirstPageNumber, print.Copies);
}

void Check(ViewOptions& view)
{
    Require(view.Zoom >= MinZoom && view.Zoom <= MaxZoom);
}

void Check(Axis& axis)
{
    const auto isSize = [](int size) { return size >= 0 && size <= MaxLineSize; };
    const auto has = [&](int index) { return axis.Has(index); };
    const auto inBody = [&](Span span) { return span.IsEmpty() || (span.First >= 1 && span.Last < axis.Count); };
    Require(axis.Count >= 1 && axis.DefaultSize > 0 && isSize(axis.DefaultSize) && inBody(axis.Frozen));
    Require(std::ranges::all_of(axis.Sizes.values(), isSize) && std::ranges::all_of(axis.Sizes.keys(), has));
    Require(std::ranges::all_of(axis.Breaks.values(), has) &&
            std::ranges::all_of(axis.Outlines, inBody, &Outline::Range));
    // Comes after the ranges are known to lie in the body.
    NormalizeOutlines(axis.Outlines);
}

void Check(Sheet& sheet)
{
    // The axes are limited first, then the grid is measured against them, so that no stored cell
    // lies outside the sheet.
    Require(sheet.Cols.Count <= MaxColCount && sheet.Rows.Count <= MaxRowCount);
    Require(sheet.Cells.RowExtent() <= sheet.Rows.Count);
    for (int row = 0; row < sheet.Cells.RowExtent(); ++row)
        Require(sheet.Cells.ColExtent(row) <= sheet.Cols.Count);
    for (const Block& merge : std::as_const(sheet.Merges))
        Require(!merge.IsEmpty() && sheet.Body().Contains(merge));
    // Sorting has to come before the test for overlaps, which compares neighbours only.
    sheet.SortMerges();
    // The search for merged blocks relies on this much.
    Require(std::ranges::adjacent_find(sheet.Merges, &Block::Intersects) == sheet.Merges.end());
}

void Check(Workbook& book)
{
    Require(book.SheetCount() <= MaxSheetCount && book.HasSheet(book.ActiveSheet));
    for (const NamedBlock& name : std::as_const(book.Names))
        Require(book.HasSheet(name.Sheet));
}

// Holds state for one book: the style table fills FStyleIds, and the cells read later look their
// styles up in it. One Reader must therefore read the whole book, with the styles ahead of the
// sheets.
class Reader {
public:
    void Get(const QCborValue& item, bool& flag)
    {
        Require(item.isBool());
        flag = item.toBool();
    }

    void Get(const QCborValue& item, int& number)
    {
        // The range is tested on the 64-bit value, before the cast could cut it off.
        Require(item.isInteger() && std::in_range<int>(item.toInteger()));
        number = static_cast<int>(item.toInteger());
    }

    void Get(const QCborValue& item, double& number)
    {
        Require(item.isDouble());
        number = item.toDouble();
    }

    void Get(const QCborValue& item, float& number)
    {
        const auto wide = As<double>(item);
        // A number too large for a float becomes 0, and so does NaN, for which the comparison is
        // false.
        number = std::abs(wide) <= std::numeric_limits<float>::max() ? static_cast<float>(wide) : 0;
    }

    void Get(const QCborValue& item, QString& text)
    {
        Require(item.isString());
        text = item.toString();
    }

    void Get(const QCborValue& item, QByteArray& bytes)
    {
        Require(item.isByteArray());
        bytes = item.toByteArray();
    }

    template <typename T>
    requires std::is_enum_v<T>
    void Get(const QCborValue& item, T& choice) { choice = static_cast<T>(As<int>(item)); }

    template <book_records::Record T>
    void Get(const QCborValue& item, T& record)
    {
        std::apply([&](auto&... members) { GetArray(item, members...); }, book_records::Members(record));
        // Picks the overload for the record's type, or the empty template when there is none. The
        // overloads have to stand above this class: one declared below it would not be found, and
        // the empty template would silently take its place.
        Check(record);
    }

    template <typename T>
    void Get(const QCborValue& item, std::optional<T>& maybe)
    {
        // Null leaves the target as it was, which is empty in a fresh record.
        if (!item.isNull())
            maybe = As<T>(item);
    }

    template <typename T>
    void Get(const QCborValue& item, QList<T>& list)
    {
        list.clear();
        for (const QCborValue& element : ArrayOf(item))
            list.append(As<T>(element));
    }

    template <typename T, size_t Count>
    void Get(const QCborValue& item, std::array<T, Count>& list)
    {
        std::apply([&](auto&... elements) { GetArray(item, elements...); }, list);
    }

    void Get(const QCborValue& item, QSet<int>& set)
    {
        const auto list = As<QList<int>>(item);
        set = {list.begin(), list.end()};
    }

    void Get(const QCborValue& item, QMap<int, int>& map)
    {
        QList<int> keys, values;
        // Two parallel lists: [[1, 4], [20, 30]] becomes 1 to 20 and 4 to 30.
        GetArray(item, keys, values);
        Require(keys.size() == values.size());
        map.clear();
        for (qsizetype i = 0; i < keys.size(); ++i)
            map.insert(keys[i], values[i]);
    }

    void Get(const QCborValue& item, StyleTable& table)
    {
        // The position in FStyleIds is the index used in the file, the value is the id in this
        // table. The two may differ, so cells must go through the list.
        for (const CellStyle& style : As<QList<CellStyle>>(item))
            FStyleIds.append(table.Intern(style));
    }

    void Get(const QCborValue& item, ColorTable& table) { Refill<int>(item, table); }
    void Get(const QCborValue& item, FontTable& table) { Refill<QString>(item, table); }

    void Get(const QCborValue& item, CellValue& value)
    {
        // Undefined stands for an error and null for a blank, which leaves the value untouched.
        // Anything else has to be a text.
        if (item.isDouble())
            value = item.toDouble();
        else if (item.isUndefined())
            value = CellValue::Failure();
        else if (!item.isNull())
            value = As<QString>(item);
    }

    void Get(const QCborValue& item, CellGrid& grid)
    {
        CellPos pos;
        for (const QCborValue& row : ArrayOf(item)) {
            for (const QCborValue& cell : ArrayOf(row)) {
                GetCell(cell, grid, pos);
                ++pos.Col;
            }
            // Each inner array is one row from column 0 on; rows may differ in length.
            pos = {0, pos.Row + 1};
        }
    }

private:
    template <typename T>
    T As(const QCborValue& item)
    {
        T result{};
        Get(item, result);
        return result;
    }

    template <typename... Targets>
    void GetArray(const QCborValue& item, Targets&... targets)
    {
        const QCborArray array = ArrayOf(item);
        // The comma fold runs from left to right, so items and targets pair up by position. With 2
        // items for 3 targets the third keeps its value; items beyond the last target are ignored.
        qsizetype next = 0;
        ((next < array.size() ? Get(array.at(next++), targets) : void()), ...);
    }

    // Styles hold indices into these tables, so each entry must come back to its own place.
    template <typename Entry, typename Table>
    void Refill(const QCborValue& item, Table& table)
    {
        int index = 0;
        // Intern must answer 0, 1, 2 and so on; an entry that lands elsewhere would shift the
        // indices in the styles, so the file is refused.
        for (const Entry& entry : As<QList<Entry>>(item))
            Require(table.Intern(entry) == index++);
    }

    void GetCell(const QCborValue& item, CellGrid& grid, CellPos pos)
    {
        int style = 0;
        // A blank cell is stored as its bare style number, others as an array of style, content,
        // formula text and, if present, extras. [3, 12.5, ""] is the number 12.5 in style 3
        // without a formula.
        if (item.isArray()) {
            Cell cell;
            QString formula;
            CellExtras extras;
            GetArray(item, style, cell.Content, formula, extras);
            cell.Calculation = formula.isEmpty() ? nullptr : Formula::Parse(formula);
            cell.SetExtras(extras);
            grid.Set(pos, std::move(cell));
        } else {
            Get(item, style);
        }
        // The index comes from the file, so it is checked before the lookup. Without any stored
        // style even index 0 fails.
        Require(style >= 0 && style < FStyleIds.size());
        grid.SetStyle(pos, FStyleIds[style]);
    }

    QList<StyleId> FStyleIds;
};

} // namespace

Workbook BookFromCbor(const QByteArray& bytes)
{
    QCborParserError error;
    const QCborValue content = QCborValue::fromCbor(bytes, &error);
    Require(error.error == QCborError::NoError);
    Workbook book;
    Reader().Get(content, book);
    return book;
}

void ThrowDamagedBook()
{
    throw Error(QStringLiteral("表格文件已损坏，无法打开。"));
}

} // namespace zorvik
