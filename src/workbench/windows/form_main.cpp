/*
 * Assembles the main window, locks the format of its sheet, and handles showing, folding the left
 * panel and closing. The constructor builds the widgets first, then connects to the report set,
 * and binds the commands last; FormShow follows it to open the books and load a unit. Events of
 * the sheet come back through callbacks to CellSheetChanged and CellCellChanged, which the
 * destructor detaches. A review window takes the same path but skips the year dialog and the
 * question about unsaved data.
 */
#include "workbench/windows/form_main.h"

#include "exchange/template_package.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/prompts.h"
#include "reports/window/error_window.h"
#include "sheet/cell5_control.h"
#include "sheet/frame/frame_cell5.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"
#include "workbench/windows/form_fengmian.h"
#include "workbench/windows/review_panel.h"
#include "workbench/windows/unit_system_form.h"
#include "workbench/windows/unit_tree_view.h"
#include "workbench/windows/year_dialog.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>

namespace zorvik {
namespace {

constexpr QSize RestoredSize(1200, 700);
constexpr int LeftPanelWidth = 185;
constexpr int CollapsedPanelWidth = 1;
constexpr int ReopenedPanelWidth = 200;
constexpr int ErrorWindowWidth = 260;

} // namespace

// Members are initialised in the order of their declaration: Tables reads IsReviewWindow, and
// FBook takes the sheet of Cell and the connection. Moving one of these declarations could hand
// over something that is not built yet.
TFormMain::TFormMain(Role role, const QString& setName)
    : IsReviewWindow(role == Role::Review), Tables{IsReviewWindow}, SkipYearDialog(IsReviewWindow),
      DBTreeViewUnit(new UnitTreeView(UnitTreeView::Marks::FoundPicture, this)), Cell(new TCell5Control(this)),
      TWCheckError(new ErrorWindow(this)), Panel1(new ReviewPanel(this)), FBook(*Cell->Sheet, ADOConnection, Tables)
{
    setObjectName("FormMain");
    resize(RestoredSize);
    setWindowState(Qt::WindowMaximized);
    BuildMenus();
    BuildToolbars();
    // Has to come before any status text is set, because it creates the label that SetStatusLine
    // writes to.
    BuildLayout();

    ConnectSet(setName.isEmpty() ? ReadRecentFolder() : setName);
    if (IsReviewWindow) {
        ShowUncheckedStatus();
    } else {
        OpenUnitDataConnectionString();
        RunGuarded(UndoInterruptedInstallation);
        SetStatusLine("统计时间：" + ReadStatYear());
    }
    BuildReportSetMenu();
    SetUpSheet();

    BindDataCommands();
    BindEditCommands();
    BindAnalysisCommands();
    BindCheckCommands();
    BindExchangeCommands();
    BindOutputCommands();
    BindUnitCommands();
    BindGenerateCommand();
    // Not bound as commands: the window refuses to close while a command runs.
    for (const char* name : {"N23", "TbnQuit", "N43"})
        OnClick(&Command(name), [this] { close(); });
}

// The child widgets outlive the members that their handlers use.
TFormMain::~TFormMain()
{
    // A late call would reach ResetErrorColours, for example, which paints through FBook, and that
    // is gone by the time the children are deleted.
    TWCheckError->OnVisibleChanged = nullptr;
    TWCheckError->OnLineChosen = nullptr;
    Cell->OnSheetChanged = nullptr;
    Cell->OnCellChanged = nullptr;
}

TSheetBase& TFormMain::Sheet() const
{
    return *Cell->Sheet;
}

void TFormMain::BuildLayout()
{
    FSplitter = new QSplitter;
    FSplitter->setChildrenCollapsible(false);
    FSplitter->addWidget(BuildLeftPanel());
    FSplitter->addWidget(Cell);
    // The folded panel is a single pixel, too little to aim at.
    FSplitter->handle(1)->installEventFilter(this);
    // Extra width goes to the sheet, while the left panel keeps its own.
    FSplitter->setStretchFactor(1, 1);
    // Gives 185 to the panel and 1200 - 185 = 1015 to the sheet. The splitter scales both to the
    // room it really gets.
    FSplitter->setSizes({LeftPanelWidth, RestoredSize.width() - LeftPanelWidth});

    setCentralWidget(new QWidget);
    auto* layout = new QVBoxLayout(centralWidget());
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(FSplitter, 1);
    layout->addWidget(Panel1);
    Panel1->hide();

    addDockWidget(Qt::RightDockWidgetArea, TWCheckError);
    resizeDocks({TWCheckError}, {ErrorWindowWidth}, Qt::Horizontal);
    TWCheckError->hide();

    // A label of its own: the bar's message would be wiped by every menu item that the mouse passes.
    FStatus = new QLabel;
    FStatus->setTextFormat(Qt::PlainText);
    // With its width ignored, a long text is cut off instead of forcing the window to grow.
    FStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FStatus->setIndent(4);
    statusBar()->addPermanentWidget(FStatus, 1);
}

QWidget* TFormMain::BuildLeftPanel()
{
    Label1 = new QLabel("×");
    Label1->setObjectName("Label1");
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setContentsMargins(6, 0, 6, 0);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->installEventFilter(this);
    DBTreeViewUnit->setObjectName("DBTreeViewUnit");

    auto* panel = new QWidget;
    panel->setObjectName("PanelLeft");
    // Without an explicit minimum the splitter would stop at the width that the layout asks for,
    // and the panel could not fold to one pixel.
    panel->setMinimumWidth(CollapsedPanelWidth);
    panel->installEventFilter(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(Label1, 0, Qt::AlignRight);
    layout->addWidget(DBTreeViewUnit);
    return panel;
}

void TFormMain::SetUpSheet()
{
    Cell->setObjectName("Cell");
    Cell->SetToolBarVisible(false);
    Cell->SetStatusBarVisible(false);
    Cell->SetAllowDBClickSideLabel(false);
    Cell->SetAllowDBClickTopLabel(false);
    // Someone who is asked to save after merely looking soon answers No without reading.
    Cell->NavigationModifies = false;
    TSheetBase& sheet = Sheet();
    sheet.SetAllowDragDrop(false);
    sheet.SetAllowPaste(false);
    sheet.SetAllowCopy(false);
    sheet.SetAllowExtend(false);
    sheet.SetAllowCut(false);
    sheet.SetAllowSizeColInGrid(false);
    sheet.SetAllowSizeRowInGrid(false);
    // Figures are stored by their position, so a shifted row or page would be saved as its neighbour.
    const auto refuse = [](bool& allow) {
        allow = false;
        ShowInformation("报表的格式是固定的，不能增减或移动行、列和表页。");
    };
    // One handler serves all of these events, as the position they pass makes no difference to the
    // answer.
    for (auto* before : {&sheet.OnInsertColBefore, &sheet.OnDeleteColBefore, &sheet.OnInsertRowBefore,
                         &sheet.OnDeleteRowBefore, &sheet.OnInsertSheetBefore, &sheet.OnDeleteSheetBefore})
        *before = [refuse](TCell5*, int, bool& allow) { refuse(allow); };
    Cell->OnMoveCellBefore = [refuse](TCell5*, int, int, int, bool, bool& allow) { refuse(allow); };
    Cell->Frame->ReshapeBefore = refuse;
    Cell->OnSheetChanged = [this](TCell5*, int oldSheet, int newSheet) { CellSheetChanged(oldSheet, newSheet); };
    Cell->OnCellChanged = [this](TCell5*, int, int, const QString&) { CellCellChanged(); };
}

void TFormMain::FormShow()
{
    if (!SkipYearDialog) {
        TFrmSelYear dialog;
        ShowModal(dialog);
    }
    // The year can still be empty here, for instance when the dialog was skipped; the stored one
    // then takes its place.
    if (StatYear.isEmpty())
        StatYear = ReadStatYear();
    // The books have to be open before the selected unit is loaded into them.
    FBook.OpenSet(ReportFolder);
    QueryTreeAfterScroll();
    BuildDocumentMenu();
    BuildSqlReportMenu();
    Cell->setFocus();
}

void TFormMain::SetLeftPanelWidth(int width)
{
    // The handle takes its share too: in a splitter 1000 wide with a handle of 5, a width of 200
    // leaves 795 for the sheet.
    FSplitter->setSizes({width, FSplitter->width() - FSplitter->handleWidth() - width});
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    // The filter serves Label1, the left panel and the splitter handle. Label1 folds the panel;
    // the other two reopen it when the mouse enters, but only from the folded width, so a panel of
    // 185 is left alone. No event is swallowed.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease)
        SetLeftPanelWidth(CollapsedPanelWidth);
    else if (watched != Label1 && event->type() == QEvent::Enter && FSplitter->sizes().first() <= CollapsedPanelWidth)
        SetLeftPanelWidth(ReopenedPanelWidth);
    return QMainWindow::eventFilter(watched, event);
}

QString TFormMain::StatusLine() const
{
    return FStatus->text();
}

// The text is more than display: ShowsCrossPageResults searches it to tell which kind of check
// filled the error list.
void TFormMain::SetStatusLine(const QString& text)
{
    FStatus->setText(text);
}

void TFormMain::CellSheetChanged(int oldSheet, int newSheet)
{
    // Held for the whole handler, because going back to the old page below is itself a change of
    // page.
    const QuietSheetChanges quiet(Sheet());
    // The parameter page can be entered only while this button is enabled; otherwise the user is
    // put back on the page they came from.
    if (newSheet == ParameterSheet && !Command("ToolbarButton972").isEnabled())
        return Sheet().SetCurrentSheet(oldSheet);
    // The selected line of a cross-page result may concern the new page as well, so the old page
    // is cleared and the line is marked again here.
    if (!TWCheckError->isHidden() && ShowsCrossPageResults()) {
        ResetErrorColours(oldSheet);
        MarkSelectedError();
    }
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // Stays false if the handler never runs, as when another command is busy, or if it throws; the
    // window then remains open.
    bool mayClose = false;
    RunCommand([&] { mayClose = FormClose(); });
    event->setAccepted(mayClose);
}

bool TFormMain::FormClose()
{
    if (IsReviewWindow)
        return true;
    const CursorScope hourglass;
    if (Sheet().GetModified()) {
        const Answer answer = AskYesNoCancel("数据被修改后还没有进行保存。\r\n是否在退出之前进行保存？");
        if (answer == Answer::Yes)
            NSave(Sender::None);
        if (answer != Answer::No)
            return false;
    }
    ADOConnection.Close();
    return true;
}

} // namespace zorvik
