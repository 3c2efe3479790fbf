/*
 * Drives the main window by its menu commands, unit tree and sheet, and checks what it shows
 * against what the database holds. An entry made with Type changes the sheet alone; it reaches
 * T001 when a save succeeds, and SchoolFigure reads it back from there. Prompts are queued before
 * the action that raises them, since the action returns after they have been answered. Several
 * checks join two values in one text, such as "75" for 7 in the cell and 5 in the database.
 */
#include "main_window_fixture.h"

#include "data/database_file.h"
#include "platform/files.h"
#include "sheet/frame/frame_cell5.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"
#include "workbench/windows/form_note.h"
#include "workbench/windows/form_search.h"
#include "workbench/windows/year_dialog.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QToolBar>

namespace zorvik {
namespace {

using namespace Sample;

constexpr int Staff = 1, Wages = 2;
// Sheet row 7 holds rowno 1 and column C holds X001, so D12 is rowno 12 - 6 = 6 and field X002.
const QString SchoolFigure = "select X002 from T001 where statunit=6 and rowno=6"; // cell D12, 5 at first

// The set must be on the menu, because the iterator is dereferenced without a check against the
// end. The list is a local copy, but the returned action belongs to the form and lives as long as
// the form does.
QAction& SetItem(TFormMain& form, const QString& set)
{
    const QList<QAction*> items = form.Menu("NStatDir").actions();
    return **std::ranges::find(items, set, &QAction::text);
}

// Looks at the set's database file by its path, so it can be asked about a set the window has
// left.
bool IsMasked(const QString& set)
{
    return IsDatabaseMasked(ReportSetFile(set, SetFile::Database));
}

TEST_F(MainWindowTest, StartsOnTheTopUnitOfTheYearChosenWithEnter)
{
    EXPECT_EQ(Form->windowTitle(), WageSet);
    EXPECT_EQ(Form->StatusLine(), "[统计时间：2026] [汇总单位：青岚市] 共3个下级单位，共汇总了3个下级单位的数据。");
    EXPECT_EQ(Text(Staff, "C7"), "1176");

    // Escape must leave the dialog open, so a year has to be chosen. Down moves from 2026 to 2027
    // and Return takes it.
    Prompts.ExpectModal<TFrmSelYear>([](TFrmSelYear& dialog) {
        EXPECT_EQ(dialog.RzComboBox1->currentText(), "2026");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(dialog.RzComboBox1, Qt::Key_Down);
        QTest::keyClick(dialog.RzComboBox1, Qt::Key_Return);
    });
    // Start() is no use here: it sets SkipYearDialog, and the dialog is what is being tested.
    Form = std::make_unique<TFormMain>();
    Form->FormShow();
    // The chosen year must arrive in three places: the settings file, the global StatYear and cell
    // E3. No figures exist for 2027, hence the total of 0 below.
    EXPECT_EQ(SettingsIni().ReadString("COMMON", "统计时间") + StatYear + Text(Staff, "E3"), "202720272027");
    EXPECT_EQ(Text(Staff, "C7"), "0");
}

TEST(YearDialog, PreselectsTheStoredYearOrElseTheFirstOffered)
{
    const TempProgramFolder folder;
    // StatYear is global and outlives a test. It is emptied here and gets its former value back at
    // the end of the scope.
    const QScopedValueRollback noChoiceYet(StatYear, QString());
    // A stored year counts only if it is on offer: 2002 gives index 2, while 1999 falls back to 0.
    // In the last case the stored year is empty and must give 0, not 1, the place of the gap
    // between the commas.
    const std::pair<QString, int> cases[] = {
        {"统计时间范围=2000,2001,2002", 0},
        {"统计时间范围=2000,2001,2002\n统计时间=2002", 2},
        {"统计时间范围=2000,2001,2002\n统计时间=1999", 0},
        {"统计时间范围=2000,,2002\n统计时间=", 0},
    };
    for (const auto& [lines, selected] : cases) {
        folder.WriteText("zeradov.ini", "[COMMON]\n" + lines);
        const TFrmSelYear dialog;
        EXPECT_EQ(dialog.RzComboBox1->currentIndex(), selected) << lines.toStdString();
    }
}

TEST_F(MainWindowTest, AStartThatCannotOpenAFileNamesIt)
{
    // Removed files are not put back, so from the second round on several are missing and the
    // error must still name the one removed last. Changing the order of this list changes what is
    // tested.
    for (const QString& file : {ReportSetFile(WageSet, SetFile::Reports), Installation.Path("unitdata.mdf"),
                                ReportSetFile(WageSet, SetFile::Database), SettingsIniPath()}) {
        // The old window goes before its file is removed; Start() would drop it only afterwards.
        Form.reset();
        ASSERT_TRUE(QFile::remove(file));
        // Both sides are lowered because the message may spell the path in another letter case.
        EXPECT_THAT(ErrorOf([&] { Start(); }).toLower(), HasText(file.toLower()));
    }
}

TEST_F(MainWindowTest, EveryButtonHasAPictureAndHiddenCommandsStayHidden)
{
    for (const char* name : {"ToolbarData", "Toolbar971", "Toolbar972"}) {
        for (const QAction* button : Form->findChild<QToolBar*>(name)->actions())
            EXPECT_TRUE(button->isSeparator() || !button->icon().isNull()) << button->objectName().toStdString();
    }
    for (const char* name : {"N28", "N72", "menuDoc"})
        EXPECT_FALSE(Form->Menu(name).menuAction()->isVisible()) << name;
    // Qt counts an invisible action as disabled, so this check also covers commands that are
    // merely hidden.
    for (const char* name : {"N54", "ToolbarButton972", "N65", "NTranToRC"})
        EXPECT_FALSE(Form->Command(name).isEnabled()) << name;
}

TEST_F(MainWindowTest, LeavingAUnitSavesDiscardsOrStays)
{
    ClickUnit(School);
    Type(Staff, "D12", "6");
    Prompts.ExpectMessage("是否保存被修改过的数据？", Answer::No);
    ClickUnit(Hospital);
    EXPECT_EQ(Text(Staff, "A2"), "填报单位：市人民医院");
    EXPECT_EQ(Rows(SchoolFigure), "5");

    // Goes back by keyboard, so that both ways of changing the unit are covered.
    QTest::keyClick(Form->DBTreeViewUnit, Qt::Key_Up);
    ASSERT_EQ(Selected(), School);
    Type(Staff, "D12", "7");
    // The write to T003 fails, yet the check below finds the old 5 in T001 as well: a save goes
    // through as a whole or not at all. The 7 stays in the cell.
    Faults.FailWriteContaining("T003");
    Prompts.ExpectMessage("是否保存", Answer::Yes);
    Prompts.ExpectMessage("");
    ClickUnit(Hospital);
    EXPECT_EQ(Selected(), School);
    // The click has already moved the highlight in the tree, so it must be put back along with the
    // selected unit.
    EXPECT_EQ(Form->DBTreeViewUnit->selectedItems(), QList{Form->DBTreeViewUnit->NodeOf(School)});
    EXPECT_EQ(Text(Staff, "D12") + Rows(SchoolFigure), "75");

    // The fault strikes once, so the same save now succeeds without anything being reset.
    Prompts.ExpectMessage("是否保存", Answer::Yes);
    ClickUnit(Hospital);
    EXPECT_EQ(Selected(), Hospital);
    EXPECT_EQ(Rows(SchoolFigure), "7");
}

TEST_F(MainWindowTest, LookingAroundIsNoEditButEveryWayOfChangingAFigureIs)
{
    TSheetBase& sheet = Form->Sheet();
    ClickUnit(School);
    sheet.SetCurrentSheet(Wages);
    sheet.SetCurrentSheet(Staff);
    sheet.MoveTo(4, 13);
    for (const char* command : {"N50", "ToolbarButton975", "ToolbarButton978", "N17"})
        Run(command);
    EXPECT_FALSE(sheet.GetModified());

    Prompts.AllowMessage("计算完毕");
    // The order matters: N51 pastes what N50 copied from D13, N11 then has a paste to undo, and
    // N12 has an undo to repeat. The flag is cleared before each command so that none profits from
    // the one before.
    for (const char* command : {"N51", "N11", "N12", "N16"}) {
        sheet.MoveTo(4, 12);
        sheet.SetModified(false);
        Run(command);
        EXPECT_TRUE(sheet.GetModified()) << command;
    }

    // Undoing must not bring back what was loaded over.
    Run("ToolbarButton9720");
    Run("N11");
    EXPECT_EQ(Text(Staff, "D12"), "5");
    Type(Staff, "D12", "6");
    Prompts.ExpectMessage("是否保存", Answer::No);
    ClickUnit(Hospital);
    // Read before the undo, so that the school's 6 would show up as a difference if it came back.
    const QString own = Text(Staff, "D12");
    Run("N11");
    EXPECT_EQ(Text(Staff, "D12"), own);
}

TEST_F(MainWindowTest, AnEntryThatIsNoNumberBecomesZeroOnlyWithConsent)
{
    ClickUnit(School);
    // The letter o makes "12o" no number, and neither is "四", but full-width digits are accepted.
    // That leaves two bad cells, D12 and D14, and the message names the first.
    Type(Staff, "D12", "12o");
    Type(Staff, "D13", "１２");
    Type(Staff, "D14", "四");
    // Another page is put in front so that the jump back to the bad cell on Staff can be seen.
    Form->Sheet().SetCurrentSheet(Wages);
    Prompts.ExpectMessage("是否保存", Answer::Yes);
    Prompts.ExpectMessage("“人员”的格子D12中填写的“12o”不是数字（这样的格子共有2个）", Answer::No);
    ClickUnit(Hospital);
    EXPECT_EQ(Selected(), School);
    EXPECT_EQ(Form->Sheet().GetCurrentSheet(), Staff);
    EXPECT_EQ(Form->Sheet().GetCurrentRow(), 12);
    EXPECT_EQ(Rows(SchoolFigure), "5");

    // With consent the bad entry is stored as 0, and the full-width entry is rewritten as a plain
    // 12.
    Prompts.ExpectMessage("不是数字", Answer::Yes);
    Prompts.ExpectMessage("数据保存成功。");
    Run("N5");
    EXPECT_EQ(Rows(SchoolFigure), "0");
    EXPECT_EQ(Text(Staff, "D13"), "12");
}

TEST_F(MainWindowTest, ARefusedSaveStopsTheChangeOfUnitOrSet)
{
    int allowanceForms = 0;
    Form->OnAllowanceMismatch = [&] { ++allowanceForms; };
    ClickUnit(School);
    // Without rows in A02 the allowance check cannot pass, and each attempt to save is refused.
    Form->ADOConnection.Execute("delete from A02");
    Type(Staff, "D12", "6");
    // Allowed rather than expected once, because the change of unit and the change of set both
    // ask. Each refusal calls OnAllowanceMismatch, which makes two.
    Prompts.AllowMessage("保存", Answer::Yes);
    Prompts.AllowMessage("津补贴说明的数额没有维护");
    ClickUnit(Hospital);
    SetItem(*Form, MeritSet).trigger();
    EXPECT_EQ(allowanceForms, 2);
    EXPECT_EQ(Selected(), School);
    EXPECT_EQ(ReadRecentFolder(), WageSet);
    EXPECT_FALSE(SetItem(*Form, MeritSet).isChecked());
    EXPECT_EQ(Text(Staff, "D12") + Rows(SchoolFigure), "65");
}

TEST_F(MainWindowTest, ClosingAsksAboutUnsavedEntries)
{
    ClickUnit(School);
    Type(Staff, "D12", "6");
    // Neither answer closes the window: Cancel leaves 5 in the database, Yes stores the 6. After
    // that nothing is unsaved, so N23 closes without asking.
    for (const Answer answer : {Answer::Cancel, Answer::Yes}) {
        Prompts.ExpectMessage("是否在退出之前进行保存？", answer);
        Run("TbnQuit");
        EXPECT_TRUE(Form->isVisible());
        EXPECT_EQ(Rows(SchoolFigure), answer == Answer::Yes ? "6" : "5");
    }
    Run("N23");
    EXPECT_FALSE(Form->isVisible());
    EXPECT_FALSE(IsMasked(WageSet));
}

TEST_F(MainWindowTest, SwitchingSetsMasksTheOneLeftAndKeepsItsFigures)
{
    // The switch and the later save must cope with a set that has no NOTETB.
    Installation.OpenSet(MeritSet)->Execute("drop table NOTETB");
    ClickUnit(School);
    Type(Staff, "B3", "审核人甲");
    Prompts.ExpectMessage("数据已经改变，要保存吗？", Answer::Yes);
    SetItem(*Form, MeritSet).trigger();
    EXPECT_EQ(Form->windowTitle() + ReadRecentFolder(), MeritSet + MeritSet);
    EXPECT_TRUE(IsMasked(WageSet));
    ClickUnit(School);
    EXPECT_EQ(Form->Sheet().GetSheetLabel(1), "绩效");
    EXPECT_TRUE(Form->NSave(Sender::None));

    SetItem(*Form, WageSet).trigger();
    EXPECT_TRUE(IsMasked(MeritSet));
    ClickUnit(School);
    EXPECT_EQ(Text(Staff, "B3"), "审核人甲");
}

TEST_F(MainWindowTest, AFailedSwitchLeavesThePreviousSetAtWork)
{
    ClickUnit(School);
    // An unreadable report file makes the switch fail after it has begun. The old set must then be
    // fully back: title, recent folder, check mark, unit and the ability to save.
    WriteFileBytes(ReportSetFile(MeritSet, SetFile::Reports), "broken");
    Prompts.ExpectMessage("Reports.cel");
    SetItem(*Form, MeritSet).trigger();
    EXPECT_EQ(Form->windowTitle() + ReadRecentFolder(), WageSet + WageSet);
    EXPECT_TRUE(SetItem(*Form, WageSet).isChecked());
    EXPECT_TRUE(IsMasked(MeritSet));
    EXPECT_EQ(Selected(), School);
    Type(Staff, "D12", "6");
    Prompts.ExpectMessage("数据保存成功。");
    Run("N5");
    EXPECT_EQ(Rows(SchoolFigure), "6");
}

TEST_F(MainWindowTest, NothingElseStartsWhileACommandRuns)
{
    // While RunCommand is at work, commands, set changes, clicks, keys and quitting are all
    // dropped, not queued. The window therefore still stands on City, the unit it starts on.
    EXPECT_TRUE(Form->RunCommand([&] {
        Run("N59");
        SetItem(*Form, MeritSet).trigger();
        ClickUnit(School);
        QTest::keyClick(Form->DBTreeViewUnit, Qt::Key_Up);
        Run("TbnQuit");
    }));
    EXPECT_EQ(Selected(), City);
    EXPECT_EQ(Form->ReportFolder, WageSet);
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(MainWindowTest, EditsOnlyWhatTheUserMayAndNeverShowsTheParameterSheet)
{
    ClickUnit(School);
    TSheetBase& sheet = Form->Sheet();
    sheet.SetCurrentSheet(Wages);
    sheet.SetCurrentSheet(0);
    EXPECT_EQ(sheet.GetCurrentSheet(), Wages);

    sheet.SetCurrentSheet(Staff);
    sheet.SelectRange(3, 12, 4, 12); // 14 and 5, the first of them read-only
    Run("N50");
    // Pasting at C13 would put 14 into C13 and 5 into D13. Column C is read-only and keeps 196, so
    // only D13 changes, from 113 to 5.
    sheet.MoveTo(3, 13);
    Run("N51");
    EXPECT_EQ(Text(Staff, "C13") + ' ' + Text(Staff, "D13"), "196 5");
    Run("N11");
    EXPECT_EQ(Text(Staff, "D13"), "113");
    Run("N12");
    EXPECT_EQ(Text(Staff, "D13"), "5");

    Prompts.ExpectMessage("当前单位所有表", Answer::No);
    Run("N58");
    EXPECT_EQ(Rows(SchoolFigure), "5");
    sheet.MoveTo(2, 3);
    Prompts.ExpectModal<TFormNote>([](TFormNote& note) { EXPECT_EQ(note.Memo1->toPlainText(), "--FIELD=审核人"); });
    Run("AViewNote");
}

TEST_F(MainWindowTest, AnEntryStillBeingTypedIsSavedAndTheGridCanBeTypedInAgain)
{
    ClickUnit(School);
    Form->Sheet().MoveTo(4, 12);
    Form->Cell->setFocus();
    QWidget* grid = Form->focusWidget();
    // The 6 is still in the cell's editor, as no Return follows. The save has to take it over
    // before it reads the sheet.
    QTest::keyClicks(grid, "6");
    Prompts.ExpectMessage("数据保存成功。");
    Run("N5");
    EXPECT_EQ(Rows(SchoolFigure), "6");
    EXPECT_EQ(grid->focusPolicy(), Qt::StrongFocus);
}

TEST_F(MainWindowTest, FiguresThatHaveLeftTheirPlacesAreNeverSaved)
{
    ClickUnit(School);
    const QString before = DumpDatabase(Form->ADOConnection);
    Prompts.ExpectMessage("不能增减或移动");
    Form->Sheet().InsertRows(8, 1, Staff, true);

    // The refusal to insert rows is the first guard. This brings the sheet into a state that the
    // save itself must refuse, and the dump proves that no table was touched.
    Form->Cell->Frame->RowColSelectMode(true);
    Prompts.ExpectMessage("行列已被增减");
    Run("N5");
    EXPECT_EQ(DumpDatabase(Form->ADOConnection), before);
    Run("ToolbarButton9720");
    EXPECT_EQ(Text(Staff, "A1") + Text(Staff, "D12"), "从业人员情况表5");
    EXPECT_TRUE(Form->NSave(Sender::None));
}

TEST_F(MainWindowTest, FindingUnitsMarksThemAndKeepsTheEntries)
{
    ClickUnit(School);
    Type(Staff, "D12", "6");
    // Folded first, so that finding a unit below it has something to unfold. The blanks around the
    // search text must not matter.
    Form->DBTreeViewUnit->NodeOf(District)->setExpanded(false);
    Prompts.ExpectModal<TFormSearch>([](TFormSearch& search) {
        search.edtobjjc->setText(" 图书馆 ");
        QTest::keyClick(search.edtobjjc, Qt::Key_Return);
    });
    Run("N32");
    EXPECT_EQ(Rows("select objid from A01 where searchflag=1"), "12");
    EXPECT_TRUE(Form->DBTreeViewUnit->NodeOf(District)->isExpanded());
    EXPECT_EQ(Selected(), School);
    EXPECT_EQ(Text(Staff, "D12"), "6");
}

TEST_F(MainWindowTest, TheUnitPanelFoldsAwayAndComesBack)
{
    auto* panel = Form->findChild<QWidget*>("PanelLeft");
    QTest::mouseClick(Form->findChild<QWidget*>("Label1"), Qt::LeftButton);
    // One pixel stays, so that the mouse can still enter the panel and bring it back.
    EXPECT_EQ(panel->width(), 1);
    QEnterEvent enter({}, {}, {});
    QCoreApplication::sendEvent(panel, &enter);
    EXPECT_EQ(panel->width(), 200);
}

} // namespace
} // namespace zorvik
