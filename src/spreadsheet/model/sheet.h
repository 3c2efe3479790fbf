// One sheet of a book as a plain value: its cells, the shape of its columns and rows, and what lies over them.
#pragma once

#include "spreadsheet/model/address.h"
#include "spreadsheet/model/cell_grid.h"
#include "spreadsheet/model/print_settings.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace zorvik {

// Sizes are pixels at 96 to the inch and a scale of 100 %.
constexpr int DefaultColWidth = 72;
constexpr int DefaultRowHeight = 22;
constexpr int RowHeaderWidth = 44;
constexpr int MaxLineSize = 10000;
constexpr int DefaultColCount = 26 + 1;
constexpr int DefaultRowCount = 100 + 1;

struct Outline {
    Span Range;
    bool Collapsed = false; // its lines are hidden

    bool operator==(const Outline&) const = default;
};

// All the columns, or all the rows, of a sheet.
struct Axis {
    int Count = 1; // includes the header
    int DefaultSize = 0;
    QMap<int, int> Sizes;    // those that differ from the default; 0 hides a line
    QSet<int> Breaks;        // a new page starts at these lines
    QList<Outline> Outlines; // nested or apart, never partly overlapping; outer before inner
    Span Frozen;

    bool Has(int index) const { return index >= 0 && index < Count; }
    int Size(int index) const { return Has(index) ? Sizes.value(index, DefaultSize) : 0; }
    int VisibleSize(int index) const;        // 0 inside a collapsed outline
    int Level(const Outline& outline) const; // 0 for an outermost one

    bool operator==(const Axis&) const = default;
};

enum class ChartKind { Bar = 0, Line, Pie };

// Floats over the sheet and follows its anchor cell.
struct Chart {
    ChartKind Kind = ChartKind::Bar;
    QString Title;
    Block Source; // on the same sheet; a first row or column of texts gives the names
    Lines Series = Lines::Cols;
    bool ShowLegend = true;
    CellPos Anchor{1, 1};
    int OffsetX = 0; // pixels from the anchor's corner
    int OffsetY = 0;
    int Width = 420;
    int Height = 260;

    bool operator==(const Chart&) const = default;
};

constexpr double MinZoom = 0.03;
constexpr double MaxZoom = 4;

struct ViewOptions {
    double Zoom = 1;
    bool GridLines = true;
    bool SheetTabs = true;
    bool RowHeaders = true; // column 0
    bool ColHeaders = true; // row 0
    bool HorizontalScrollBar = true;
    bool VerticalScrollBar = true;

    bool operator==(const ViewOptions&) const = default;
};

struct Sheet {
    QString Label;
    Axis Cols{DefaultColCount, DefaultColWidth, {{0, RowHeaderWidth}}, {}, {}, {}};
    Axis Rows{DefaultRowCount, DefaultRowHeight, {}, {}, {}, {}};
    CellGrid Cells;
    // Never overlapping, and ordered by first column, then by first row. The top left cell is the one shown.
    QList<Block> Merges;
    QList<Chart> Charts; // back to front
    ViewOptions View;
    PrintSettings Print;

    Axis& Along(Lines lines) { return lines == Lines::Cols ? Cols : Rows; }
    const Axis& Along(Lines lines) const { return lines == Lines::Cols ? Cols : Rows; }
    bool Has(CellPos pos) const { return Cols.Has(pos.Col) && Rows.Has(pos.Row); }
    Block Bounds() const { return {0, 0, Cols.Count - 1, Rows.Count - 1}; } // with the headers
    Block Body() const { return {1, 1, Cols.Count - 1, Rows.Count - 1}; }   // without them

    std::optional<Block> MergeAt(CellPos pos) const;
    QList<Block> MergesIn(const Block& block) const; // those that touch it
    Block WithWholeMerges(Block block) const;        // grown until it cuts no merged block
    void AddMerge(const Block& block);               // in place of those that it touches
    void RemoveMerges(const Block& block);           // those that it touches
    void SortMerges();                               // after the list was changed directly
};

QString DefaultSheetLabel(int number); // "第1页"

} // namespace zorvik
