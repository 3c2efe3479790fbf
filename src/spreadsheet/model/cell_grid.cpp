/*
 * Rows are a list of shared pointers, null where nothing was written, so copying a grid is cheap
 * and a write clones only the row it touches. Within a row, filled cells are sorted by column for
 * binary search, while styles are a plain array by column. Cell and style writes get their row
 * from WritableRow. Set keeps the formula count in step, and Remove has it counted anew.
 */
#include "spreadsheet/model/cell_grid.h"

namespace zorvik {

const Cell& CellGrid::At(CellPos pos) const
{
    if (const RowData* row = Row(pos.Row)) {
        const auto found = row->From(pos.Col);
        if (found != row->Cells.end() && found->Col == pos.Col)
            return found->Stored;
    }
    static const Cell blank;
    return blank;
}

StyleId CellGrid::StyleAt(CellPos pos) const
{
    const RowData* row = Row(pos.Row);
    return row && pos.Col >= 0 && pos.Col < std::ssize(row->Styles) ? row->Styles[pos.Col] : 0;
}

int CellGrid::ColExtent(int row) const
{
    const RowData* data = Row(row);
    if (!data)
        return 0;
    return std::max(static_cast<int>(data->Styles.size()), data->Cells.empty() ? 0 : data->Cells.back().Col + 1);
}

CellGrid::RowData& CellGrid::WritableRow(int row)
{
    // Writing row 9 of an empty grid makes ten entries, of which 0 to 8 stay null.
    if (row >= RowExtent())
        FRows.insert(FRows.size(), row + 1 - FRows.size(), {});
    QSharedDataPointer<RowData>& data = FRows[row];
    if (!data)
        data.reset(new RowData);
    // This non-const access clones the row if another grid still shares it.
    return *data;
}

void CellGrid::Set(CellPos pos, Cell cell)
{
    // Keeps a blank written over a blank from creating or cloning a row.
    if (cell.IsBlank() && At(pos).IsBlank())
        return;
    RowData& row = WritableRow(pos.Row);
    auto entry = row.Cells.begin() + (row.From(pos.Col) - row.Cells.cbegin());
    if (entry == row.Cells.end() || entry->Col != pos.Col)
        entry = row.Cells.insert(entry, {pos.Col, {}});

    // Counted before the old cell is overwritten or erased: a value replacing a formula adds 0 -
    // 1.
    FFormulaCount += cell.HasFormula() - entry->Stored.HasFormula();
    if (cell.IsBlank())
        row.Cells.erase(entry);
    else
        entry->Stored = std::move(cell);
}

void CellGrid::SetValue(CellPos pos, const CellValue& value)
{
    const Cell& old = At(pos);
    if (old.Content != value)
        Set(pos, {value, old.Calculation, old.Attached});
}

void CellGrid::SetStyle(CellPos pos, StyleId style)
{
    if (StyleAt(pos) == style)
        return;
    std::vector<StyleId>& styles = WritableRow(pos.Row).Styles;
    if (pos.Col >= std::ssize(styles))
        styles.resize(pos.Col + 1);
    styles[pos.Col] = style;
}

void CellGrid::Insert(Lines lines, int at, int count)
{
    if (lines == Lines::Rows) {
        // An insertion right at the extent still goes on, so that the last row's styles carry
        // over.
        if (at > RowExtent())
            return;
        QSharedDataPointer<RowData> added; // one row, shared by all the new ones until they are written
        // New rows take the styles of the row above, but never those of header row 0.
        if (const RowData* before = Row(at - 1); before && at > 1) {
            added.reset(new RowData);
            added->Styles = before->Styles;
        }
        FRows.insert(at, count, added);
        return;
    }
    for (int index = 0; index < RowExtent(); ++index) {
        // Inserting at 5 still concerns a row of extent 5, since its column 4 may have a style to
        // pass on.
        if (ColExtent(index) < at)
            continue;
        const StyleId before = at > 1 ? StyleAt({at - 1, index}) : 0;
        RowData& row = WritableRow(index);
        for (Entry& entry : row.Cells)
            entry.Col += entry.Col >= at ? count : 0;
        if (at <= std::ssize(row.Styles))
            row.Styles.insert(row.Styles.begin() + at, count, before);
    }
}

void CellGrid::Remove(Lines lines, int at, int count)
{
    if (lines == Lines::Rows && at < RowExtent())
        FRows.remove(at, std::min(count, RowExtent() - at));

    for (int index = 0; lines == Lines::Cols && index < RowExtent(); ++index) {
        if (ColExtent(index) <= at)
            continue;
        RowData& row = WritableRow(index);
        // Removing 2 columns at 3 drops 3 and 4, and column 7 becomes 5. The order by column
        // holds.
        row.Cells.erase(row.From(at), row.From(at + count));
        for (Entry& entry : row.Cells)
            entry.Col -= entry.Col >= at ? count : 0;
        const int styled = static_cast<int>(row.Styles.size());
        // The styles may end early: with 4 of them, the same removal erases only index 3.
        row.Styles.erase(row.Styles.begin() + std::min(at, styled), row.Styles.begin() + std::min(at + count, styled));
    }
    // Formulas may have gone with the removed lines; a grid that had none needs no count.
    if (HasFormulas())
        RecountFormulas();
}

void CellGrid::RecountFormulas()
{
    FFormulaCount = 0;
    ForEach({0, 0, MaxColCount, MaxRowCount},
            [this](CellPos, const Cell& cell) { FFormulaCount += cell.HasFormula(); });
}

void CellGrid::ForEachDifference(const CellGrid& other, const std::function<void(CellPos)>& visit) const
{
    // Two copies that still share the whole list cannot differ.
    if (FRows.constData() == other.FRows.constData())
        return;
    for (int row = 0; row < std::max(RowExtent(), other.RowExtent()); ++row) {
        // Equal pointers mean a shared row, or one that neither grid has stored.
        if (Row(row) == other.Row(row))
            continue;
        const int extent = std::max(ColExtent(row), other.ColExtent(row));
        for (CellPos pos{0, row}; pos.Col < extent; ++pos.Col) {
            if (StyleAt(pos) != other.StyleAt(pos) || At(pos) != other.At(pos))
                visit(pos);
        }
    }
}

} // namespace zorvik
