// Receiving the benchmark set's units, from choosing the file to the end of the merge, against inserting their rows
// once.

#include "exchange/report_up.h"
#include "sample/sample.h"
#include "support/scripted_prompts.h"
#include "support/workbench/sample_installation.h"
#include "workbench/windows/form_main.h"
#include "workbench/windows/review_panel.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace zorvik {
namespace {

// The sending installation lives only inside this function; the file is what it leaves to the
// receiver.
void WriteSubordinateFile(int units, const QString& file)
{
    const SampleInstallation sender(units);
    WriteReportUp(*sender.OpenSet(BenchmarkSet::Name), {{RootUnitId, BenchmarkSet::Year}, true, BenchmarkSet::Pages},
                  file);
}

// The answers are laid down before anything asks: the file, then the window in which the clerk's
// steps are played, then two messages. The first asks whether to save changed data and gets No,
// the second reports the receipt.
void ScriptTheClerk(ScriptedPrompts& prompts, const QString& file)
{
    prompts.ExpectFile(file);
    prompts.ExpectModal<TFormMain>([](TFormMain& review) {
        review.Command("A1").trigger();
        review.Command("R1").trigger();
        review.Panel1->BtnStartImport->click();
    });
    prompts.ExpectMessage("是否将修改后的数据保存", Answer::No);
    prompts.ExpectMessage("已成功接收");
}

void Receive(benchmark::State& state)
{
    const int units = static_cast<int>(state.range(0));
    const QTemporaryDir folder;
    const QString file = folder.filePath("up.exd");
    WriteSubordinateFile(units, file);

    // The receiver starts with unit 1 alone, which is why the count at the end leaves that unit
    // out.
    const SampleInstallation receiver(1);
    receiver.OpenMaster()->Execute("update A01 set forder='0'");
    ScriptedPrompts prompts;
    ScriptTheClerk(prompts, file);
    TFormMain form;
    // The script has no answer for a year dialog, so it is switched off before FormShow.
    form.SkipYearDialog = true;
    form.FormShow();
    form.show();
    for (auto _ : state)
        form.Command("N20").trigger();

    // Not timed. With 100 units sent, T001 must hold 100 times BenchmarkSet::Rows rows beyond unit
    // 1; any other count marks the run as failed.
    const int rows = form.ADOConnection.Scalar("select count(*) from T001 where statunit>1").AsInteger();
    if (rows != units * BenchmarkSet::Rows)
        state.SkipWithError("the units were not received");
}

void InsertPage(sqlite3* database, int page, int units)
{
    const QString table = PageTableName(page);
    const auto run = [&](const QString& sql) { sqlite3_exec(database, qPrintable(sql), nullptr, nullptr, nullptr); };
    run(BuildPageTableDDL(table, BenchmarkSet::Columns));
    // Made before the rows go in, so its upkeep is part of the cost of inserting.
    run(QString("create index %1_key on %1 (statunit,stattime,rowno)").arg(table));

    sqlite3_stmt* insert = nullptr;
    // The year is a literal and takes no parameter, so the unit is parameter 1, the row 2, and the
    // columns begin at 3.
    const QString sql =
        "insert into " + table + " values (?,'2026',?" + QString(",?").repeated(BenchmarkSet::Columns) + ')';
    sqlite3_prepare_v2(database, qPrintable(sql), -1, &insert, nullptr);
    for (int unit = 1; unit <= units; ++unit) {
        for (int row = 1; row <= BenchmarkSet::Rows; ++row) {
            sqlite3_bind_int(insert, 1, unit);
            sqlite3_bind_int(insert, 2, row);
            // Unit 2, row 3, column 4 gets 5.04.
            for (int column = 1; column <= BenchmarkSet::Columns; ++column)
                sqlite3_bind_double(insert, 2 + column, unit + row + column / 100.0);
            sqlite3_step(insert);
            // A statement that has run must be reset before it can be bound again.
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
}

void ReceiveFloor(benchmark::State& state)
{
    const QTemporaryDir folder;
    for (auto _ : state) {
        sqlite3* database = nullptr;
        sqlite3_open(qPrintable(folder.filePath("floor.db")), &database);
        // One transaction holds all pages; otherwise SQLite would commit each insert on its own
        // and wait for the disk each time.
        sqlite3_exec(database, "begin", nullptr, nullptr, nullptr);
        for (int page = 1; page <= BenchmarkSet::Pages; ++page)
            InsertPage(database, page, static_cast<int>(state.range(0)));
        sqlite3_exec(database, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(database);
    }
}

// One iteration each: a second would find the units already there.
BENCHMARK(Receive)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceiveFloor)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvik
