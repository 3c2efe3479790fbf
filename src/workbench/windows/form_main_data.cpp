/*
 * Carries the figures of the selected unit between the tree, the book and the database. A move in
 * the tree first settles unsaved entries and then shows the new unit's book; a save checks the
 * entries, writes the book and loads it again. The summing commands build on these steps, for one
 * unit or for a whole branch. Bound handlers run inside RunCommand, which refuses a second command
 * while one is running, so the methods here call one another directly and never go through the
 * bound actions.
 */
#include "workbench/windows/form_main.h"

#include "framework/wait_form.h"
#include "platform/error.h"
#include "platform/guard.h"
#include "platform/prompts.h"
#include "sheet/cell5_control.h"
#include "workbench/core/cell_refs.h"
#include "workbench/core/page_formulas.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/summing.h"
#include "workbench/windows/form_gather.h"
#include "workbench/windows/unit_tree_view.h"

#include <QScopeGuard>

#include <algorithm>

namespace zorvik {
namespace {

// In characters. ConfirmTextEntries quotes the first 40 of a 60-character entry and drops the
// rest.
constexpr int LongestQuotedEntry = 40;

} // namespace

void TFormMain::BindDataCommands()
{
    DBTreeViewUnit->OnChanging = [this] {
        // Stays false when RunCommand turns the handler away because another command is running,
        // and the tree is then told not to move.
        bool mayChange = false;
        RunCommand([&] { mayChange = DBTreeViewUnitChanging(); });
        return mayChange;
    };
    // A change of unit that arrives while a command runs is dropped, because RunCommand does not
    // nest. A command that moves in the tree has to load the book itself, as SelectUnit does.
    DBTreeViewUnit->OnChange = [this] { RunCommand([this] { QueryTreeAfterScroll(); }); };

    Bind({"ToolbarButton9720"}, [this] { ActDoRefresh(); });
    Bind({"N5", "ToolbarButton9718"}, [this] { NSave(Sender::User); });
    Bind({"N16", "N48", "ToolbarButton979"}, [this] { ActCalFun(Sender::User); });
    Bind({"N70", "ToolbarButton9717"}, [this] { ToolbarButton9717Click(); });
    Bind({"N6", "ToolbarButton9716"}, [this] { ActDoSum(); });
    Bind({"ToolbarButton9710"}, [this] { ToolbarButton9710Click(); });
    Bind({"N01"}, [this] { SetDataAreaZeroDisplay(Sheet(), ZeroDisplay::Hidden); });

    using enum UnitBook::DeleteScope;
    Bind({"N57"}, [this] { DeleteData("将要删除当前单位当前表中的所有数据，确定吗？", CurrentPage); });
    Bind({"N58"}, [this] { DeleteData("将要删除当前单位所有表中的所有数据，确定吗？", AllPages); });
    Bind({"N59"}, [this] { DeleteData("将要删除所有单位所有表中的所有数据，确定吗？", AllUnits); });
}

// Throws when no unit is selected, so callers use the result without a test. LoadSelectedUnit asks
// the tree directly instead, because for it a missing unit is an ordinary state.
const Unit& TFormMain::SelectedUnit() const
{
    const Unit* unit = DBTreeViewUnit->SelectedUnit();
    if (!unit)
        throw Error("当前报表中还没有单位，请先维护单位信息。");
    return *unit;
}

void TFormMain::RequeryTree()
{
    DBTreeViewUnit->SetUnits(UnitTree::Read(ADOConnection, Tables.Units()));
}

// Tells whether the current unit may be left. The answer "no" to the question lets the move go on
// without saving; after "yes" the result of NSave decides, so a save that the checks stop also
// keeps the tree where it is.
bool TFormMain::DBTreeViewUnitChanging()
{
    if (!Sheet().GetModified())
        return true;
    if (IsReviewWindow) {
        // The corrections are dropped, and the checks that they passed say nothing about the figures as received.
        CellCellChanged();
        return true;
    }
    return !AskYesNo("是否保存被修改过的数据？") || NSave(Sender::None);
}

bool TFormMain::SelectUnit(int objId)
{
    // The unit already shown is neither saved nor loaded again, so its unsaved entries stay on
    // screen.
    if (objId == SelectedUnit().ObjId)
        return true;
    // The question has to come before the move: NSave ends with ActDoRefresh, which loads
    // whichever unit is selected at that moment.
    if (!DBTreeViewUnitChanging() || !DBTreeViewUnit->LocateUnit(objId))
        return false;
    QueryTreeAfterScroll();
    return true;
}

// Showing and refreshing share these steps and differ only in `load`. The guard sets the state of
// the cell control on every way out, including the early return and an exception from `load`.
void TFormMain::LoadSelectedUnit(const std::function<void(const Unit&)>& load)
{
    // Nothing can be typed into a book that could not be saved.
    const auto lock = qScopeGuard([this] { Cell->setEnabled(FBook.IsLoaded()); });
    const Unit* unit = DBTreeViewUnit->SelectedUnit();
    if (!unit)
        return FBook.Forget();
    load(*unit);
    if (IsReviewWindow)
        ShowUncheckedStatus();
    else
        ShowSumStatus();
}

void TFormMain::QueryTreeAfterScroll()
{
    // Whether the unit has subordinates comes from the units held by the tree, so after a change
    // in the database RequeryTree has to run before this.
    LoadSelectedUnit(
        [this](const Unit& unit) { FBook.Show(unit.ObjId, !DBTreeViewUnit->Units().Children(unit.ObjId).empty()); });
}

void TFormMain::ActDoRefresh()
{
    LoadSelectedUnit([this](const Unit& unit) { FBook.Load(unit.ObjId); });
}

void TFormMain::ShowSumStatus()
{
    const Unit& unit = SelectedUnit();
    const std::vector<Unit> children = ReadSubordinates(ADOConnection, Tables, unit.ObjId);
    // The last two numbers are all subordinates and those with Visible set: with 5 subordinates of
    // which 3 are visible, the line shows 5 and 3.
    SetStatusLine(QString("[统计时间：%1] [汇总单位：%2] 共%3个下级单位，共汇总了%4个下级单位的数据。")
                      .arg(ReadStatYear(), unit.Objjc, QString::number(children.size()),
                           QString::number(std::ranges::count_if(children, &Unit::Visible))));
}

// A slip such as "12o" shows on screen, but the database would keep a 0 and no trace of it.
bool TFormMain::ConfirmTextEntries()
{
    const std::vector<CellAddress> cells = FBook.TextEntries();
    if (cells.empty())
        return true;
    // Only the first such cell is shown and quoted. With 3 of them the question also gives the
    // count; with one it leaves that part empty.
    const auto [col, row, page] = cells.front();
    Sheet().SetCurrentSheet(page);
    Sheet().MoveTo(col, row);
    // One arg call fills all four places, so a "%4" typed into the cell is quoted as it stands and
    // not taken for a place to fill.
    const QString question =
        QString("“%1”的格子%2中填写的“%3”不是数字%4，保存后将变为0。\r\n是否仍要保存？")
            .arg(Sheet().GetSheetLabel(page), ColumnLetters(col) + QString::number(row),
                 Sheet().GetCellText(col, row, page).simplified().left(LongestQuotedEntry),
                 cells.size() > 1 ? QString("（这样的格子共有%1个）").arg(cells.size()) : QString());
    if (Prompt().Message({question, "信息", MessageIcon::Warning, MessageButtons::YesNo, Answer::No}) == Answer::Yes)
        return true;
    Cell->setFocus();
    return false;
}

// False means that one of the two checks stopped the save before anything was written. `sender`
// decides only whether success is reported, so that commands which save on the way stay silent.
bool TFormMain::NSave(Sender sender)
{
    if (!ConfirmTextEntries() || !CheckAllowanceTotals())
        return false;
    FBook.Save();
    // A pass from earlier checks does not carry over to the figures just saved.
    ReviewChecksPassed = false;
    if (sender == Sender::User)
        ShowInformation("数据保存成功。");
    // Reading the book back replaces what was typed by what was stored, so an accepted "12o" gives
    // way to 0.
    ActDoRefresh();
    return true;
}

void TFormMain::DeleteData(const QString& question, UnitBook::DeleteScope scope)
{
    if (!AskYesNo(question))
        return;
    // Set after the question, so the hourglass covers only the deletion.
    const CursorScope hourglass;
    FBook.DeleteData(scope);
}

// Calculates the current page only; ToolbarButton9717Click does the whole book. Results change
// figures without any typing, so CellCellChanged is called here by hand.
void TFormMain::ActCalFun(Sender sender)
{
    FBook.RequireShape();
    CellCellChanged();
    CalculatePageFormulas(Sheet(), CurrentSheetIndex);
    if (sender == Sender::User)
        ShowInformation("计算完毕!", "提示");
}

void TFormMain::ToolbarButton9717Click()
{
    CellCellChanged();
    FBook.CalculateAll();
    ShowInformation("计算完毕!", "提示");
}

void TFormMain::ActDoSum()
{
    TFormGather gather(ADOConnection, Tables, this);
    if (gather.LoadChildren(SelectedUnit().ObjId) == 0)
        return ShowInformation("没有下属单位，无法汇总！");
    if (ShowModal(gather))
        FBook.SumSubordinates();
    // The figures are saved once before the calculation and once after it, so that the results are
    // stored too. If the first save is stopped, nothing is calculated.
    if (!NSave(Sender::User))
        return;
    ToolbarButton9717Click();
    NSave(Sender::User);
}

bool TFormMain::SumSubordinatesAllPages()
{
    IncludeAllUnitsInSums(ADOConnection, Tables);
    // A unit without subordinates has nothing to add up, so its own figures are saved instead. A
    // false from NSave ends the whole walk in ToolbarButton9710Click.
    if (DBTreeViewUnit->Units().Children(SelectedUnit().ObjId).empty())
        return NSave(Sender::None);
    CellCellChanged();
    FBook.SumSubordinates();
    return true;
}

void TFormMain::ToolbarButton9710Click()
{
    const int top = SelectedUnit().ObjId;
    const std::vector<int> order = SummingOrder(DBTreeViewUnit->Units(), top);
    try {
        // Lives inside the try block, so the wait window is gone before the closing message, and
        // also before the catch block moves back to `top`.
        WaitScope wait("正在汇总数据...", static_cast<int>(order.size()), WaitScope::Appear::WhenSlow);
        for (const int objId : order) {
            wait.Step("正在汇总数据...");
            // A refusal ends the command without the closing message and leaves the tree where the
            // walk stopped.
            if (!SelectUnit(objId) || !SumSubordinatesAllPages())
                return;
        }
        ActDoRefresh();
    } catch (const Error&) {
        // Or a second try would sum only the branch where the first stopped, and report success.
        RunIgnoringErrors([&] { SelectUnit(top); });
        // RunIgnoringErrors keeps a failed move back from replacing the error that ended the walk,
        // which is the one passed on here.
        throw;
    }
    ShowInformation("汇总数据完毕!", "提示");
}

} // namespace zorvik
