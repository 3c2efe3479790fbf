// Where things are in a book: cells, blocks and spans, and their A1 names.
#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <optional>

namespace zorvik {

// The largest column, row and sheet counts. Column and row counts include the header, which has index 0.
constexpr int MaxColCount = 16384 + 1;
constexpr int MaxRowCount = 1048576 + 1;
constexpr int MaxSheetCount = 4096;

// Which of a sheet's two kinds of line an operation works on.
enum class Lines { Cols, Rows };

struct CellPos {
    int Col = 0;
    int Row = 0;

    int Along(Lines lines) const { return lines == Lines::Cols ? Col : Row; }
    bool operator==(const CellPos&) const = default;
};

// Sheets count from 0; columns and rows from 1.
struct CellAddress {
    int Col = 0;
    int Row = 0;
    int Sheet = 0;

    CellPos Pos() const { return {Col, Row}; }
    bool operator==(const CellAddress&) const = default;
};

// Consecutive columns or rows, both ends included; empty when Last < First.
struct Span {
    int First = 1;
    int Last = 0;

    bool IsEmpty() const { return Last < First; }
    int Count() const { return IsEmpty() ? 0 : Last - First + 1; }
    bool Contains(int index) const { return First <= index && index <= Last; }
    bool operator==(const Span&) const = default;
};

// A rectangle of cells, all edges included; empty when its corners are not in order.
struct Block {
    int Col1 = 1;
    int Row1 = 1;
    int Col2 = 0;
    int Row2 = 0;

    static Block Of(CellPos pos) { return {pos.Col, pos.Row, pos.Col, pos.Row}; }
    static Block Between(CellPos a, CellPos b)
    {
        return {std::min(a.Col, b.Col), std::min(a.Row, b.Row), std::max(a.Col, b.Col), std::max(a.Row, b.Row)};
    }

    CellPos TopLeft() const { return {Col1, Row1}; }
    CellPos BottomRight() const { return {Col2, Row2}; }
    Span Along(Lines lines) const { return lines == Lines::Cols ? Span{Col1, Col2} : Span{Row1, Row2}; }
    int Width() const { return Col2 - Col1 + 1; }
    int Height() const { return Row2 - Row1 + 1; }
    bool IsEmpty() const { return Col2 < Col1 || Row2 < Row1; }
    bool IsSingleCell() const { return Col1 == Col2 && Row1 == Row2; }
    bool Contains(CellPos pos) const
    {
        return Col1 <= pos.Col && pos.Col <= Col2 && Row1 <= pos.Row && pos.Row <= Row2;
    }
    bool Contains(const Block& other) const { return Contains(other.TopLeft()) && Contains(other.BottomRight()); }
    bool Intersects(const Block& other) const { return !Intersected(other).IsEmpty(); }
    Block Intersected(const Block& other) const
    {
        return {std::max(Col1, other.Col1), std::max(Row1, other.Row1), std::min(Col2, other.Col2),
                std::min(Row2, other.Row2)};
    }
    Block United(const Block& other) const
    {
        if (IsEmpty() || other.IsEmpty())
            return IsEmpty() ? other : *this;
        return {std::min(Col1, other.Col1), std::min(Row1, other.Row1), std::max(Col2, other.Col2),
                std::max(Row2, other.Row2)};
    }
    Block Translated(int cols, int rows) const { return {Col1 + cols, Row1 + rows, Col2 + cols, Row2 + rows}; }
    Block With(Lines lines, Span span) const
    {
        return lines == Lines::Cols ? Block{span.First, Row1, span.Last, Row2}
                                    : Block{Col1, span.First, Col2, span.Last};
    }
    bool operator==(const Block&) const = default;
};

QString ColumnName(int col);           // 28 gives "AB"; empty below 1
QString CellName(CellPos pos);         // "AB12"
QString BlockName(const Block& block); // "A1:C5", or "A1" for a single cell
// Read such names in any letter case, with or without "$".
std::optional<CellPos> ParseCellName(QStringView name);
std::optional<Block> ParseBlockName(QStringView name);

} // namespace zorvik
