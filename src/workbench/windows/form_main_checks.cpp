/*
 * Runs the checks on the figures and keeps the error list and cell colours in step with them. The
 * relation checks record their outcome in AllPagesCheckOk and CrossCheckOk and pass their lines to
 * ShowCheckResult; Button1Click and Button2Click wrap them to report on the status line and the
 * review panel. CheckUnitSubtree repeats both for a unit and all units below it. Choosing an error
 * line turns to its page and colours its cells, with the status text deciding how the line is
 * read.
 */
#include "workbench/windows/form_main.h"

#include "framework/wait_form.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/text_file.h"
#include "reports/window/error_window.h"
#include "sheet/cell5_control.h"
#include "workbench/core/allowance_check.h"
#include "workbench/core/error_marks.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/set_config.h"
#include "workbench/windows/review_panel.h"
#include "workbench/windows/unit_tree_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace zorvik {
namespace {

// Lacks the phrase that ShowsCrossPageResults looks for, so errors listed under this status are
// read as errors within one page.
const QString InPageStatus = "校核当前表内数字关系";

QString Outcome(bool ok)
{
    return ok ? "正确" : "错误";
}

} // namespace

void TFormMain::BindCheckCommands()
{
    Bind({"N2", "C1", "ToolbarButton9714"}, [this] { ActCheckCurPage(); });
    Bind({"N4"}, [this] { N4Click(); });
    Bind({"A1", "ToolbarButton975"}, [this] { Button1Click(); });
    Bind({"N3"}, [this] { actCheckEx(); });
    Bind({"R1", "ToolbarButton978"}, [this] { Button2Click(); });
    Bind({"N71", "ToolbarButton976"}, [this] { CheckUnitSubtree(Walk::Check); });

    Bind({"N30"}, [this] { QGuiApplication::clipboard()->setText(JoinLines(TWCheckError->Lines())); });
    Bind({"N34"}, [this] { N34Click(); });
    Bind({"N38"}, [this] { N38Click(); });
    Bind({"N39"}, [this] { ResetErrorColours(Sheet().GetCurrentSheet()); });
    TWCheckError->OnLineChosen = [this] { RunCommand([this] { OutlineErrorsClick(); }); };
    // Not run as a command: checks show and hide the list while a command is running, and
    // RunCommand would not start a second one.
    TWCheckError->OnVisibleChanged = [this] { ResetErrorColours(Sheet().GetCurrentSheet()); };
}

// --- The checks

bool TFormMain::CheckAllowanceTotals()
{
    const Unit* unit = DBTreeViewUnit->SelectedUnit();
    // Only a unit without subordinates is compared. One that has some passes at once, as does an
    // empty selection.
    if (!unit || !DBTreeViewUnit->Units().Children(unit->ObjId).empty())
        return true;
    FBook.RequireShape();
    Sheet().Dispatch347();
    std::optional<QString> mismatch;
    // An error thrown by the search counts as a failed check, not as a pass, but
    // OnAllowanceMismatch is called only for a mismatch that was really found.
    try {
        mismatch = FindAllowanceMismatch(Sheet(), ADOConnection, Tables, SetConfigIni(ReportFolder), unit->ObjId);
    } catch (const Error&) {
        ShowInformation("津补贴以及其它的配置不正确。");
        return false;
    }
    if (!mismatch)
        return true;
    ShowInformation(*mismatch);
    if (OnAllowanceMismatch)
        OnAllowanceMismatch();
    return false;
}

void TFormMain::ShowCheckResult(const CheckResult& result)
{
    TWCheckError->SetLines(result.Lines);
    // While CheckUnitSubtree walks, only the lines are replaced; the window stays hidden and no
    // page is repainted.
    if (FWalking)
        return;
    // Marks of the previous run would pass for errors of this one.
    for (int page = 1; page <= LastPage(Sheet()); ++page)
        ResetErrorColours(page);
    TWCheckError->show();
    TWCheckError->raise();
}

void TFormMain::ActCheckCurPage()
{
    SetStatusLine(InPageStatus);
    FBook.RequireShape();
    const CheckResult result = CheckPageRelations(Sheet(), Sheet().GetCurrentSheet());
    // A single page can lower the flag but never raise it. After a full pass, one bad page makes
    // it false; from false, one good page leaves it false, since the others were not checked.
    AllPagesCheckOk = AllPagesCheckOk && result.Ok;
    ShowCheckResult(result);
}

void TFormMain::N4Click()
{
    SetStatusLine(InPageStatus);
    // Cleared first, so that an exception in the steps below cannot leave an earlier pass
    // standing.
    AllPagesCheckOk = false;
    FBook.RequireShape();
    const CheckResult result = CheckAllPageRelations(Sheet());
    AllPagesCheckOk = result.Ok;
    ShowCheckResult(result);
}

bool TFormMain::Button1Click()
{
    // Until it has passed, the check counts as failed, however it ends.
    AllPagesCheckOk = false;
    // Runs on every way out, an exception included, so the status line, the panel and the import
    // button agree with the flag. It also replaces the status that N4Click sets.
    const auto report = qScopeGuard([this] {
        SetStatusLine("校核所有表内数字关系：" + Outcome(AllPagesCheckOk) + "       ");
        Panel1->LabelTableIn->setText(Outcome(AllPagesCheckOk));
        UpdateImportButton();
    });
    if (!CheckAllowanceTotals())
        return false;
    N4Click();
    return true;
}

void TFormMain::actCheckEx()
{
    const WaitScope wait("正在进行表间校核...", WaitScope::NoProgressBar, WaitScope::Appear::WhenSlow);
    CrossCheckOk = false;
    FBook.RequireShape();
    const CheckResult result = CheckCrossPageRelations(Sheet());
    CrossCheckOk = result.Ok;
    ShowCheckResult(result);
}

void TFormMain::Button2Click()
{
    const auto report = qScopeGuard([this] {
        // ShowsCrossPageResults depends on this wording; changing the phrase here means changing
        // it there.
        SetStatusLine(" 校核所有表间数字关系：" + Outcome(CrossCheckOk));
        Panel1->LabelTableOut->setText(Outcome(CrossCheckOk));
        UpdateImportButton();
    });
    actCheckEx();
}

bool TFormMain::CheckUnitSubtree(Walk walk)
{
    // Noted now, because the walk moves the selection from unit to unit.
    const int top = SelectedUnit().ObjId;
    WalkStep step = WalkStep::Stopped;
    {
        // The block ends before the message below, so the wait scope is gone and FWalking has its
        // old value when the message appears.
        TWCheckError->hide();
        const QScopedValueRollback walking(FWalking, true);
        WaitScope wait("正在校核数据...", static_cast<int>(DBTreeViewUnit->Units().Subtree(top).size()),
                       WaitScope::Appear::WhenSlow);
        step = CheckUnitAndBelow(top, walk, wait);
    }
    if (step == WalkStep::Failed) {
        const Unit& unit = SelectedUnit();
        ShowError('[' + unit.Caption() + (unit.ObjId == top ? "]" : "] ") + "表校验不正确，不能上报。", "信息");
    }
    return step == WalkStep::Passed;
}

// Visits subordinates before their superior. If A has B and C, and B has D, the order is D, B, C,
// A. The first step that is not Passed is handed up through all levels and ends the walk.
TFormMain::WalkStep TFormMain::CheckUnitAndBelow(int objId, Walk walk, WaitScope& wait)
{
    const std::vector<int> children = DBTreeViewUnit->Units().Children(objId);
    for (const int child : children) {
        if (const WalkStep step = CheckUnitAndBelow(child, walk, wait); step != WalkStep::Passed)
            return step;
    }
    wait.Step("正在校核" + DBTreeViewUnit->Units().Find(objId)->Objjc);
    // A save refused on the unit about to be checked keeps its figures in the sheet, so the check goes on and
    // reports them. The report-up needs the save, and leaving an unsaved unit would drop its figures.
    if (!NSave(Sender::None) && (walk == Walk::ReportUp || objId != SelectedUnit().ObjId))
        return WalkStep::Stopped;
    if (!SelectUnit(objId))
        return WalkStep::Stopped;
    // In a plain check the walk goes on after a failed allowance check: the cross-page check still
    // runs, and the cleared AllPagesCheckOk makes the result Failed.
    if (!Button1Click() && walk == Walk::ReportUp)
        return WalkStep::Stopped;
    Button2Click();
    // Both flags were set for this unit by the two calls above, so nothing carries over from the
    // unit before.
    return AllPagesCheckOk && CrossCheckOk ? WalkStep::Passed : WalkStep::Failed;
}

// --- The error list

bool TFormMain::ShowsCrossPageResults() const
{
    return StatusLine().contains("表间数字关系");
}

void TFormMain::ShowPageOfError(const QString& heading)
{
    const QuietSheetChanges quiet(Sheet());
    // A heading that yields no page leaves the current one showing.
    if (const std::optional<int> page = PageOfErrorHeading(Sheet(), heading))
        Sheet().SetCurrentSheet(*page);
}

void TFormMain::ResetErrorColours(int page)
{
    // Colours are not figures: repainting must not lead to a question about saving.
    const KeepModified noEdit(Sheet());
    FBook.Painter().PaintDataArea(page);
}

void TFormMain::MarkSelectedError()
{
    TSheetBase& sheet = Sheet();
    // Comes before the test for a selected line, so that old marks vanish even when nothing is
    // selected.
    ResetErrorColours(sheet.GetCurrentSheet());
    if (TWCheckError->SelectedLine() < 0)
        return;
    const QString line = TWCheckError->LineAt(TWCheckError->SelectedLine()).Text;
    const ErrorScope scope = ShowsCrossPageResults() ? ErrorScope::CrossPage : ErrorScope::InPage;
    const CellStatePainter painter = FBook.Painter();
    for (const CellRef cell : CellsOfErrorLine(sheet, line, scope)) {
        painter.PaintCellState(cell.Col, cell.Row, true);
        // With several cells in a line, the cursor ends on the last one.
        sheet.MoveTo(cell.Col, cell.Row);
    }
}

void TFormMain::OutlineErrorsClick()
{
    const KeepModified noEdit(Sheet());
    // The page has to be turned first, because MarkSelectedError clears the page that is current.
    ShowPageOfError(TWCheckError->LineAt(TWCheckError->SelectedLine()).Heading);
    MarkSelectedError();
}

void TFormMain::N34Click()
{
    const QString path = ProgramPath("ErrorList.txt");
    try {
        WriteTextFile(path, JoinLines(TWCheckError->Lines()));
    } catch (const Error&) {
        // Returns before the file is opened, so a list left from an earlier run is not shown as
        // the present one.
        return ShowInformation("处理错误列表文件时发生错误。");
    }
    ShellOpen(path);
}

void TFormMain::N38Click()
{
    const KeepModified noEdit(Sheet());
    const CellStatePainter painter = FBook.Painter();
    // Marks add up over all lines, as nothing is reset in between. Each line's page is shown
    // before its cells are looked up, and the page of the last heading that was found stays in
    // view.
    for (int index = 0; index < TWCheckError->Lines().size(); ++index) {
        const ErrorWindow::Line line = TWCheckError->LineAt(index);
        ShowPageOfError(line.Heading);
        for (const CellRef cell : CellsOfErrorLine(Sheet(), line.Text, ErrorScope::InPage))
            painter.PaintCellState(cell.Col, cell.Row, true);
    }
}

} // namespace zorvik
