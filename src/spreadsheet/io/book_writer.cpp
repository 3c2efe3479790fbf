/*
 * Writes a workbook as nested CBOR arrays, the counterpart of Reader. Writer::Put is overloaded by
 * type, and records go through book_records::Members, so both sides share one order of members.
 * BookToCbor works on a copy, from which it first clears the pictures that no cell uses.
 */
#include "spreadsheet/io/book_codec.h"
#include "spreadsheet/io/book_records.h"

#include <QCborStreamWriter>
#include <QSet>

#include <algorithm>
#include <type_traits>

namespace zorvik {

namespace {

class Writer {
public:
    explicit Writer(QByteArray& bytes) : FOut(&bytes) {}

    void Put(bool flag) { FOut.append(flag); }
    void Put(int number) { FOut.append(number); }
    // A float lands here too, by promotion, and Reader expects a double for it.
    void Put(double number) { FOut.append(number); }
    void Put(const QString& text) { FOut.append(text); }
    void Put(const QByteArray& bytes) { FOut.append(bytes); }

    template <typename T>
    requires std::is_enum_v<T>
    void Put(T choice) { Put(static_cast<int>(choice)); }

    // Takes a copy because Members binds to references that are not const.
    template <book_records::Record T>
    void Put(T record)
    {
        std::apply([this](const auto&... members) { this->PutArray(members...); }, book_records::Members(record));
    }

    template <typename T>
    void Put(const std::optional<T>& item)
    {
        if (item)
            Put(*item);
        else
            FOut.appendNull();
    }

    template <typename T>
    void Put(const QList<T>& list)
    {
        PutEach(list.size(), [&](int i) { Put(list[i]); });
    }

    template <typename T, size_t Count>
    void Put(const std::array<T, Count>& list)
    {
        PutEach(Count, [&](int i) { Put(list[i]); });
    }

    void Put(const QSet<int>& set)
    {
        // A QSet has no fixed order; sorting gives equal sets equal bytes.
        QList<int> sorted = set.values();
        std::ranges::sort(sorted);
        Put(sorted);
    }

    // Both lists come in key order, so the values match the keys by position.
    void Put(const QMap<int, int>& map) { PutArray(map.keys(), map.values()); }

    void Put(const StyleTable& table)
    {
        PutEach(table.Count(), [&](int i) { Put(table.At(i)); });
    }

    void Put(const FontTable& table)
    {
        PutEach(table.Count(), [&](int i) { Put(table.At(i)); });
    }

    void Put(const ColorTable& table)
    {
        // Drops the alpha byte: 0xFF336699 is stored as 0x336699, which fits a positive int.
        PutEach(table.Count(), [&](int i) { Put(static_cast<int>(table.At(i) & RGB_MASK)); });
    }

    void Put(const CellValue& value)
    {
        if (value.IsNumber())
            Put(value.Number());
        else if (value.IsText())
            Put(value.Text());
        else if (value.IsError())
            FOut.appendUndefined();
        else
            FOut.appendNull();
    }

    void Put(const CellGrid& grid)
    {
        // Each row ends at its own extent, so short rows do not take up the width of the longest.
        PutEach(grid.RowExtent(), [&](int row) {
            PutEach(grid.ColExtent(row), [&](int col) { PutCell(grid, {col, row}); });
        });
    }

private:
    template <typename... Items>
    void PutArray(const Items&... items)
    {
        // The count is announced before the items, so each Put has to write exactly one item, be
        // it a number, a null or an array.
        FOut.startArray(sizeof...(items));
        (Put(items), ...);
        FOut.endArray();
    }

    template <typename PutItem>
    void PutEach(qsizetype count, PutItem putItem)
    {
        FOut.startArray(count);
        for (int i = 0; i < count; ++i)
            putItem(i);
        FOut.endArray();
    }

    void PutCell(const CellGrid& grid, CellPos pos)
    {
        // Uses the shortest form that loses nothing: a blank cell is only its style number, a cell
        // without attachments has three items, others have four. The text a in style 2 becomes [2,
        // "a", ""].
        const Cell& cell = grid.At(pos);
        if (cell.Attached)
            PutArray(grid.StyleAt(pos), cell.Content, cell.FormulaText(), cell.Extras());
        else if (!cell.IsBlank())
            PutArray(grid.StyleAt(pos), cell.Content, cell.FormulaText());
        else
            Put(grid.StyleAt(pos));
    }

    QCborStreamWriter FOut;
};

// A picture that no cell shows any more must not travel on in the file. Its index stays taken.
void DropUnusedPictures(Workbook& book)
{
    QSet<int> used;
    for (const Sheet& sheet : std::as_const(book.Sheets)) {
        sheet.Cells.ForEach(sheet.Bounds(), [&](CellPos, const Cell& cell) {
            if (cell.Extras().Picture)
                used.insert(cell.Extras().Picture->Id);
        });
    }
    for (int id = 0; id < book.Pictures.size(); ++id) {
        // Removing the entry would renumber those behind it. If only picture 2 of three is used, 0
        // and 1 become empty and Id 2 still fits.
        if (!used.contains(id))
            book.Pictures[id].clear();
    }
}

} // namespace

QByteArray BookToCbor(const Workbook& book)
{
    // The caller's book keeps its pictures; only the copy loses them.
    Workbook stored = book;
    DropUnusedPictures(stored);
    QByteArray bytes;
    Writer(bytes).Put(stored);
    return bytes;
}

} // namespace zorvik
