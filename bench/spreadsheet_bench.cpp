// The cost of calculating a book, of filling a snapshot with figures, and of a very large empty sheet.

#include "spreadsheet/model/document.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace zorvik {
namespace {

// Two formulas a row: column B is one long chain from A1, column C sums the last ten cells of B.
void Recalc(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0)) / 2;
    Document document;
    document.SetLineCount(0, Lines::Rows, rows + 1);
    for (int row = 1; row <= rows; ++row) {
        document.SetFormula({2, row, 0}, row == 1 ? QString("A1") : QString("B%1+1.25").arg(row - 1));
        document.SetFormula({3, row, 0}, QString("SUM(B%1:B%2)").arg(std::max(1, row - 9)).arg(row));
    }
    document.RecalcAll();

    double seed = 0;
    for (auto _ : state) {
        document.SetValue({1, 1, 0}, ++seed);
        if (document.CellAt({2, rows, 0}).Content.Number() != seed + 1.25 * (rows - 1))
            state.SkipWithError("wrong result");
    }
}
BENCHMARK(Recalc)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What a change of unit asks of the model: twelve pages of 360 figures, each with its colours.
void FillSnapshot(benchmark::State& state)
{
    constexpr int Pages = 12;
    constexpr Block Figures{3, 5, 14, 34};
    Document document;
    document.InsertSheets(1, Pages - 1);
    const Workbook snapshot = document.Book();

    for (auto _ : state) {
        document.Load(snapshot);
        for (int cell = 0; cell < Pages * Figures.Width() * Figures.Height(); ++cell) {
            const int line = cell / Figures.Width();
            const CellAddress at{Figures.Col1 + cell % Figures.Width(), Figures.Row1 + line % Figures.Height(),
                                 line / Figures.Height()};
            document.SetValue(at, cell * 1.01);
            document.EditStyle(at, [](CellStyle& style) { style.Zero = ZeroDisplay::Hidden; });
            document.EditStyle(at, [&](CellStyle& style) {
                style.TextColor = document.ColorIndex(qRgb(0, 0, 128));
                style.BackColor = document.ColorIndex(qRgb(255, 255, 224));
            });
        }
        benchmark::DoNotOptimize(document.Book());
    }
}
BENCHMARK(FillSnapshot)->Unit(benchmark::kMillisecond);

// A long list whose first three columns are merged in pairs of records, each block after a look at the cell above.
void MergeList(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Document document;
        document.SetLineCount(0, Lines::Rows, rows + 1);
        for (int row = 1; row < rows; row += 2) {
            for (int col = 1; col <= 3; ++col) {
                benchmark::DoNotOptimize(document.Structure().SheetAt(0).MergeAt({col, row - 1}));
                document.Merge(0, {col, row, col, row + 1});
            }
        }
    }
}
BENCHMARK(MergeList)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

size_t HeapInUse()
{
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// With the argument 1, the last cell holds a number: the worst place for a single cell.
void LargeSheetMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const size_t before = HeapInUse();
        Document document;
        document.SetLineCount(0, Lines::Cols, 256 + 1);
        document.SetLineCount(0, Lines::Rows, 65536 + 1);
        if (state.range(0))
            document.SetValue({256, 65536, 0}, 1.0);
        benchmark::DoNotOptimize(document.Book());
        state.counters["bytes"] = static_cast<double>(HeapInUse() - before);
    }
}
BENCHMARK(LargeSheetMemory)->Arg(0)->Arg(1)->Iterations(1);

} // namespace
} // namespace zorvik
