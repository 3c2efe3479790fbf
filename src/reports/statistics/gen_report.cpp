#include "reports/statistics/gen_report.h"

#include "data/ado_connection.h"
#include "data/read_only_text.h"
#include "data/sql_tokens.h"
#include "platform/application.h"
#include "platform/busy.h"
#include "platform/comma_text.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/guard.h"
#include "platform/prompts.h"
#include "reports/query/directive.h"
#include "reports/query/query_out.h"
#include "reports/statistics/note_definitions.h"
#include "reports/statistics/progress_form.h"
#include "reports/statistics/report_cell_info.h"
#include "reports/statistics/row_view.h"
#include "reports/statistics/sql_templates.h"
#include "reports/statistics/statistic_note.h"
#include "sheet/cell5_control.h"
#include "workbench/core/parameter_sheet.h"

#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>

#include <algorithm>

namespace zorvik {
namespace {

/// The first row and the first column of a page hold its definitions.
constexpr int DefinitionLine = 1;
const QString HideZerosMarker = "/*不显示零*/";
const QString PlainFillMarker = "/*结果集填充*/";

bool IsQueryNote(const QString& note)
{
    // The workbench's own notes, such as "--FIELD=", are nothing but a comment.
    return !SqlTokens(note).isEmpty() && !note.startsWith("SumWay") && !note.startsWith(StatisticNoteMarker);
}

PageGeometry ReadCheckedGeometry(TSheetBase& sheet, int page)
{
    using namespace ParameterColumn;
    // A text that is no number would count as 0 and put the figures into the wrong cells.
    for (const int col : {BeginCol, BeginRow, ColCount, RowCount})
        StrToFloat(sheet.GetCellText(col, ParameterRow(page), ParameterSheet));
    return ReadPageGeometry(sheet, page);
}

/// Puts a page's current cell and scroll position back at the end of the scope.
auto KeepPosition(TSheetBase& sheet, int page)
{
    return qScopeGuard([&sheet, page, col = sheet.GetCurrentCol(), row = sheet.GetCurrentRow(),
                        left = sheet.GetLeftCol(), top = sheet.GetTopRow()] {
        sheet.SetCurrentSheet(page);
        sheet.MoveTo(col, row);
        sheet.SetLeftCol(left);
        sheet.SetTopRow(top);
    });
}

/// A page's number ties it to its parameter row and to its table of figures, so sheets inserted after `page` can't
/// stay there. They become pages without a data area at the end of the book.
void AdoptContinuationSheets(TSheetBase& sheet, int page, int lastPageBefore)
{
    const QString title = sheet.GetCellText(ParameterColumn::Title, ParameterRow(page), ParameterSheet);
    for (int added = lastPageBefore + 1; added <= LastPage(sheet); ++added) {
        sheet.Dispatch270(page + 1, LastPage(sheet));
        sheet.SetCurrentSheet(ParameterSheet);
        const int row = ParameterRow(added);
        sheet.InsertRows(row, 1, ParameterSheet, true);
        sheet.SetCellText(ParameterColumn::Title, row, ParameterSheet, title + "（续）", false, false);
        for (int col = ParameterColumn::BeginCol; col <= ParameterColumn::RowCount; ++col)
            sheet.SetCellNumber(col, row, ParameterSheet, 0, false);
        sheet.SetCellNumber(ParameterColumn::Parent, row, ParameterSheet, ParameterRow(page), false);
    }
}

} // namespace

struct TGenReport::PageRun {
    TSheetBase& Sheet;
    TADOConnection& Connection;
    bool IsSqlServer;
    int Page;
    StatParams Params;
    PageDefinition Definition;
    /// The page's cells before any were inserted. Each of the two passes takes as many steps of the bar.
    int Cols;
    int Rows;
};

TGenReport::TGenReport() = default;

TGenReport::~TGenReport()
{
    CloseProgress();
}

void TGenReport::Execute(const TCellPageParamRec& rec, const StatParams& params, bool quick)
{
    const CursorScope busy;
    TSheetBase& sheet = *rec.Sheet;
    const QuietSheetChanges quiet(sheet);
    const auto cleanUp = qScopeGuard([&] {
        DropTempView(*rec.Connection);
        CloseProgress();
    });
    ClearCellNotes();
    TReportCellInfo::ReplaceParamsInSheet(sheet, params);
    for (const QString& number : FromCommaText(rec.Pages)) {
        const int page = StrToInt(number);
        sheet.SetCurrentSheet(page);
        const auto position = KeepPosition(sheet, page);
        const auto installFormulas = [&] { TReportCellInfo::ApplyPageFormulas(sheet, page, FormulaMode::Install); };
        try {
            GeneratePage(rec, page, quick);
        } catch (...) {
            // The page gets its formulas all the same; the run ends with the page's own error.
            RunIgnoringErrors(installFormulas);
            throw;
        }
        installFormulas();
    }
}

void TGenReport::GeneratePage(const TCellPageParamRec& rec, int page, bool quick)
{
    TSheetBase& sheet = *rec.Sheet;
    const StatParams params = TReportCellInfo::ReadPageParams(sheet, page);
    const PageRun run{.Sheet = sheet,
                      .Connection = *rec.Connection,
                      .IsSqlServer = rec.IsSqlServer,
                      .Page = page,
                      .Params = params,
                      .Definition =
                          ParsePageDefinition(sheet.GetCellNote(page, DefinitionLine, DefinitionLine), params),
                      .Cols = sheet.GetColCount(page),
                      .Rows = sheet.GetRowCount(page)};
    const QString title = sheet.GetCellText(ParameterColumn::Title, ParameterRow(page), ParameterSheet);
    const int steps = 2 * run.Cols * run.Rows;
    ShowProgress(Format("正在处理[%s - %s]报表....", sheet.GetSheetLabel(page), title), steps);
    ComputeStatistics(run, quick);
    RunQueryOutCells(run);
    SetProgress(steps);
}

void TGenReport::ComputeStatistics(const PageRun& run, bool quick)
{
    const PageGeometry area = ReadCheckedGeometry(run.Sheet, run.Page);
    RowView view(run.Connection, run.IsSqlServer);
    for (int row = area.BeginRow + 1; row <= area.BeginRow + area.RowCount; ++row) {
        const QString condition = ParseRowCondition(run.Sheet.GetCellNote(run.Page, DefinitionLine, row), run.Params);
        if (!view.CreateRowView(condition, run.Definition.Condition, quick))
            continue;
        // The view has been made; what the column notes add to it may only read.
        const ReadOnlyScope readOnly(run.Connection);
        for (int col = area.BeginCol + 1; col <= area.BeginCol + area.ColCount; ++col) {
            const ColumnDefinition column = ParseColumnDefinition(run.Sheet.GetCellNote(run.Page, col, DefinitionLine),
                                                                  run.Params, run.Definition.DefaultAggregate);
            if (column.Aggregate.isEmpty())
                continue;
            const CellQuery query = view.BuildCellQuery(column);
            run.Sheet.SetCellNumber(col, row, run.Page, run.Connection.Scalar(query.CellSql).AsFloat(), false);
            AddCellNote(run.Page, col, row, query.Note);
            SetProgress(run.Cols * row + col);
        }
    }
}

void TGenReport::RunQueryOutCells(const PageRun& run)
{
    // A fill inserts rows, so the counts are read anew each time.
    for (int row = DefinitionLine + 1; row < run.Sheet.GetRowCount(run.Page); ++row) {
        for (int col = DefinitionLine + 1; col < run.Sheet.GetColCount(run.Page); ++col) {
            if (const QString note = run.Sheet.GetCellNote(run.Page, col, row).trimmed(); IsQueryNote(note))
                RunQueryOutCell(run, note, col, row);
        }
        SetProgress(run.Cols * (run.Rows + std::min(row, run.Rows)));
    }
}

void TGenReport::RunQueryOutCell(const PageRun& run, const QString& note, int& col, int& row)
{
    run.Sheet.SetCurrentSheet(run.Page);
    run.Sheet.MoveTo(col, row);
    const int lastPage = LastPage(run.Sheet);
    int rows = 1, cols = 1;
    try {
        const QString sql = ExpandQueryMarkers(note, run.Params, run.Definition.Condition);
        // Only on Oracle, as its driver names the server, is a note that is no query a command; anywhere else it is
        // a query like any other, run read-only.
        if (run.Connection.Kind() == ServerKind::Oracle && !BeginsAsQuery(sql, SqlDialect::Oracle)) {
            run.Connection.Execute(sql);
            return;
        }
        TQueryOutObj query(&run.Connection);
        query.Tag = note.contains(HideZerosMarker) ? HideZerosTag : 0;
        {
            const ReadOnlyScope readOnly(run.Connection);
            query.Open(sql);
        }
        if (query.RecordCount() > 1)
            RequireRoomForList(run, row);
        // Also after a fill that fails half way, whose field names must not be taken for queries.
        rows = std::clamp(query.RecordCount(), 1, query.RowsPerPage());
        cols = std::max(query.FieldCount(), 1);
        const bool fieldNameNotes = !note.contains(PlainFillMarker);
        ExecuteQueryOut(run.Sheet, col, row, query, fieldNameNotes, fieldNameNotes);
    } catch (const Error& error) {
        ReshowProgress();
        ShowWarning(Format("错误的SQL语句。\r\n列：%d，行： %d。错误信息如下：\r\n%s", col, row, MessageOf(error)),
                    "错误");
    }
    row += rows - 1;
    col += cols - 1;
    AdoptContinuationSheets(run.Sheet, run.Page, lastPage);
}

void TGenReport::RequireRoomForList(const PageRun& run, int row) const
{
    const PageGeometry area = ReadPageGeometry(run.Sheet, run.Page);
    if (row >= area.BeginRow + area.RowCount)
        return;
    const bool hasArea = area.ColCount > 0 && area.RowCount > 0;
    const bool statisticsBelow = std::ranges::any_of(
        FNotes, [&](const TCountCellNoteRec& note) { return note.Page == run.Page && note.Row > row; });
    if (FiguresAreStored || statisticsBelow ||
        (hasArea && (row <= area.BeginRow || !ReadPageFormulas(run.Sheet, run.Page).isEmpty()))) {
        throw Error("查询结果需要插入行，这会移动本表的数据区。请把查询放在数据区之下。");
    }
}

void TGenReport::AddCellNote(int page, int col, int row, const QString& note)
{
    if (!note.isEmpty())
        FNotes.push_back({page, col, row, note});
}

QString TGenReport::FindCellNote(int page, int col, int row) const
{
    const auto found = std::find_if(FNotes.rbegin(), FNotes.rend(), [&](const TCountCellNoteRec& note) {
        return note.Page == page && note.Col == col && note.Row == row;
    });
    return found == FNotes.rend() ? QString() : found->Note;
}

StatisticsProgressForm& TGenReport::GetProgressForm()
{
    if (!FProgress)
        FProgress = new StatisticsProgressForm(MainForm());
    return *FProgress;
}

void TGenReport::ShowProgress(const QString& text, int max)
{
    StatisticsProgressForm& form = GetProgressForm();
    form.lblInfo->setText(text);
    form.ProgressBarInfo->setRange(0, std::max(max, 1));
    form.ProgressBarInfo->setValue(0);
    form.ProgressBarInfo->setVisible(max > 0);
    form.show();
    ProcessMessages();
}

void TGenReport::SetProgress(int position)
{
    if (FProgress)
        FProgress->ProgressBarInfo->setValue(position);
    ProcessMessagesIfDue();
}

void TGenReport::ReshowProgress()
{
    if (FProgress)
        FProgress->show();
}

void TGenReport::CloseProgress()
{
    delete FProgress;
}

void GenerateStatistics(const TCellPageParamRec& rec, const StatParams& params, bool quick)
{
    TGenReport generator;
    generator.FiguresAreStored = true;
    generator.Execute(rec, params, quick);
}

} // namespace zorvik
