// The main window: the unit tree, the report book of the selected unit, and the commands on them. A second instance
// reviews received data. Each group of members below lives in the source file that its heading names.
#pragma once

#include "data/ado_connection.h"
#include "framework/login/login_dlg.h"
#include "reports/statistics/statistics_run.h"
#include "workbench/core/relations.h"
#include "workbench/core/unit_book.h"
#include "workbench/core/unit_tree.h"

#include <QMainWindow>

#include <functional>
#include <initializer_list>
#include <memory>

class QLabel;
class QSplitter;

namespace zorvik {

class ErrorWindow;
class ReviewPanel;
class TCell5Control;
class TFormFengMian;
class TFormUnitSystem;
class UnitTreeView;
class WaitScope;

// Whether the user gave a command, and is told that it is done, or another command runs it as one of its steps.
enum class Sender { None, User };

class TFormMain : public QMainWindow {
public:
    // --- form_main.cpp: life and layout

    enum class Role { Main, Review };

    // Connects to the set's database and reads the unit tree; throws when it cannot. A review window works on the
    // temporary tables, which must exist by then. Without a name, the set is the one the settings name as current.
    explicit TFormMain(Role role = Role::Main, const QString& setName = {});
    ~TFormMain() override;

    // Asks for the year, opens the books and loads the first unit; throws when it cannot. Call it before showing.
    void FormShow();

    TSheetBase& Sheet() const;
    QString StatusLine() const;

    const bool IsReviewWindow;
    const TableSet Tables;
    bool SkipYearDialog;
    QString ReportFolder;
    TADOConnection ADOConnection;

    UnitTreeView* const DBTreeViewUnit;
    TCell5Control* const Cell;
    ErrorWindow* const TWCheckError;
    ReviewPanel* const Panel1;

    // --- form_main_menus.cpp: the menus and toolbars

    // A menu item or toolbar button, and a menu, by its name in the tables there.
    QAction& Command(const QString& name) const;
    QMenu& Menu(const QString& name) const;

    // Makes `handler` what these items and buttons do. It runs through RunCommand.
    void Bind(std::initializer_list<const char*> names, const std::function<void()>& handler);
    void Bind(QAction& action, const std::function<void()>& handler);

    // Runs a command under the error guard, after storing an entry that is still being typed. While it runs, no other
    // command starts, the user cannot change the unit and the window does not close. True when it ran to its end.
    bool RunCommand(const std::function<void()>& handler);

    // --- form_main_sets.cpp: report sets

    void BuildReportSetMenu();
    void NStatDirClick(const QString& setName);

    // --- form_main_data.cpp: the selected unit and its figures

    // Throws when the set has no unit.
    const Unit& SelectedUnit() const;
    // Selects and loads a unit, first asking about unsaved entries. False when the save that was asked for is refused.
    bool SelectUnit(int objId);
    // Reads the unit tree again without loading a unit. The selection stays, or else goes to the first unit.
    void RequeryTree();
    // Shows the book that fits the selected unit and loads the unit into it.
    void QueryTreeAfterScroll();
    void ActDoRefresh();
    // False when the allowance check refuses the save, or the user would rather mend an entry first.
    bool NSave(Sender sender);
    void ActCalFun(Sender sender);
    void ToolbarButton9717Click();
    void ActDoSum();
    void ToolbarButton9710Click();

    // --- form_main_checks.cpp: checks and the error list

    bool CheckAllowanceTotals();
    void ActCheckCurPage();
    void N4Click();
    // False when the allowance check failed, so that no page was checked.
    bool Button1Click();
    void actCheckEx();
    void Button2Click();

    // Saves and checks every unit below the selected one, and then that one. Stops with a message at the first unit
    // that fails, leaving it selected; for a report-up the allowance check's own message is the only one.
    enum class Walk { Check, ReportUp };
    bool CheckUnitSubtree(Walk walk);

    bool AllPagesCheckOk = false;
    bool CrossCheckOk = false;
    // Opens the allowance form after a failed allowance check.
    std::function<void()> OnAllowanceMismatch;

    // --- form_main_review.cpp: the review window

    void SetupReviewWindow();

    bool ReviewChecksPassed = false;
    // The window was closed with "接收".
    bool ReviewAccepted = false;

    // --- form_main_generate.cpp: generating pages from a personnel database

    // The button and its menu item fill the window's own book.
    void ToolbarButton972Click(RunMode mode = RunMode::IntoBook);

    TVEKLoginDlg VEKLoginDlg1;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- form_main.cpp
    void BuildLayout();
    QWidget* BuildLeftPanel();
    void SetUpSheet();
    void SetLeftPanelWidth(int width);
    void SetStatusLine(const QString& text);
    void CellSheetChanged(int oldSheet, int newSheet);
    bool FormClose();

    // --- form_main_menus.cpp
    void BuildMenus();
    void BuildToolbars();
    void ShowMenus(std::initializer_list<const char*> names);

    // --- form_main_sets.cpp
    void ConnectSet(const QString& setName);
    void OpenSet(const QString& setName);
    void TickSetItem(const QString& setName);

    // --- form_main_data.cpp
    void BindDataCommands();
    bool DBTreeViewUnitChanging();
    void LoadSelectedUnit(const std::function<void(const Unit&)>& load);
    void ShowSumStatus();
    bool ConfirmTextEntries();
    bool SumSubordinatesAllPages();
    void DeleteData(const QString& question, UnitBook::DeleteScope scope);

    // --- form_main_edit.cpp: the edit menu, finding units and the note viewer
    void BindEditCommands();
    void N17Click();
    void N32Click();

    // --- form_main_checks.cpp
    void BindCheckCommands();
    void ShowCheckResult(const CheckResult& result);
    enum class WalkStep { Passed, Failed, Stopped };
    WalkStep CheckUnitAndBelow(int objId, Walk walk, WaitScope& wait);
    bool ShowsCrossPageResults() const;
    void ShowPageOfError(const QString& heading);
    void ResetErrorColours(int page);
    void MarkSelectedError();
    void OutlineErrorsClick();
    void N34Click();
    void N38Click();

    // --- form_main_review.cpp
    void ShowUncheckedStatus();
    void UpdateImportButton();
    void CellCellChanged();
    void BtnStartImportClick();

    // --- form_main_units.cpp: unit details, unit maintenance, the allowance and plan forms
    void BindUnitCommands();
    void N7Click();
    TFormUnitSystem& UnitSystemWindow();
    void N36Click();
    void AddSubordinate();
    void N73Click();
    void N74Click();

    // --- form_main_exchange.cpp: report up, receive and template packages
    void BindExchangeCommands();
    void ActExport();
    void ActImport();
    bool ReviewReceivedData();
    void N64Click();
    void RebuildFolderMenu();

    // --- form_main_output.cpp: printing, exports, documents and the help menu
    void BindOutputCommands();
    void BuildDocumentMenu();
    void BuildSqlReportMenu();
    void N9Click();
    void N10Click();
    void N13Click();
    void N14Click();
    void ToolbarButton9711Click();
    void NTranToStatClick();
    void NTranToRCClick();
    void N65Click();
    void N45Click();
    void N52Click();
    TFormFengMian& CoverWindow();
    void ShowCoverWindow(const QString& caption, const QString& fileName);
    void FillWordTemplate(const QString& templatePath);
    void SumMenuClick();
    void RunSqlReport(const QString& sqlPath);

    // --- form_main_analysis.cpp: the row projection
    void BindAnalysisCommands();
    void N61Click();

    // --- form_main_generate.cpp
    void BindGenerateCommand();

    UnitBook FBook;
    QSplitter* FSplitter = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* FStatus = nullptr;
    QString FSearchText;
    bool FBusy = false;
    bool FWalking = false;
    // Made on first use and kept for the run, with what the clerk set in them. Declared last, so that they go before
    // the connection that they work on.
    std::unique_ptr<TFormUnitSystem> FUnitSystem;
    std::unique_ptr<TFormFengMian> FCoverWindow;
};

} // namespace zorvik
