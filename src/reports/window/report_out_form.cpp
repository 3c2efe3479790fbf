/*
 * Generates a statistics report on a copy of the caller's book and lets the user check, print,
 * chart and trace it. ShowStatisticsReport drives the window: the constructor builds the toolbars,
 * FormShow loads the copy, cuts it down to the chosen pages, runs the generator and calculates,
 * and then the window is shown modally. Toolbar buttons reach their commands through
 * ToolbarButtonClick. FSource stays the caller's book, which only SaveNumbersToSource changes,
 * while FRec.Sheet points to the copy.
 */
#include "reports/window/report_out_form.h"

#include "data/ado_connection.h"
#include "framework/login/login_dlg.h"
#include "framework/login_settings.h"
#include "platform/application.h"
#include "platform/busy.h"
#include "platform/comma_text.h"
#include "platform/format.h"
#include "platform/guard.h"
#include "platform/icons.h"
#include "platform/named_widget.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "reports/chart/chart_form.h"
#include "reports/chart/chart_settings.h"
#include "reports/output/sibling_export.h"
#include "reports/statistics/report_cell_info.h"
#include "reports/statistics/row_view.h"
#include "reports/statistics/statistic_note.h"
#include "reports/window/data_preview.h"
#include "reports/window/error_window.h"
#include "reports/window/info_form.h"
#include "reports/window/page_panel.h"
#include "reports/window/report_copy.h"
#include "reports/window/sheet_checks.h"
#include "sheet/cell5_control.h"
#include "sheet/frame/frame_cell5.h"
#include "workbench/core/debug_mode.h"
#include "workbench/core/page_tree.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"

#include <QAction>
#include <QScopeGuard>
#include <QToolBar>
#include <QTreeWidget>

namespace zorvik {
namespace {

constexpr int AllPagesPasses = 2;
constexpr int CurrentPagePasses = 3;

QIcon Picture(const char* name, QRgb tint = DataTint)
{
    return Tinted(Icon(name), tint);
}

QString ReportTemplatePath()
{
    return ReportSetFile(ReadRecentFolder(), SetFile::Reports);
}

/// A page's number ties it to its parameter row, its statistic notes and its source page.
void RefuseToRenumberPages(TCell5*, int, bool& allow)
{
    allow = false;
    ShowInformation("统计报表中不能插入或删除表页。");
}

} // namespace

TfrmReportOut::TfrmReportOut(const TCellPageParamRec& rec, StatParams params, QWidget* parent)
    : QMainWindow(parent), Cell5Control1(NewNamed<TCell5Control>("Cell5Control1", this)),
      Pages(new PagePanel(Cell5Control1)), Errors(new ErrorWindow(this)), FSource(*rec.Sheet), FRec(rec),
      FParams(std::move(params))
{
    // FSource was bound to the caller's book in the initialiser list, so the record can now point
    // to the window's own sheet. Otherwise FGenerator.Execute would be handed the caller's book.
    FRec.Sheet = &Sheet();
    setWindowTitle(Format("%s － %s.%s.%s", QCoreApplication::applicationName(), GetLoginValue(LoginKey::ServerName),
                          GetLoginValue(LoginKey::DatabaseName), GetLoginValue(LoginKey::UserName)));
    // Qt would offer to hide the toolbars, and nothing brings them back.
    setContextMenuPolicy(Qt::NoContextMenu);
    setCentralWidget(Pages);
    addDockWidget(Qt::RightDockWidgetArea, Errors);
    Errors->hide();
    Cell5Control1->SetToolBarVisible(true);
    Cell5Control1->SetStatusBarVisible(true);
    BuildDataToolbar();
    BuildPrintToolbar();
    BuildDebugToolbar();

    Cell5Control1->OnSheetChanged = [this](TCell5*, int, int) { ShowCurrentPage(); };
    const auto showChosenPage = Guarded([this] {
        if (const QTreeWidgetItem* node = Pages->lstPagesName->currentItem())
            Sheet().SetCurrentSheet(PageOfNode(*node));
    });
    // Both signals come from the user's mouse or keys, not from a selection made in code, so the
    // node that ShowCurrentPage selects does not lead back here.
    connect(Pages->lstPagesName, &QTreeWidget::itemClicked, this, showChosenPage);
    connect(Pages->lstPagesName, &QTreeWidget::itemActivated, this, showChosenPage);
}

TfrmReportOut::~TfrmReportOut()
{
    // The base class deletes the child widgets after FGenerator and FRec are gone. This handler
    // and the debug listener reach into the window and its toolbar, so they are removed while both
    // are still whole.
    Cell5Control1->OnSheetChanged = nullptr;
    UnregisterDebugListener(this);
    DropTempView(*FRec.Connection);
}

TCellSheet& TfrmReportOut::Sheet() const
{
    return *Cell5Control1->Sheet;
}

// --- Toolbars

QToolBar* TfrmReportOut::AddToolbar(const char* name, const QString& title)
{
    QToolBar* toolbar = addToolBar(title);
    toolbar->setObjectName(name);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize({ToolbarIconPixels, ToolbarIconPixels});
    return toolbar;
}

QAction* TfrmReportOut::AddButton(QToolBar* toolbar, const char* name, const QString& caption, const QIcon& icon,
                                  std::function<void()> handler)
{
    QAction* button = toolbar->addAction(icon, caption);
    button->setObjectName(name);
    OnClick(button, [this, button, handler = std::move(handler)] { ToolbarButtonClick(*button, handler); });
    return button;
}

QAction* TfrmReportOut::AddButton(QToolBar* toolbar, const char* name, const QString& caption, const QIcon& icon,
                                  ToolbarCommand tag)
{
    return AddButton(toolbar, name, caption, icon, [this, tag] { RunToolbarCommand(tag); });
}

void TfrmReportOut::BuildDataToolbar()
{
    QToolBar* bar = AddToolbar("ToolbarData", "数据");
    AddButton(bar, "ToolbarButton972", "表间校核", Picture("link", CheckTint),
              [this] { CheckSheetCrossTable(Sheet(), *Errors); });
    AddButton(bar, "ToolbarButton971", "校核所有页", Picture("view-task", CheckTint),
              [this] { CheckSheetAllPages(Sheet(), *Errors); });
    AddButton(bar, "btnCheck", "校核当前页", Picture("dialog-ok-apply", CheckTint), ToolbarCommand::Check);
    AddButton(bar, "btnFuntion", "重算公式", Picture("formula", CalculationTint), ToolbarCommand::Recalculate);
    AddButton(bar, "btnRefresh", "刷新数据区域", Picture("view-refresh"), ToolbarCommand::Refresh);
    QAction* lookup = AddButton(bar, "tbtnCellProperty", "数据反查", Picture("edit-find"),
                                [this] { ReverseLookup(LookupMode::DataPreview); });
    // ToolbarButtonClick enables its button again at the end, but a disabled action cannot be
    // triggered, so this one stays off as long as the window lives.
    lookup->setEnabled(TReportCellInfo::PreviewDllExists());
}

void TfrmReportOut::BuildPrintToolbar()
{
    QToolBar* bar = AddToolbar("ToolbarPrint", "打印");
    AddButton(bar, "btnPrintAll", "打印所有页", Picture("document-print"), ToolbarCommand::PrintAll);
    QAction* save = AddButton(bar, "btnSaveDigil", "保存数字", Picture("document-save"), ToolbarCommand::SaveNumbers);
    save->setToolTip("将统计完成的数字保存到编辑状态");
    save->setVisible(GetLoginIniFile().ReadBool("SUM", "显示保存数字功能", true));
    AddButton(bar, "btnReturn", "返回编辑", Picture("go-previous", QuitTint), ToolbarCommand::Return)
        ->setToolTip("返回编辑状态");

    const bool exportShown = IsSiblingExportShown();
    bar->addSeparator()->setVisible(exportShown);
    QAction* transfer = AddButton(bar, "btnTranToStat", "数据转换", Picture("document-export"),
                                  [this] { CallExportFERUS(winId(), Sheet()); });
    transfer->setVisible(exportShown);
    TB_GetChart = AddButton(bar, "TB_GetChart", "生成图表", Picture("office-chart-bar"), [this] { ShowChart(); });
    // Stays hidden until ShowCurrentPage decides for the page on show.
    TB_GetChart->setVisible(false);
}

void TfrmReportOut::BuildDebugToolbar()
{
    QToolBar* bar = AddToolbar("ToolbarDebug", "调试工具栏");
    for (QAction* button :
         {AddButton(bar, "ToolbarButton977", "浏览SQL", Picture("code-context"),
                    [this] { ReverseLookup(LookupMode::SqlText); }),
          AddButton(bar, "btnPrint", "打印", Picture("document-print"), ToolbarCommand::Print),
          AddButton(bar, "btnPreView", "打印预览", Picture("document-print-preview"), ToolbarCommand::Preview)}) {
        button->setVisible(false);
    }
    RegisterDebugListener(this, [bar](bool on) { bar->setVisible(on); });
    OnClick(addAction({}, Qt::CTRL | Qt::ALT | Qt::Key_E), [] { SetDebugMode(!GetDebugMode()); });
}

void TfrmReportOut::ToolbarButtonClick(QAction& button, const std::function<void()>& handler)
{
    // While the handler runs, perhaps with a dialog open, the button cannot be triggered again.
    // The guard enables it on return and on an exception. For the Return command that comes after
    // close(), when the button still exists because the form is a local of ShowStatisticsReport.
    button.setEnabled(false);
    const auto enable = qScopeGuard([&button] { button.setEnabled(true); });
    const CursorScope busy;
    // Every command finds its cells by position, and the check boxes for picking lines shift them.
    Sheet().Dispatch347();
    Cell5Control1->Frame->TBItem38Click();
    handler();
}

void TfrmReportOut::RunToolbarCommand(ToolbarCommand tag)
{
    switch (tag) {
    case ToolbarCommand::Check:
        return CheckSheetPage(Sheet(), *Errors, true);
    case ToolbarCommand::Recalculate:
        return RecalculateCurrentPage();
    case ToolbarCommand::Refresh:
        return ColourDataArea(Sheet());
    case ToolbarCommand::Print:
        return Sheet().Print(PrintMode::WithDialog, 1);
    case ToolbarCommand::PrintAll:
        if (AskYesNo("当前将打印所有表页，确定直接打印吗？"))
            Sheet().PrintAllSheets();
        return;
    case ToolbarCommand::Preview:
        return Sheet().PrintPreview();
    case ToolbarCommand::SaveNumbers:
        return SaveNumbersToSource();
    case ToolbarCommand::Return:
        close();
        return;
    }
}

// --- Generating and calculating

void TfrmReportOut::FormShow()
{
    // The flag is cleared before generating, so a run that throws is not repeated at the next
    // showing. A repeat would go wrong, since GenerateIntoWindow overwrites FRec.Pages: "3,5" has
    // become "1,2" by then, and a second run would take pages 1 and 2 of the source.
    if (std::exchange(FFirstShow, false))
        GenerateIntoWindow();
    RecalculateCurrentPage();
}

void TfrmReportOut::GenerateIntoWindow()
{
    FGenerator.ShowProgress("正在准备统计报表，请稍等....", 0);
    // Runs on an exception too, so a failed run still closes the progress display and shows the
    // pages as far as they got.
    const auto finish = qScopeGuard([this] {
        FGenerator.CloseProgress();
        ShowPages();
    });
    SheetSnapshot book;
    FSource.SaveToVariant(book);
    Sheet().LoadFromVariant(book);
    // A page may take its parameters from the row of one that is about to go.
    TReportCellInfo::ReplaceParamsInSheet(Sheet(), FParams);

    // The chosen numbers count in the source book, but the generator works on the cut copy, where
    // the pages run from 1 to n. For "3,5" CloneSelectedPages gets 3 and 5, and FRec.Pages becomes
    // "1,2". It sorts its own list, so "5,3" gives the same result: page 3 becomes 1 and page 5
    // becomes 2.
    QList<int> chosen;
    QStringList renumbered;
    for (const QString& page : FromCommaText(FRec.Pages)) {
        chosen.append(StrToInt(page));
        renumbered.append(QString::number(chosen.size()));
    }
    CloneSelectedPages(Sheet(), chosen);
    FRec.Pages = ToCommaText(renumbered);
    FGenerator.Execute(FRec, FParams, GetLoginIniFile().ReadString("Reports", "Faster").toUpper() == "TRUE");
    RecalculateAllPages();
}

void TfrmReportOut::RecalculateAllPages()
{
    if (LastPage(Sheet()) < 1)
        return;
    FGenerator.ShowProgress("正在计算统计报表公式，请稍等....", Sheet().GetSheetCount());
    Sheet().CalculateFormulas(AllPagesPasses);
    for (int page = 1; page <= LastPage(Sheet()); ++page) {
        Sheet().RecalcSheet(page);
        FGenerator.SetProgress(page);
    }
    // Comes after the calculation because it replaces formulas on the parameter sheet by their
    // values; done earlier, it would freeze values that are not yet computed.
    CleanParameterSheet(Sheet());
}

void TfrmReportOut::ShowPages()
{
    FillSheetTree(Sheet(), *Pages->lstPagesName, false);
    if (LastPage(Sheet()) >= 1)
        Sheet().SetCurrentSheet(1);
    ShowCurrentPage();
    Cell5Control1->Frame->SetTemplateMenuVisible(true);
    // Set only now, after CloneSelectedPages has deleted the pages that were not chosen.
    Cell5Control1->OnInsertSheetBefore = Cell5Control1->OnDeleteSheetBefore = RefuseToRenumberPages;
}

void TfrmReportOut::ShowCurrentPage()
{
    SelectSheetNode(*Pages->lstPagesName, Sheet().GetCurrentSheet(), false);
    TB_GetChart->setVisible(ChartEnabledForPage());
}

void TfrmReportOut::RecalculateCurrentPage()
{
    // Sets manual calculation on every way out, even after an exception, so that no automatic
    // calculation follows and wipes out the marks set below.
    const auto manual = qScopeGuard([this] { Sheet().SetManualCalc(true); });
    TReportCellInfo::ApplyPageFormulas(Sheet(), CurrentSheetIndex, FormulaMode::Install);
    Sheet().CalculateFormulas(CurrentPagePasses);
    // Last, because any later calculation would wipe out the marks of the cells that failed.
    TReportCellInfo::ApplyPageFormulas(Sheet(), CurrentSheetIndex, FormulaMode::Recalculate);
    if (FRec.ClearZeros)
        SetDataAreaZeroDisplay(Sheet(), ZeroDisplay::Hidden);
}

// --- Commands

void TfrmReportOut::SaveNumbersToSource()
{
    // Matching pages are written even when others are passed over, so the warning means a partial
    // save. Pages without a source page are skipped and not named.
    if (const QStringList passedOver = CopyPagesToSource(Sheet(), FSource); !passedOver.isEmpty())
        ShowWarning("以下表页的行列与原表不同，其数字没有保存：\r\n" + passedOver.join("、"));
}

void TfrmReportOut::ReverseLookup(LookupMode mode)
{
    const CellAddress cell{Sheet().GetCurrentCol(), Sheet().GetCurrentRow(), Sheet().GetCurrentSheet()};
    const std::optional<StatisticNote> note =
        ParseStatisticNote(FGenerator.FindCellNote(cell.Sheet, cell.Col, cell.Row));
    const std::optional<int> sourcePage = SourcePageOf(Sheet(), cell.Sheet);
    // Notes are found by position, so a cell that has moved since the copy was made could be given
    // the note of another; StandsAsInSource compares definitions and page label to rule that out.
    // The order of the tests matters, as sourcePage may be dereferenced only once it is known to
    // hold a value. On the parameter sheet it is empty, which leads to the same message.
    if (!note || !sourcePage || !StandsAsInSource(Sheet(), cell, FSource, *sourcePage))
        return ShowInformation("当前没有统计数据！");

    TADOConnection& connection = *FRec.Connection;
    // Set up before the first statement, so the view is dropped even if the second one fails. In
    // the text mode it lasts until the modal dialog has closed.
    const auto dropView = qScopeGuard([&connection] { DropTempView(connection); });
    for (const QString& statement : {note->PrepareStatement, note->ViewScript}) {
        if (!statement.trimmed().isEmpty())
            connection.Execute(statement);
    }
    if (note->DetailSql.trimmed().isEmpty())
        return;
    // Both modes have run the statements above by now. Changes the user makes to the text in the
    // dialog are lost, as its answer is not used.
    if (mode == LookupMode::DataPreview)
        CallDataPreview(winId(), connection, note->DetailSql, note->Tables);
    else
        ShowTextDialog(note->DetailSql, this);
}

bool TfrmReportOut::ChartEnabledForPage() const
{
    // The chart is looked up by the page's label, so the new page numbers in the copy do not
    // matter.
    return AreChartsOn() && HasChart(FolderOf(ReportTemplatePath()), Sheet().GetSheetLabel(Sheet().GetCurrentSheet()));
}

void TfrmReportOut::ShowChart()
{
    // Read from the current page instead of FParams, which holds what the whole run was given.
    const StatParams params = TReportCellInfo::ReadPageParams(Sheet(), Sheet().GetCurrentSheet());
    ShowStatisticsChart(Sheet(), params, ReportTemplatePath(), *this);
}

void ShowStatisticsReport(const TCellPageParamRec& rec, const StatParams& params)
{
    const CursorScope busy;
    // As a local, the form is destroyed and its temporary view dropped when this function returns.
    // A quit queued below is handled only after that, once control is back in the event loop.
    TfrmReportOut form(rec, params, MainForm());
    RunGuarded([&] { form.FormShow(); });
    TReportCellInfo::ResetReportWindow(form, true);
    ShowModal(form);
    // Queued, so that the main window has finished its command and can still ask about unsaved figures.
    if (EndsWithReportWindow(QCoreApplication::arguments()))
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool EndsWithReportWindow(const QStringList& arguments)
{
    constexpr int SwitchPosition = 4;
    // For the list program, a, b, c, 1 the entry at index 4 is "1" and the answer is true. For a
    // shorter list value() gives an empty string instead of failing, so the answer is false.
    return arguments.value(SwitchPosition) == "1";
}

} // namespace zorvik
