#include "workbench/windows/form_main.h"

#include "platform/busy.h"
#include "platform/error.h"
#include "platform/guard.h"
#include "platform/prompts.h"
#include "reports/window/error_window.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"
#include "workbench/windows/unit_tree_view.h"

#include <QActionGroup>
#include <QMenu>
#include <QScopeGuard>

namespace zorvik {

void TFormMain::BuildReportSetMenu()
{
    QMenu& menu = Menu("NStatDir");
    delete menu.findChild<QActionGroup*>();
    auto* group = new QActionGroup(&menu);
    for (const QString& name : ListReportSets()) {
        QAction* item = group->addAction(QString(name).replace('&', "&&"));
        item->setData(name);
        item->setCheckable(true);
        item->setEnabled(IsUsableReportSet(name));
        Bind(*item, [this, name] { NStatDirClick(name); });
    }
    menu.addActions(group->actions());
}

void TFormMain::TickSetItem(const QString& setName)
{
    for (QAction* item : Menu("NStatDir").actions())
        item->setChecked(item->data() == setName);
}

void TFormMain::ConnectSet(const QString& setName)
{
    // The template comes first: without the settings file, the missing name is not the trouble.
    ReadConnectionTemplate();
    if (setName.isEmpty())
        throw Error("设置文件 " + SettingsIniPath() + " 没有指定当前报表（[COMMON] Recent）。");
    const QString folder = ReportSetFolder(setName);
    ADOConnection.Open(IsReviewWindow ? FormatConnectionString(folder) : BuildConnectionString(folder));
    ReportFolder = setName;
    setWindowTitle(setName);
    if (!IsReviewWindow)
        EnsureNoteTable(ADOConnection);
    DBTreeViewUnit->SetUnits({});
    RequeryTree();
}

void TFormMain::OpenSet(const QString& setName)
{
    FBook.CloseSet();
    ConnectSet(setName);
    FBook.OpenSet(setName);
    BuildDocumentMenu();
    QueryTreeAfterScroll();
}

void TFormMain::NStatDirClick(const QString& setName)
{
    const auto tick = qScopeGuard([this] { TickSetItem(ReportFolder); });
    if (setName == ReportFolder)
        return;
    if (Sheet().GetModified() && AskYesNo("数据已经改变，要保存吗？") && !NSave(Sender::None))
        return;

    const CursorScope hourglass;
    const QString previous = ReportFolder;
    const Unit* selected = DBTreeViewUnit->SelectedUnit();
    const int previousUnit = selected ? selected->ObjId : RootUnitId;
    try {
        OpenSet(setName);
        WriteRecentFolder(setName);
    } catch (...) {
        RunIgnoringErrors([&] {
            OpenSet(previous);
            SelectUnit(previousUnit);
        });
        MaskJetHeader(ReportSetFile(setName, SetFile::Database));
        throw;
    }
    TWCheckError->SetLines({});
    MaskJetHeader(ReportSetFile(previous, SetFile::Database));
}

} // namespace zorvik
