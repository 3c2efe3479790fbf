/*
 * Keeps one sheet and one database connection in step. OpenSet turns the book files into snapshots
 * without figures, Show restores the fitting one, and Load fills it for a unit and records that
 * unit and year as the owner. Saving, summing and deleting start from Owner(), which refuses when
 * nothing is loaded or when the sheet no longer has the recorded shape, because figures are found
 * by their position. CloseSet and Forget drop the owner, so what is on screen can then not be
 * stored.
 */
#include "workbench/core/unit_book.h"

#include "data/ado_connection.h"
#include "framework/wait_form.h"
#include "platform/error.h"
#include "platform/guard.h"
#include "platform/paths.h"
#include "sheet/cell5_control.h"
#include "workbench/core/page_figures.h"
#include "workbench/core/page_formulas.h"
#include "workbench/core/page_header.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"
#include "workbench/core/set_config.h"
#include "workbench/core/summing.h"

#include <QScopeGuard>

#include <algorithm>
#include <iterator>

namespace zorvik {
namespace {

constexpr auto WhenSlow = WaitScope::Appear::WhenSlow;

void ShowYear(TSheetBase& sheet, const TIniFile& config, int page)
{
    if (const std::optional<CellRef> cell = ReadYearCell(config, sheet.GetSheetLabel(page)))
        sheet.SetCellText(cell->Col, cell->Row, page, StatYear, false, true);
}

bool NotesDiffer(const Workbook& before, const Workbook& after)
{
    // Different sheet counts already settle the answer, and the loop is then skipped, so no sheet
    // is looked up that only one of the books has.
    bool differ = before.Sheets.size() != after.Sheets.size();
    for (qsizetype sheet = 0; !differ && sheet < before.Sheets.size(); ++sheet) {
        const CellGrid &was = before.Sheets[sheet].Cells, &is = after.Sheets[sheet].Cells;
        was.ForEachDifference(is,
                              [&](CellPos pos) { differ |= was.At(pos).Extras().Note != is.At(pos).Extras().Note; });
    }
    return differ;
}

} // namespace

UnitBook::UnitBook(TSheetBase& sheet, TADOConnection& connection, TableSet tables)
    : FSheet(sheet), FConnection(connection), FTables(tables)
{
}

void UnitBook::OpenSet(const QString& setName)
{
    const QuietSheetChanges quiet(FSheet);
    // Closing first means that a failure below leaves no report snapshot of the previous set:
    // RestoreSnapshot then throws instead of showing the wrong book.
    CloseSet();
    FSetName = setName;
    // Both snapshots are made in the same sheet, so the report book comes last and is the one that
    // remains there.
    const QString sumBook = ReportSetFile(setName, SetFile::SumReports);
    SumReportsDocument = FileExists(sumBook) ? TakeSnapshot(sumBook) : std::nullopt;
    ReportsDocument = TakeSnapshot(ReportSetFile(setName, SetFile::Reports));
    FSheet.SetModified(false);
}

void UnitBook::CloseSet()
{
    Forget();
    ReportsDocument.reset();
    // With no recorded shape, RequireShape rejects a sheet that still holds a book, and Load goes
    // through RestoreSnapshot, which throws while no report book is open.
    FShape.clear();
}

// A snapshot holds nobody's figures, so that none can stray into another unit. It is coloured once, here, which
// spares every later load that work.
SheetSnapshot UnitBook::TakeSnapshot(const QString& fileName)
{
    OpenCellFile(FSheet, fileName);
    // Sheet 0 is not a page, so a book needs at least one more sheet.
    if (LastPage(FSheet) < 1)
        throw Error("报表文件 " + fileName + " 中没有表页。");
    const CellStatePainter painter = Painter();
    for (int page = 1; page <= LastPage(FSheet); ++page) {
        if (!FConnection.TableExists(FTables.Page(page)))
            continue;
        painter.PaintDataArea(page);
        ShowFigures(FSheet, ReadPageFigures(FConnection, FTables, FSheet, page, UnitYear{}));
    }
    SheetSnapshot snapshot;
    FSheet.SaveToVariant(snapshot);
    return snapshot;
}

void UnitBook::Show(int unitId, bool hasSubordinates)
{
    // The choice has to be made before RestoreSnapshot, which loads whatever ShownDocument() then
    // returns.
    FShowsSumBook = hasSubordinates && SumReportsDocument;
    RestoreSnapshot();
    Load(unitId);
}

void UnitBook::RestoreSnapshot()
{
    const QuietSheetChanges quiet(FSheet);
    const int page = FSheet.GetCurrentSheet();
    // Ownership ends before anything can fail, so a half-restored book cannot be saved.
    FOwner.reset();
    if (!ReportsDocument)
        throw Error("报表没有打开，请重新启动程序。");
    FSheet.LoadFromVariant(ShownDocument());
    FHoldsLists = false;
    // The two books may differ in length: page 7 becomes page 5 in a book whose last page is 5,
    // and 0 becomes 1.
    FSheet.SetCurrentSheet(std::min(std::max(page, 1), LastPage(FSheet)));
    // From here on this is the shape that RequireShape and Load compare with.
    FShape = Shape();
}

std::vector<QSize> UnitBook::Shape() const
{
    std::vector<QSize> sizes;
    for (int sheet = 0; sheet < FSheet.GetSheetCount(); ++sheet)
        sizes.emplace_back(FSheet.GetColCount(sheet), FSheet.GetRowCount(sheet));
    return sizes;
}

void UnitBook::RequireShape() const
{
    if (Shape() != FShape)
        throw Error("报表的行列已被增减，数字不在原来的位置上。请先关闭行列选择或撤销这些改动，或者刷新数据。");
}

void UnitBook::Generate(const std::function<void()>& run)
{
    // Taken before the run. If rows had already been inserted or removed, accepting the shape
    // afterwards would let figures be stored under the wrong rows.
    const bool intact = Shape() == FShape;
    SheetSnapshot before;
    FSheet.SaveToVariant(before);
    // Runs even when the run throws, so that lists written before the failure do not block saving.
    const auto acceptLists = qScopeGuard([&] {
        if (!intact)
            return;
        SheetSnapshot after;
        FSheet.SaveToVariant(after);
        // Once set, the flag survives further runs until RestoreSnapshot clears it.
        FHoldsLists = FHoldsLists || NotesDiffer(*before, *after);
        FShape = Shape();
    });
    run();
}

int UnitBook::PageCount() const
{
    // The snapshot still has the original sheets: with 6 of them there are 5 pages, however many
    // sheets the lists have added. Sheet 0 is not counted.
    return FHoldsLists && ShownDocument() ? static_cast<int>(ShownDocument()->Sheets.size()) - 1 : LastPage(FSheet);
}

void UnitBook::Load(int unitId)
{
    // Filling the sheet is no edit by the user, so the flag is cleared on every way out, including
    // an exception.
    const auto unmodified = qScopeGuard([this] { FSheet.SetModified(false); });
    if (Shape() != FShape)
        RestoreSnapshot();
    // The owner is dropped here and set again in the last line, so a load that fails midway leaves
    // IsLoaded() false.
    FOwner.reset();
    WaitScope wait("正在读取数据...", LastPage(FSheet), WhenSlow);
    const UnitYear owner{unitId, ReadStatYear()};
    const QString unitName =
        FConnection.Scalar("select objjc from " + FTables.Units() + " where objid=?", {unitId}).AsTrimmed();
    const TIniFile config = SetConfigIni(FSetName);
    const CellStatePainter painter = Painter();
    // Pages that the sort list omits must be loaded as well, since Save writes them too.
    const std::vector<int> pages = CompletePageOrder(config, FSheet);

    std::vector<StoredFigure> figures;
    for (const int page : pages) {
        wait.Step("正在读取" + FSheet.GetSheetLabel(page));
        ShowYear(FSheet, config, page);
        // The year has been shown by now even on a page without a table. The remaining steps
        // concern stored data and are skipped.
        if (!FConnection.TableExists(FTables.Page(page)))
            continue;
        FillHeaderMarkers(FSheet, page, unitName, owner.Year);
        LoadFieldNotes(FConnection, FTables, FSheet, page, owner);
        painter.PaintDataArea(page);
        const std::vector<StoredFigure> pageFigures = ReadPageFigures(FConnection, FTables, FSheet, page, owner);
        figures.insert(figures.end(), pageFigures.begin(), pageFigures.end());
    }
    ShowFigures(FSheet, figures);
    if (!pages.empty())
        FSheet.ShowGridLines(pages.back(), false);
    FSheet.Redraw();
    FOwner = owner;
}

void UnitBook::Forget()
{
    FOwner.reset();
    FSheet.SetModified(false);
}

const UnitYear& UnitBook::Owner() const
{
    if (!FOwner)
        throw Error("当前没有读出任何单位的数据。请选择单位或刷新后再试。");
    RequireShape();
    return *FOwner;
}

// Received data need not have every page. The set's own database must, and a missing table there is an error.
std::vector<int> UnitBook::StoredPages() const
{
    std::vector<int> pages;
    for (int page = 1; page <= PageCount(); ++page) {
        if (!FTables.Received || FConnection.TableExists(FTables.Page(page)))
            pages.push_back(page);
    }
    return pages;
}

std::vector<CellAddress> UnitBook::TextEntries() const
{
    RequireShape();
    std::vector<CellAddress> cells;
    // An unmodified sheet is not searched, so the list is then empty.
    if (FSheet.GetModified()) {
        for (const int page : StoredPages())
            std::ranges::copy(FindTextEntries(FSheet, page), std::back_inserter(cells));
    }
    return cells;
}

void UnitBook::Save()
{
    // The year comes from the load, not from the current setting: changing the statistics year in
    // between does not move the figures to another year.
    const UnitYear& owner = Owner();
    FSheet.Dispatch347();
    WaitScope wait("正在保存", LastPage(FSheet), WhenSlow);
    // Received data may come without a notes table. For the set's own database its presence is
    // taken for granted, and a missing one makes the save fail.
    const bool withNotes = !FTables.Received || FConnection.TableExists(FTables.Notes());
    Transaction transaction(FConnection);
    for (const int page : StoredPages()) {
        wait.Step("正在保存" + FSheet.GetSheetLabel(page));
        SavePageFigures(FConnection, FTables, FSheet, page, owner);
        if (withNotes)
            SaveFieldNotes(FConnection, FTables, FSheet, page, owner);
    }
    transaction.Commit();
    // Cleared only after the commit, so that a failed save still counts as unsaved work.
    FSheet.SetModified(false);
}

void UnitBook::CalculateAll()
{
    // Pages missing from the sort list are not calculated here, unlike in SumAndStore. The order
    // matters where a page's formulas use the results of another.
    Calculate(ListedPageOrder(SetConfigIni(FSetName), FSheet));
}

void UnitBook::Calculate(const std::vector<int>& pages)
{
    RequireShape();
    WaitScope wait("正在计算", static_cast<int>(pages.size()), WhenSlow);
    for (const int page : pages) {
        wait.Step("正在计算[" + FSheet.GetSheetLabel(page) + "]");
        CalculatePageFormulas(FSheet, page);
    }
}

void UnitBook::SumSubordinates()
{
    // A copy, not a reference: Load resets the owner while the parent is still needed, also in the
    // handler below.
    const UnitYear parent = Owner();
    // Summing loads the unit anew, which would drop what has been typed into its field cells.
    if (FSheet.GetModified())
        Save();
    try {
        SumAndStore(parent);
    } catch (...) {
        // The sheet may already show sums that were not committed, so the unit is read again. An
        // error in doing so is swallowed, to let the original one reach the caller.
        RunIgnoringErrors([&] { Load(parent.UnitId); });
        throw;
    }
}

// One transaction, for the database must never be left holding an average as the sum of averages.
void UnitBook::SumAndStore(const UnitYear& parent)
{
    WaitScope wait("正在汇总数据...", LastPage(FSheet), WhenSlow);
    Transaction transaction(FConnection);
    for (const int page : StoredPages()) {
        wait.Step("正在汇总" + FSheet.GetSheetLabel(page));
        // The column count comes from the page's geometry in the sheet, and SumChildUnits keeps
        // those columns that the table has.
        SumChildUnits(FConnection, FTables, page, ReadPageGeometry(FSheet, page).ColCount, parent);
    }
    // The order is fixed: the stored sums are loaded, the formulas replace what cannot be summed,
    // and Save writes the result back. Averages of 4 and 6 are first stored as 10, and a formula
    // for that cell then puts the proper value there. SumChildUnits and Save open their own
    // transactions inside this one.
    Load(parent.UnitId);
    Calculate(CompletePageOrder(SetConfigIni(FSetName), FSheet));
    Save();
    transaction.Commit();
}

void UnitBook::DeleteData(DeleteScope scope)
{
    const UnitYear& owner = Owner();
    const std::vector<int> pages =
        scope == DeleteScope::CurrentPage ? std::vector{FSheet.GetCurrentSheet()} : StoredPages();
    // Without a unit id, ZeroDataColumns affects the rows of all units, but still only those of
    // the loaded year.
    const std::optional<int> unitId = scope == DeleteScope::AllUnits ? std::nullopt : std::optional(owner.UnitId);
    Transaction transaction(FConnection);
    for (const int page : pages)
        ZeroDataColumns(FConnection, FTables.Page(page), unitId, owner.Year);
    transaction.Commit();
    // The cells are emptied after the commit, so a failed deletion leaves the figures on screen.
    for (const int page : pages)
        ClearPageFigures(FSheet, page);
    FSheet.Redraw();
}

} // namespace zorvik
