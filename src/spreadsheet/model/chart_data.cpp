/*
 * Reads the category names, series names and figures of a chart from its block of cells. The block
 * is cut at its last filled cell, a leading row and column of names are split off, and the rest is
 * read as numbers. Positions stay those of the sheet throughout, so a name is found one line
 * before the figures it belongs to.
 */
#include "spreadsheet/model/chart_data.h"

namespace zorvik {
namespace {

// More than this could not be told apart in a picture, and would make every repaint slow.
constexpr int MaxSeries = 256;
constexpr int MaxCategories = 4000;

// Cut back to the cells that hold something, so that whole columns can be charted.
Block FilledPart(const CellGrid& cells, const Block& block)
{
    Block filled;
    cells.ForEach(block, [&](CellPos pos, const Cell&) { filled = filled.United(Block::Of(pos)); });
    // The top left corner stays where the chart put it, so blank lines at the start still count. A
    // source of rows 1 to 1000 with its last entry in row 12 becomes rows 1 to 12.
    return filled.IsEmpty() ? filled : Block::Between(block.TopLeft(), filled.BottomRight());
}

bool HasKind(const CellGrid& cells, const Block& block, ValueKind kind)
{
    bool found = false;
    cells.ForEach(block, [&](CellPos, const Cell& cell) { found = found || cell.Content.Kind() == kind; });
    return found;
}

bool HoldsNames(const CellGrid& cells, const Block& line)
{
    return HasKind(cells, line, ValueKind::Text) && !HasKind(cells, line, ValueKind::Number);
}

} // namespace

ChartData ReadChartData(const Workbook& book, int sheet, const Chart& chart)
{
    const CellGrid& cells = book.SheetAt(sheet).Cells;
    const Block source = FilledPart(cells, chart.Source);
    if (!HasKind(cells, source, ValueKind::Number))
        return {};
    Block figures = source;
    // The test adds 0 or 1. A line that holds a number does not pass it, so some figures remain
    // after both steps.
    figures.Row1 += HoldsNames(cells, source.With(Lines::Rows, {source.Row1, source.Row1}));
    // The column is tested without the heading row, so a text in the corner above blank cells does
    // not pass for a column of names.
    figures.Col1 += HoldsNames(cells, figures.With(Lines::Cols, {source.Col1, source.Col1}));

    const bool inCols = chart.Series == Lines::Cols;
    const Lines across = inCols ? Lines::Rows : Lines::Cols;
    const auto at = [&](int series, int category) {
        return inCols ? CellAddress{series, category, sheet} : CellAddress{category, series, sheet};
    };
    const Span series = figures.Along(chart.Series);
    const Span categories = figures.Along(across);
    if (series.Count() > MaxSeries || categories.Count() > MaxCategories)
        return {};
    // With series in columns, a heading row moves the first category down by one, and that row
    // holds the series names.
    const bool seriesAreNamed = categories.First > source.Along(across).First;
    const bool categoriesAreNamed = series.First > source.Along(chart.Series).First;

    ChartData data;
    for (int c = categories.First; c <= categories.Last; ++c)
        data.Categories << (categoriesAreNamed ? book.DisplayText(at(series.First - 1, c)).simplified()
                                               : QString::number(c - categories.First + 1));
    for (int s = series.First; s <= series.Last; ++s) {
        ChartSeries& added = data.Series.emplace_back();
        added.Name = seriesAreNamed ? book.DisplayText(at(s, categories.First - 1)).simplified()
                                    : QString("系列%1").arg(s - series.First + 1);
        for (int c = categories.First; c <= categories.Last; ++c)
            added.Values << book.CellAt(at(s, c)).Content.Number();
    }
    return data;
}

} // namespace zorvik
