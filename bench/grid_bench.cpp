// Painting costs only what is visible, and a shown control adds little to writing figures into its book.

#include "spreadsheet/view/cell5.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace zorvik {
namespace {

constexpr int FigureCols = 20;

void WriteFigures(Document& document, int rows, double seed)
{
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= FigureCols; ++col)
            document.SetValue({col, row, 0}, seed + row % 50 * 100.25 + col);
}

// A window full of bordered figures at the end of a sheet of so many rows.
void PaintWindow(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TCell5 control;
    control.Doc().SetLineCount(0, Lines::Rows, rows + 1);
    WriteFigures(control.Doc(), rows, 0);
    DrawBorders(control.Doc(), 0, {1, 1, FigureCols, rows}, BorderKind::Grid, {LineStyle::Thin});
    control.resize(1366, 768);
    control.show();
    control.MoveTo({1, rows});
    QCoreApplication::processEvents();
    for (auto _ : state)
        control.Refresh();
}
BENCHMARK(PaintWindow)->Arg(100)->Arg(65536)->Unit(benchmark::kMillisecond);

// The argument says whether the control is shown.
void WriteIntoControl(benchmark::State& state)
{
    TCell5 control;
    control.setVisible(state.range(0) != 0);
    double seed = 0;
    for (auto _ : state)
        WriteFigures(control.Doc(), DefaultRowCount - 1, ++seed);
}
BENCHMARK(WriteIntoControl)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zorvik
