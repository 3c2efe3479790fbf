/*
 * Builds a report set of any number of units whose figures add up, both within each page and from
 * child units to their parents. One generated book defines the pages and also the tables that hold
 * the figures. Figures are invented for units without children, summed upwards in whole cents and
 * written as each subtree is finished. The same units go into the master database and the set, so
 * their ids agree.
 */
#include "sample/benchmark_set.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "sample/book_source.h"
#include "sample/database_source.h"
#include "sample/sample.h"
#include "spreadsheet/io/book_file.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"
#include "workbench/core/tables.h"

#include <random>
#include <vector>

namespace zorvik {
namespace {

using namespace BenchmarkSet;

/// Whole cents, so that totals and sums are exact.
using UnitFigures = std::vector<qint64>;

// Places page, row and column, all counted from 0, in one flat array. With 30 rows and 12 columns,
// (1, 2, 3) gives (30 + 2) * 12 + 3 = 387. IndexOf(Pages, 0, 0) is the size of the whole array.
constexpr size_t IndexOf(int page, int row, int col)
{
    return (static_cast<size_t>(page) * Rows + row) * Columns + col;
}

// Starts at 2 because the first row and column are totals with captions of their own. A count of 3
// gives "指标2 | 指标3".
QString NumberedTexts(const QString& pattern, int count)
{
    QStringList texts;
    for (int number = 2; number <= count; ++number)
        texts.append(pattern.arg(number));
    return texts.join(" | ");
}

// The block B4:M33 is 12 columns by 30 rows, so Columns and Rows must match the ranges and
// formulas written out here. The cross check compares a page's grand total with one cell of the
// next page, and the last page wraps round to page 1.
QString PageSource(int page)
{
    return QString(R"(
        sheet 第%1页
        size 13 33
        widths 120 92*12
        page B4:M33 第%1页
        text A1 基准测试第%1页
        text A2 填报单位：
        text A3 项目 | 合计 | %2
        down A4 总计 | %3
        merge A1:M1 A2:M2
        style A1 center bold
        style B4:M33 decimals=2
        style A1:M4,A5:B33 readonly
        grid A3:M33
        formula 行1=行2+…+行30
        formula 列1=列2+…+列12
        relation 行1=行2+…+行30
        relation 列1=列2+…+列12
        cross 表第%1页列1行1>=表第%4页列2行2)")
        .arg(QString::number(page), NumberedTexts("指标%1", Columns), NumberedTexts("项目%1", Rows),
             QString::number(page % Pages + 1));
}

Workbook ReportBook(const QString& password)
{
    QString text = "protected\nparameters";
    for (int page = 1; page <= Pages; ++page)
        text += PageSource(page);
    return BuildBook(ParseSource(text, Name), password);
}

// The unit number is the seed, so a unit gets the same figures on every run, whatever the other
// units are.
UnitFigures InventFigures(int unit)
{
    constexpr qint64 LeastCents = 1000;
    constexpr qint64 CentsRange = 99000;
    std::minstd_rand random(unit);
    UnitFigures figures(IndexOf(Pages, 0, 0));
    for (int page = 0; page < Pages; ++page) {
        for (int row = 1; row < Rows; ++row) {
            for (int col = 1; col < Columns; ++col) {
                // Gives 1000 to 99999 cents, that is 10.00 to 999.99, so no inner cell is zero.
                const qint64 cents = LeastCents + static_cast<qint64>(random() % CentsRange);
                // Adds the amount to four cells: its own, its row total, its column total and the
                // grand total. Row and column start at 1, so these never coincide.
                for (const int r : {0, row})
                    for (const int c : {0, col})
                        figures[IndexOf(page, r, c)] += cents;
            }
        }
    }
    return figures;
}

void InsertFigures(TADOConnection& database, int unit, const UnitFigures& figures)
{
    for (int page = 0; page < Pages; ++page) {
        const QString table = PageTableName(page + 1);
        for (int row = 0; row < Rows; ++row) {
            Values values{unit, Year, row + 1};
            // Cents become a decimal amount only here, after all summing, so rounding cannot build
            // up.
            for (int col = 0; col < Columns; ++col)
                values.emplace_back(static_cast<double>(figures[IndexOf(page, row, col)]) / 100);
            InsertPageRow(database, table, values);
        }
    }
}

/// Inserts the figures of a unit and its descendants, and answers the unit's own.
UnitFigures InsertSubtree(TADOConnection& database, int unit, int units)
{
    // Children are numbered in a row: with 3 per unit, unit 1 starts at 2 and unit 2 at 5. A first
    // child beyond the last unit means there are none, and the figures are invented instead of
    // summed.
    const int firstChild = (unit - 1) * ChildrenPerUnit + 2;
    UnitFigures figures = firstChild > units ? InventFigures(unit) : UnitFigures(IndexOf(Pages, 0, 0));
    for (int child = firstChild; child <= units && ParentOf(child) == unit; ++child)
        std::ranges::transform(figures, InsertSubtree(database, child, units), figures.begin(), std::plus());
    InsertFigures(database, unit, figures);
    return figures;
}

void InsertUnits(TADOConnection& database, int units)
{
    RunDatabaseSource(database, ReadSource(SampleSource("common/tables.db")));
    for (int unit = 1; unit <= units; ++unit) {
        // The code is 100 followed by the number padded to six digits: unit 7 becomes 100000007.
        database.Execute(
            "insert into A01 values (?, ?, ?, ?, 0, true, '负责人', '填报人', '5550100', ' ', ' ', ' ', "
            "'机关', '公共管理')",
            {unit, ParentOf(unit), QString("单位%1").arg(unit), QString("100%1").arg(unit, 6, 10, QChar('0'))});
    }
}

} // namespace

void WriteBenchmarkSet(int units, const QString& password)
{
    BuildDatabase(ProgramPath("unitdata.mdf"), password, [&](TADOConnection& master) { InsertUnits(master, units); });

    EnsureFolder(ReportSetFolder(Name));
    const Workbook book = ReportBook(password);
    SaveBookFile(book, ReportSetFile(Name, SetFile::Reports));
    const TIniFile config(ReportSetFile(Name, SetFile::Config));
    // These two choices are the same values that InsertUnits gives each unit.
    config.WriteString("system", "单位性质", "机关");
    config.WriteString("system", "行业分类", "公共管理");
    BuildDatabase(ReportSetFile(Name, SetFile::Database), password, [&](TADOConnection& database) {
        InsertUnits(database, units);
        // The tables must exist before InsertSubtree fills them, and they are made from the book
        // saved above.
        CreatePageTables(database, book);
        InsertSubtree(database, RootUnitId, units);
    });
    // Comes last, so the set is named as recent only once it has been written completely.
    WriteRecentFolder(Name);
}

} // namespace zorvik
