// The main road through the real main window, against floors that do the bare database work on SQLite.

#include "sample/sample.h"
#include "support/scripted_prompts.h"
#include "support/workbench/sample_installation.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/report_sets.h"
#include "workbench/windows/form_main.h"
#include "workbench/windows/unit_tree_view.h"

#include <QAction>
#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace zorvik {
namespace {

using namespace BenchmarkSet;

/// Coprime to every size, so that successive units lie far apart in the tree and in the file.
constexpr int UnitStride = 377;

int Units(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

// Units count from 1, so the remainder is taken on a count from 0 and 1 is added back. Of 1000
// units, 1 leads to 378, then 755, then round the end to 132.
int NextUnit(int unit, int units)
{
    return (unit + UnitStride - 1) % units + 1;
}

/// Writing a set takes far longer than measuring it, so each size is written once.
void UseInstallation(int units)
{
    // Kept until the program ends. try_emplace builds an installation only for a size not yet met,
    // but Activate runs each time, since another size may have been in use meanwhile.
    static std::map<int, SampleInstallation> installations;
    installations.try_emplace(units, units).first->second.Activate();
}

class Workbench {
public:
    explicit Workbench(int units)
    {
        UseInstallation(units);
        FPrompts.AllowMessage("数据保存成功。");
        FPrompts.AllowMessage("汇总数据完毕!");
        Form = std::make_unique<TFormMain>();
        Form->SkipYearDialog = true;
        Form->FormShow();
        Form->show();
        Paint();
    }

    /// What the user waits for includes the window's repainting.
    static void Paint() { QCoreApplication::processEvents(); }

    void Run(const char* command)
    {
        // trigger returns with the repainting still queued, and Paint lets it run within the
        // measured time.
        Form->Command(command).trigger();
        Paint();
    }

    std::unique_ptr<TFormMain> Form;

private:
    ScriptedPrompts FPrompts;
};

// A bare SQLite connection to the report set's database, for the same installation that a
// Workbench of this size uses. It owns the statements made by PreparePages, which must not be used
// once it is gone. A failed SQLite call that goes through Check is thrown with SQLite's own
// message.
class Floor {
public:
    explicit Floor(int units)
    {
        UseInstallation(units);
        sqlite3_open(ReportSetFile(Name, SetFile::Database).toUtf8().constData(), &FDatabase);
        // A commit then waits until its data has reached the disk, which is part of the cost being
        // measured.
        Execute("pragma synchronous=full");
    }
    ~Floor()
    {
        // Asking from nullptr gives the first statement still open, so the loop ends when none is
        // left. sqlite3_close would refuse to close while one remains.
        while (sqlite3_stmt* statement = sqlite3_next_stmt(FDatabase, nullptr))
            sqlite3_finalize(statement);
        sqlite3_close(FDatabase);
    }
    Q_DISABLE_COPY_MOVE(Floor)

    void Execute(const char* sql) { Check(sqlite3_exec(FDatabase, sql, nullptr, nullptr, nullptr) == SQLITE_OK); }

    /// The statement for each page, whose table stands for "%1".
    std::vector<sqlite3_stmt*> PreparePages(const QString& sql)
    {
        std::vector<sqlite3_stmt*> statements(Pages);
        for (int page = 0; page < Pages; ++page) {
            // arg puts the table in place of each %1 still in the text, so column patterns must
            // have gone through EachColumn beforehand. Entry 0 belongs to page 1.
            const QByteArray text = sql.arg(PageTableName(page + 1)).toUtf8();
            Check(sqlite3_prepare_v2(FDatabase, text.constData(), -1, &statements[page], nullptr) == SQLITE_OK);
        }
        return statements;
    }

    void Run(sqlite3_stmt* statement)
    {
        // Meant for statements that return no rows: a row would count as a failure.
        Check(sqlite3_step(statement) == SQLITE_DONE);
        sqlite3_reset(statement);
    }

private:
    void Check(bool ok) const
    {
        if (!ok)
            throw std::runtime_error(sqlite3_errmsg(FDatabase));
    }

    sqlite3* FDatabase = nullptr;
};

QString EachColumn(const QString& pattern)
{
    std::vector<int> columns(Columns);
    std::iota(columns.begin(), columns.end(), 1);
    return JoinDataColumns(columns, pattern);
}

// A numbered parameter can stand in several places and be bound once, as the inserts of
// SumAllFloor do with the unit.
const QString OfUnit = " where statunit=?1 and stattime='" + Year + "'";

void UnitChange(benchmark::State& state)
{
    Workbench workbench(Units(state));
    int unit = RootUnitId;
    for (auto _ : state) {
        unit = NextUnit(unit, Units(state));
        workbench.Form->DBTreeViewUnit->SelectUnit(unit);
        Workbench::Paint();
    }
}

void UnitChangeFloor(benchmark::State& state)
{
    Floor floor(Units(state));
    const auto selects = floor.PreparePages("select rowno" + EachColumn(",%1") + " from %1" + OfUnit);
    int unit = RootUnitId;
    for (auto _ : state) {
        unit = NextUnit(unit, Units(state));
        for (sqlite3_stmt* select : selects) {
            sqlite3_bind_int(select, 1, unit);
            while (sqlite3_step(select) == SQLITE_ROW) {
                // Column 0 is rowno, so the data columns are 1 to Columns.
                for (int column = 0; column <= Columns; ++column)
                    benchmark::DoNotOptimize(sqlite3_column_double(select, column));
            }
            sqlite3_reset(select);
        }
    }
}

void Save(benchmark::State& state)
{
    Workbench workbench(Units(state));
    workbench.Form->SelectUnit(Units(state));
    TSheetBase& sheet = workbench.Form->Sheet();
    double factor = 2; // doubling and halving keep the relations exact for the benchmarks that follow
    for (auto _ : state) {
        // Only the command N5 and its repainting are timed, not the edits that give it something
        // to save.
        state.PauseTiming();
        for (int page = 1; page <= Pages; ++page) {
            ReadPageGeometry(sheet, page).ForEachDataCell([&](int col, int row) {
                sheet.SetCellNumber(col, row, page, sheet.GetCellNumber(col, row, page) * factor, false);
            });
        }
        // 2 becomes 0.5 and then 2 again, so the figures alternate between two states and don't
        // grow round after round.
        factor = 1 / factor;
        Workbench::Paint();
        state.ResumeTiming();
        workbench.Run("N5");
    }
}

void SaveFloor(benchmark::State& state)
{
    Floor floor(Units(state));
    // For columns a and b the pattern gives ",a=a*?3,b=b*?3", and mid drops the leading comma.
    const auto updates =
        floor.PreparePages("update %1 set " + EachColumn(",%1=%1*?3").mid(1) + OfUnit + " and rowno=?2");
    double factor = 2;
    for (auto _ : state) {
        // The write lock is taken at once, and a single commit covers all the unit's pages.
        floor.Execute("begin immediate");
        for (sqlite3_stmt* update : updates) {
            for (int row = 1; row <= Rows; ++row) {
                sqlite3_bind_int(update, 1, Units(state));
                sqlite3_bind_int(update, 2, row);
                sqlite3_bind_double(update, 3, factor);
                floor.Run(update);
            }
        }
        floor.Execute("commit");
        factor = 1 / factor;
    }
}

void SumAll(benchmark::State& state)
{
    Workbench workbench(Units(state));
    for (auto _ : state)
        workbench.Run("ToolbarButton9710");
}

void SumAllFloor(benchmark::State& state)
{
    Floor floor(Units(state));
    const auto deletes = floor.PreparePages("delete from %1" + OfUnit);
    // Grouping gives one row of sums for each rowno. A parent without visible children gets none,
    // though its old rows are deleted all the same.
    const auto inserts = floor.PreparePages("insert into %1 select ?1,stattime,rowno" + EachColumn(",sum(%1)") +
                                            " from %1 where stattime='" + Year +
                                            "' and statunit in "
                                            "(select objid from A01 where visible and parentid=?1) group by rowno");
    for (auto _ : state) {
        // Parents go from the highest number down to the root, so that children which are parents
        // themselves are totalled before they are summed. This relies on a child having a higher
        // number than its parent. Each parent has its own transaction, and so its own wait for the
        // disk.
        for (int parent = ParentOf(Units(state)); parent >= RootUnitId; --parent) {
            floor.Execute("begin immediate");
            for (int page = 0; page < Pages; ++page) {
                // The old totals go first; the other order would delete the new ones as well.
                for (sqlite3_stmt* statement : {deletes[page], inserts[page]}) {
                    sqlite3_bind_int(statement, 1, parent);
                    floor.Run(statement);
                }
            }
            floor.Execute("commit");
        }
    }
}

void CheckAll(benchmark::State& state)
{
    Workbench workbench(Units(state));
    for (auto _ : state)
        workbench.Run("N71");
    // Looked at once, after the loop, so it is the state left by the last pass that decides.
    const TFormMain& form = *workbench.Form;
    if (form.SelectedUnit().ObjId != RootUnitId || !form.AllPagesCheckOk || !form.CrossCheckOk)
        state.SkipWithError("The check stopped at a unit.");
}

// Real time is measured, so that waiting for the disk counts too; processor time would leave it
// out.
BENCHMARK(UnitChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UnitChangeFloor)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Save)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveFloor)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SumAll)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SumAllFloor)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckAll)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zorvik
