/*
 * Moves data and report sets in and out of the program. Sending checks the unit's branch, saves
 * the book and writes an archive from the database. Receiving opens an archive in a work folder,
 * compares it with the current book, lets the user look through it in a second TFormMain and
 * merges it below the selected unit only after that window was accepted. Installing a template
 * package ends with a rebuild of the menu of report sets.
 */
#include "workbench/windows/form_main.h"

#include "exchange/receive_merge.h"
#include "exchange/received_file.h"
#include "exchange/report_up.h"
#include "exchange/template_package.h"
#include "exchange/work_folder.h"
#include "framework/wait_form.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/text_file.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"
#include "workbench/windows/change_unit_form.h"

#include <QFileInfo>
#include <QMenu>

namespace zorvik {
namespace {

/// The folders below `path`, nested. Only a folder directly below "报表" can be a set, so none can be chosen.
void BuildFolderMenu(const QString& path, QMenu& menu)
{
    for (const QString& name : ListFolders(path)) {
        const QString folder = JoinPath(path, name);
        // Qt takes a single "&" as the mark of a shortcut letter, so "A&B" is passed on as "A&&B"
        // to be shown as "A&B".
        const QString caption = QString(name).replace('&', "&&");
        // A link is listed but not entered, since one that leads to a folder above it would keep
        // the recursion going without end.
        if (ListFolders(folder).isEmpty() || QFileInfo(folder).isSymLink())
            menu.addAction(caption)->setEnabled(false);
        else
            BuildFolderMenu(folder, *menu.addMenu(caption));
    }
}

// An empty list counts as consent and asks nothing. The list is taken by value because it may be
// shortened below.
bool ConfirmMisfits(QStringList misfits)
{
    constexpr int MostLines = 10;
    if (misfits.isEmpty())
        return true;
    // With 14 misfits the first 10 are listed, followed by the dots; exactly 10 are listed in
    // full.
    if (misfits.size() > MostLines)
        misfits = misfits.first(MostLines) << "……";
    return Prompt().Message(
               {"上报文件与当前报表不一致，可能是另一套报表的数据：\r\n" + JoinLines(misfits) + "是否继续接收？",
                "信息", MessageIcon::Warning, MessageButtons::YesNo, Answer::No}) == Answer::Yes;
}

} // namespace

void TFormMain::BindExchangeCommands()
{
    Bind({"N21", "ToolbarButton971"}, [this] { ActExport(); });
    Bind({"N20", "ToolbarButton977"}, [this] { ActImport(); });
    Bind({"N64"}, [this] { N64Click(); });
}

void TFormMain::ActExport()
{
    if (!CheckUnitSubtree(Walk::ReportUp))
        return;
    const Unit unit = SelectedUnit();
    const QString folder = FolderExists(ProgramPath("上报")) ? ProgramPath("上报") : ProgramFolder();
    const auto fileName = Prompt().ChooseFileToSave({.Caption = "上报数据",
                                                     .Filter = "归档文件|*.exd",
                                                     .InitialPath = JoinPath(folder, ReportUpFileName(StatYear, unit)),
                                                     .DefaultExtension = "exd"});
    if (!fileName)
        return;
    if (IsWithinFolder(*fileName, TempFolderPath()))
        return ShowError("不能将上报数据保存在临时目录Temp下。请重新执行上报功能。", "信息");
    // WriteReportUp gets the connection and no sheet, so the entries have to be in the database
    // before it runs.
    if (!NSave(Sender::None))
        return;
    {
        const ReportUpContent content{{unit.ObjId, ReadStatYear()}, ReportsSubUnits(ReportFolder), FBook.PageCount()};
        // Takes one step for a page. The block around it closes the wait window before success is
        // reported.
        WaitScope wait("正在导出", content.PageCount);
        WriteReportUp(ADOConnection, content, *fileName,
                      [&](int page) { wait.Step("正在导出" + Sheet().GetSheetLabel(page)); });
    }
    ShowInformation("操作成功！");
}

void TFormMain::ActImport()
{
    // Read first, so that a missing unit ends the command before a file is asked for, and kept for
    // the merge that follows the review.
    const int targetParent = SelectedUnit().ObjId;
    // Declared before `file`, which is given this folder, so that it is destroyed after it.
    const WorkFolder work;
    const auto fileName = Prompt().ChooseFileToOpen({.Caption = "接收数据",
                                                     .Filter = "归档文件(*.exd)|*.exd|所有文件(*.*)|*.*",
                                                     .InitialPath = ProgramFolder(),
                                                     .DefaultExtension = "exd"});
    if (!fileName)
        return;
    const QString year = ReadStatYear();
    const ReceivedFile file(ADOConnection, *fileName, year, work);
    // The review window opens only when there are no misfits or the user accepts them. Up to this
    // point no received unit has been merged, so leaving here needs no undoing.
    if (!ConfirmMisfits(file.Misfits(Sheet(), FBook.PageCount())) || !ReviewReceivedData())
        return;

    // Handed to the merge, which calls it with the clash it met and gets back whether the form was
    // accepted.
    const auto askToRename = [this](const UnitClash& clash) {
        TChangeUnitForm form(ADOConnection, clash, this);
        return ShowModal(form);
    };
    const MergeOutcome outcome = MergeReceivedUnits(ADOConnection, {.ReceivedId = file.TopUnitId(),
                                                                    .TargetParent = targetParent,
                                                                    .Year = year,
                                                                    .SetName = ReportFolder,
                                                                    .Columns = ReadColumnCounts(file, Sheet()),
                                                                    .AskToRename = askToRename});
    // With any other outcome the tree and the book stay as they are, and no message is given here.
    if (outcome != MergeOutcome::Done)
        return;
    RequeryTree();
    // The unit may have gained its first subordinate, which changes its book; unsaved entries matter more.
    if (!Sheet().GetModified())
        QueryTreeAfterScroll();
}

bool TFormMain::ReviewReceivedData()
{
    // A second window of the same class, with its own book and state, that lives only for this
    // call.
    TFormMain review(Role::Review, ReportFolder);
    review.SetupReviewWindow();
    review.FormShow();
    ShowModal(review);
    // The flag that the review window holds when it closes decides; the result of ShowModal is not
    // used.
    return review.ReviewAccepted;
}

void TFormMain::N64Click()
{
    const auto fileName = Prompt().ChooseFileToOpen({.Caption = "接收报表",
                                                     .Filter = "下发报表文件(*.EXR)|*.EXR",
                                                     .InitialPath = ProgramFolder(),
                                                     .DefaultExtension = "EXR"});
    // A cancelled choice and a package that is not installed both end here, with the menu
    // unchanged.
    if (!fileName || !InstallTemplatePackage(*fileName, ReportFolder))
        return;
    RebuildFolderMenu();
    ShowInformation("操作成功！");
}

void TFormMain::RebuildFolderMenu()
{
    QMenu& menu = Menu("NStatDir");
    // Submenus made by an earlier call are children of this menu. They are deleted first, or each
    // rebuild would add another set of them.
    qDeleteAll(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    BuildReportSetMenu();
    TickSetItem(ReportFolder);
    // actions() returns a list of its own, so the submenus inserted below do not disturb the loop.
    for (QAction* item : menu.actions()) {
        const QString folder = ReportSetFolder(item->data().toString());
        // Only a disabled item whose folder has folders inside is replaced. A submenu with the
        // same caption goes in before it and the item itself is hidden, not deleted; an enabled
        // item stays as it is.
        if (item->isEnabled() || ListFolders(folder).isEmpty())
            continue;
        auto* submenu = new QMenu(item->text(), &menu);
        BuildFolderMenu(folder, *submenu);
        menu.insertMenu(item, submenu);
        item->setVisible(false);
    }
}

} // namespace zorvik
