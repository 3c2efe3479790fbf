// The cost of writing a result set into a sheet, which must grow in step with the number of records.

#include "reports/query/query_out.h"
#include "sheet/cell5_control.h"

#include <benchmark/benchmark.h>

namespace zorvik {
namespace {

constexpr int FieldCount = 10;

// A name, then figures. The template's formula takes the place of the last.
Recordset PayRecords(int count)
{
    Recordset records{{{.Name = "name"}}, {}};
    for (int field = 1; field < FieldCount; ++field)
        records.Fields.append({.Name = QString("X%1").arg(field), .DataType = ftFloat});
    for (int n = 1; n <= count; ++n) {
        Values row(FieldCount, Value(n * 0.5));
        row[0] = QString("职工%1").arg(n);
        records.Rows.push_back(std::move(row));
    }
    return records;
}

void QueryOut(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TQueryOutObj query;
    query.OpenRecordset(PayRecords(count));
    TCell5Control control;
    TSheetBase& sheet = *control.Sheet;
    sheet.SetCellFormula(FieldCount, 2, 0, "B2+C2");
    SheetSnapshot blank;
    sheet.SaveToVariant(blank);

    const auto fill = [&] {
        sheet.LoadFromVariant(blank);
        ExecuteQueryOut(sheet, 1, 2, query, 1, true);
        return sheet.GetCellNumber(FieldCount, count + 1, 0);
    };
    // The first fill pays for fresh memory, which only the small case would average away over its many rounds.
    fill();
    for (auto _ : state) {
        if (fill() != count)
            state.SkipWithError("wrong result");
    }
}
BENCHMARK(QueryOut)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvik
