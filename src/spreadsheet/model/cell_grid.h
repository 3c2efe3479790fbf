// The sparse cells and style indices of one sheet. Copies share their rows until one of them is written.
#pragma once

#include "spreadsheet/model/address.h"
#include "spreadsheet/model/cell.h"
#include "spreadsheet/model/style.h"

#include <QList>
#include <QSharedData>

#include <algorithm>
#include <functional>
#include <vector>

namespace zorvik {

class CellGrid {
public:
    // A blank cell and style 0 wherever nothing is stored. The reference lasts until the next write.
    const Cell& At(CellPos pos) const;
    StyleId StyleAt(CellPos pos) const;

    // Calls visit(CellPos, const Cell&) for the cells of the block that are not blank, row by row.
    template <typename Visit>
    void ForEach(const Block& block, Visit visit) const
    {
        const int lastRow = std::min(block.Row2, RowExtent() - 1);
        for (int row = std::max(block.Row1, 0); row <= lastRow; ++row) {
            const RowData* data = FRows[row].constData();
            if (!data)
                continue;
            for (auto it = data->From(block.Col1); it != data->Cells.end() && it->Col <= block.Col2; ++it)
                visit(CellPos{it->Col, row}, it->Stored);
        }
    }

    // Nothing is stored at or beyond these indices.
    int RowExtent() const { return static_cast<int>(FRows.size()); }
    int ColExtent(int row) const;
    bool HasFormulas() const { return FFormulaCount > 0; }

    // Positions must not be negative.
    void Set(CellPos pos, Cell cell);
    void SetValue(CellPos pos, const CellValue& value);
    void SetStyle(CellPos pos, StyleId style);
    void Insert(Lines lines, int at, int count);
    void Remove(Lines lines, int at, int count);

    // Calls visit for each position whose cell or style differs; rows that the two still share cost nothing.
    void ForEachDifference(const CellGrid& other, const std::function<void(CellPos)>& visit) const;

private:
    struct Entry {
        int Col = 0;
        Cell Stored;
    };
    struct RowData : QSharedData {
        std::vector<Entry> Cells;    // ordered by column
        std::vector<StyleId> Styles; // indexed by column

        std::vector<Entry>::const_iterator From(int col) const
        {
            return std::ranges::lower_bound(Cells, col, {}, &Entry::Col);
        }
    };

    const RowData* Row(int row) const { return row >= 0 && row < RowExtent() ? FRows[row].constData() : nullptr; }
    RowData& WritableRow(int row);
    void RecountFormulas();

    QList<QSharedDataPointer<RowData>> FRows;
    int FFormulaCount = 0;
};

} // namespace zorvik
