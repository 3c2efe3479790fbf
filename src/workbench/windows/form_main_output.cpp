// TFormMain: printing, exports, documents, reports and the help menu.
#include "workbench/windows/form_main.h"

#include "platform/paths.h"
#include "platform/prompts.h"
#include "reports/documents/word_document.h"
#include "reports/output/sibling_export.h"
#include "reports/output/sql_report.h"
#include "reports/output/sum_report.h"
#include "sheet/cell5_control.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"
#include "workbench/core/unit_book.h"
#include "workbench/windows/form_about.h"
#include "workbench/windows/form_fengmian.h"
#include "workbench/windows/unit_tree_view.h"

#include <QMenu>

namespace zorvik {
namespace {

// A file's name is shown as it is, "&" included.
QAction& AddFileItem(QMenu& menu, QString caption)
{
    // The menu owns the new action, so clearing the menu also deletes the action and the handler
    // bound to it.
    return *menu.addAction(caption.replace('&', "&&"));
}

} // namespace

void TFormMain::BindOutputCommands()
{
    // One handler serves the item in the main menus, its twin in the review window's menus and the
    // toolbar button.
    Bind({"N9", "N40", "ToolbarButton973"}, [this] { N9Click(); });
    Bind({"N10", "V1", "ToolbarButton974"}, [this] { N10Click(); });
    Bind({"N13", "N41"}, [this] { N13Click(); });
    Bind({"N14", "N37"}, [this] { N14Click(); });
    Bind({"ToolbarButton9711"}, [this] { ToolbarButton9711Click(); });
    Bind({"N65"}, [this] { N65Click(); });
    Bind({"N45"}, [this] { N45Click(); });
    Bind({"SumMenu"}, [this] { SumMenuClick(); });

    Bind({"NTranToStat"}, [this] { NTranToStatClick(); });
    Bind({"NTranToRC"}, [this] { NTranToRCClick(); });
    // The table has both export entries disabled. Whether they can be used is asked once, at
    // binding, and not each time the menu opens.
    Command("NTranToStat").setEnabled(IsSiblingExportShown());
    // The function is looked for only when the export is installed.
    Command("NTranToRC").setEnabled(IsSiblingExportInstalled() && ExportFunctionExists("ExportToWUZ2005"));

    Bind({"MenuItemZERAdovverHelp1"}, [] { ShellOpen(HelpContentsPath()); });
    Bind({"N66", "N46"}, [] { ShellOpen(UserGuidePath()); });
    Bind({"N52"}, [this] { N52Click(); });
    Bind({"MenuItemZERAdovAbout1"}, [this] {
        TFormAbout about(this);
        ShowModal(about);
    });
}

void TFormMain::BuildDocumentMenu()
{
    QMenu& menu = Menu("menuDoc");
    menu.clear();
    const QString folder = ReportSetFile(ReportFolder, "doc");
    // The full path is fixed in the handler now, not at the click. After ReportFolder changes, the
    // menu has to be built again, or its items would still open the templates of the former set.
    for (const QString& name : ListFiles(folder, "*.doc"))
        Bind(AddFileItem(menu, name), [this, path = JoinPath(folder, name)] { FillWordTemplate(path); });
}

void TFormMain::BuildSqlReportMenu()
{
    QMenu& menu = Menu("NReport");
    menu.clear();
    // The caption is the file name without its extension, while the handler keeps the full path.
    for (const QString& path : ListSqlReports())
        Bind(AddFileItem(menu, WithExtension(FileNameOf(path), {})), [this, path] { RunSqlReport(path); });
    // The menu starts out hidden in the table and is shown only while there is a report to choose;
    // a rebuild that finds none hides it again.
    menu.menuAction()->setVisible(!menu.isEmpty());
}

void TFormMain::N9Click()
{
    Sheet().Print(PrintMode::WithDialog, Sheet().GetCurrentSheet());
}

void TFormMain::N10Click()
{
    Sheet().PrintPreview();
}

void TFormMain::N13Click()
{
    // The question comes before any page is turned, so a refusal leaves the sheet as it was.
    if (!AskYesNo("将要打印所有报表，是否继续？"))
        return;
    // Turning the pages is no entry that the user should be asked to save.
    const KeepModified keep(Sheet());
    Sheet().PrintAllSheetsExcept(ParameterSheet);
}

void TFormMain::N14Click()
{
    Sheet().PageSetup();
}

void TFormMain::ToolbarButton9711Click()
{
    Sheet().ExportWithDialog(ExportKind::Excel);
}

void TFormMain::NTranToStatClick()
{
    CallExportFERUS(winId(), *Cell->Sheet);
}

void TFormMain::NTranToRCClick()
{
    CallExportWUZ(winId(), *Cell->Sheet);
}

void TFormMain::N65Click()
{
    // Entries that are in a copy of the book are not yet in the database.
    const KeepModified keep(Sheet());
    // A cancelled choice gives no value and saves nothing. After a save, `keep` sees to it that
    // DBTreeViewUnitChanging still asks about entries that only the copy holds.
    if (const std::optional<QString> fileName = Prompt().ChooseFileToSave({.Caption = "另存为"}))
        Sheet().SaveAs(*fileName, 0);
}

void TFormMain::N45Click()
{
    // Set before the window is shown, and left in place afterwards. This call may also be the one
    // that creates the window.
    CoverWindow().CoverFolder = ReportFolder;
    ShowCoverWindow("打印封面", ReportSetFile(ReportFolder, "Cover.cel"));
}

void TFormMain::N52Click()
{
    // The file name is read from the settings at each call, so a changed setting takes effect
    // without a restart.
    ShowCoverWindow("发送反馈意见", ProgramPath(SettingsIni().ReadString("其他", "反馈CELL文件名")));
}

/// The cover and the feedback form share the window, and its CoverFolder: the feedback gets the year where the cover
/// last shown has it.
TFormFengMian& TFormMain::CoverWindow()
{
    // Created at first use and then kept, so CoverFolder outlasts a single showing. The pointer is
    // a member and is destroyed before the QWidget base deletes its children, so the window is not
    // deleted twice although it has a parent.
    if (!FCoverWindow)
        FCoverWindow = std::make_unique<TFormFengMian>(this);
    return *FCoverWindow;
}

void TFormMain::ShowCoverWindow(const QString& caption, const QString& fileName)
{
    TFormFengMian& window = CoverWindow();
    window.setWindowTitle(caption);
    // The file is loaded before FormShow runs, so that FormShow meets the new sheet and not the
    // one from the last showing.
    window.LoadSheetFile(fileName);
    window.FormShow();
    ShowModal(window);
}

void TFormMain::FillWordTemplate(const QString& templatePath)
{
    CreateWordDocument(ADOConnection, templatePath);
}

void TFormMain::SumMenuClick()
{
    TfrmSumReportOut report(this, ADOConnection, ReportSetFolder(ReportFolder));
    // FormShow decides whether there is anything to show; when it returns false, the window never
    // opens.
    if (report.FormShow())
        ShowModal(report);
}

void TFormMain::RunSqlReport(const QString& sqlPath)
{
    // Without a selected unit the command does nothing, where SelectedUnit would throw. Unit and
    // year are read at the click, so the menu need not be rebuilt when the user moves in the tree.
    if (const Unit* unit = DBTreeViewUnit->SelectedUnit())
        ShowSqlReport(this, ADOConnection, sqlPath, StatYear, unit->ObjId);
}

} // namespace zorvik
