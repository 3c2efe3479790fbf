/*
 * Drives the main window through checking and summing: relations within a page, relations between
 * pages, walks over a subtree, and the review of received figures. Tests break a figure in the
 * database or type one into the sheet, run a menu command and then read the error list, the marked
 * cells, the status line and the selected unit. Dialogs and messages must be announced to Prompts
 * before the command that raises them, since Run returns only when the command is finished.
 */
#include "main_window_fixture.h"

#include "platform/text_file.h"
#include "reports/window/error_window.h"
#include "workbench/core/program_settings.h"
#include "workbench/windows/form_gather.h"
#include "workbench/windows/review_panel.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace zorvik {
namespace {

using namespace Sample;

// Page numbers, which also name the tables: the figures of page 4 are in T004. In the cells used
// here, row number n is sheet row n+6 and X001 is column C, so X002 in row 2 is D8.
constexpr int Staff = 1, Wages = 2, Retired = 4;

class CheckAndSum : public MainWindowTest {
protected:
    // Lists the cells that have the error background, row by row and from left to right within a
    // row, which fixes the order in the expected texts.
    QString Marked(int page)
    {
        TSheetBase& sheet = Form->Sheet();
        const int error = sheet.GetColorIndex(ReadColour("错误背景"));
        QStringList cells;
        for (int row = 1; row < sheet.GetRowCount(page); ++row)
            for (int col = 1; col < sheet.GetColCount(page); ++col)
                if (sheet.GetCellBackColor(col, row, page) == error)
                    cells << ColumnLetters(col) + QString::number(row);
        return cells.join(' ');
    }

    /// Makes the window a review of a copy of the direct units, without their last page.
    void StartReview()
    {
        // The review works on tables with the prefix temp. The master data is picked by objid, the
        // other tables by statunit.
        for (const QString table : {"A01", "A02", "T001", "T002", "T003"}) {
            Form->ADOConnection.Execute("select * into temp" + table + " from " + table + " where " +
                                        (table == "A01" ? "objid" : "statunit") + " in (2,5,6,7)");
        }
        // The new window is constructed before the assignment destroys the old one, so for a
        // moment both exist.
        Form = std::make_unique<TFormMain>(TFormMain::Role::Review);
        Form->SetupReviewWindow();
        Form->FormShow();
        Form->show();
        QCoreApplication::processEvents();
    }
};

void Press(QWidget& dialog, const char* button)
{
    dialog.findChild<QPushButton*>(button)->click();
}

TEST_F(CheckAndSum, TheErrorListLeadsToTheCellsOfABrokenRelation)
{
    // D8 becomes 99, which breaks two relations at once: the total in D7 and the limit set by C8.
    Form->ADOConnection.Execute("update T004 set X002=99 where statunit=6 and rowno=2");
    ClickUnit(School);
    Run("ToolbarButton975");
    ErrorWindow& errors = *Form->TWCheckError;
    EXPECT_TRUE(errors.isVisible());
    EXPECT_EQ(Form->StatusLine(), "校核所有表内数字关系：错误       ");
    EXPECT_EQ(errors.Lines().mid(6).join('|'), "离退休|\t行1=行2+…+行4|\t\tD7=D8+D9+D10|\t列2<=列1|\t\tD8<=C8");

    errors.SelectLine(8);
    EXPECT_EQ(Form->Sheet().GetCurrentSheet(), Retired);
    EXPECT_EQ(Marked(Retired), "D7 D8 D9 D10");
    errors.SelectLine(10);
    // Selecting another line first takes away the marks of the previous one, so D7, D9 and D10 are
    // plain again.
    EXPECT_EQ(Marked(Retired), "C8 D8");
    // Marks the cells of every listed error together, the union of the two selections above.
    Run("N38");
    EXPECT_EQ(Marked(Retired), "D7 C8 D8 D9 D10");
    errors.close();
    EXPECT_EQ(Marked(Retired), "");
    // Colouring cells must not count as an edit, or closing the list would leave the unit looking
    // unsaved.
    EXPECT_FALSE(Form->Sheet().GetModified());

    Run("N30");
    Run("N34");
    EXPECT_THAT(QGuiApplication::clipboard()->text(), HasText("\t\tD8<=C8"));
    EXPECT_EQ(SplitLines(ReadTextFile(Prompts.Opened.value(0))), errors.Lines());

    Type(Retired, "D8", "0");
    Run("ToolbarButton9714");
    // This command checks the current page alone, so the other pages no longer appear in the list.
    EXPECT_EQ(errors.Lines().join('|'), "离退休|\t没有错误");
    Run("ToolbarButton978");
    EXPECT_EQ(Form->StatusLine(), " 校核所有表间数字关系：正确");
    EXPECT_TRUE(Form->Sheet().GetModified());
}

TEST_F(CheckAndSum, ACrossPageErrorIsMarkedOnEachOfItsPages)
{
    Form->ADOConnection.Execute("update T001 set X007=1 where statunit=6 and rowno=1");
    ClickUnit(School);
    Form->Sheet().SetCurrentSheet(Retired);
    Run("ToolbarButton978");
    ASSERT_EQ(Form->TWCheckError->Lines(), QStringList{"表人员列7行1=表工资列6行1"});
    Form->TWCheckError->SelectLine(0);
    // Selecting the line jumps to the first page the relation names, although Retired was showing.
    EXPECT_EQ(Form->Sheet().GetCurrentSheet(), Staff);
    EXPECT_EQ(Marked(Staff), "I7");
    Form->Sheet().SetCurrentSheet(Wages);
    // Marks exist only on the page being shown: I7 on Staff is cleared when Wages comes up with
    // H7.
    EXPECT_EQ(Marked(Staff) + '|' + Marked(Wages), "|H7");
}

TEST_F(CheckAndSum, TheSubtreeCheckStopsAtTheFirstFailingUnit)
{
    Form->OnAllowanceMismatch = nullptr;
    Run("N71");
    EXPECT_EQ(Selected(), City);
    EXPECT_TRUE(Form->AllPagesCheckOk && Form->CrossCheckOk);

    // Both 3 and 11 fail now, but the walk must stop at 3, leave it selected and never report 11.
    Form->ADOConnection.Execute("update T001 set X007=1 where statunit in (3,11) and rowno=1");
    Prompts.ExpectMessage("[102 云溪县] 表校验不正确，不能上报。");
    Run("N71");
    EXPECT_EQ(Selected(), County);
    // The text differs by one space: it has none after the bracket when the failing unit is the
    // one the walk started from.
    Prompts.ExpectMessage("[102 云溪县]表校验不正确，不能上报。");
    Run("N71");

    ClickUnit(Direct);
    Form->ADOConnection.Execute("delete from A02 where statunit=6");
    Prompts.ExpectMessage("没有维护");
    Prompts.ExpectMessage("[101002 市第一中学] 表校验不正确");
    Run("N71");
    EXPECT_FALSE(Form->AllPagesCheckOk);

    ClickUnit(Direct);
    Prompts.ExpectMessage("没有维护");
    // Reporting up ends at the missing allowance data, so no second message about the check is
    // expected, unlike with N71 above.
    EXPECT_FALSE(Form->CheckUnitSubtree(TFormMain::Walk::ReportUp));
    EXPECT_EQ(Selected(), School);

    // On a unit without subordinates the save is refused first; the check still runs and says so, while the
    // report-up ends with the allowance message alone.
    Prompts.AllowMessage("没有维护");
    Prompts.ExpectMessage("[101002 市第一中学]表校验不正确，不能上报。");
    Run("N71");
    // Settles all announced messages first, so that the status line is judged after a complete
    // run.
    Prompts.Verify();
    EXPECT_EQ(Form->StatusLine(), " 校核所有表间数字关系：正确");
    EXPECT_EQ(Form->Panel1->LabelTableIn->text(), "错误");
    Prompts.ExpectMessage("没有维护");
    EXPECT_FALSE(Form->CheckUnitSubtree(TFormMain::Walk::ReportUp));
}

TEST_F(CheckAndSum, AWalkStopsAtASaveThatFails)
{
    Type(Staff, "B3", "审核人甲");
    for (const char* command : {"N71", "ToolbarButton9710"}) {
        // N71 saves without asking, while the summing command asks first. In both cases the
        // failing save must keep the walk at City with the typed text still in the sheet.
        if (QString(command) != "N71")
            Prompts.ExpectMessage("是否保存", Answer::Yes);
        Faults.FailWriteContaining("NOTETB");
        Prompts.ExpectMessage("");
        Run(command);
        EXPECT_EQ(Prompts.Messages.last().Icon, MessageIcon::Error);
        EXPECT_EQ(Selected(), City);
        EXPECT_EQ(Text(Staff, "B3"), "审核人甲");
    }
}

TEST_F(CheckAndSum, SumsTheChosenSubordinates)
{
    ClickUnit(School);
    Prompts.ExpectMessage("没有下属单位，无法汇总！");
    Run("N6");

    ClickUnit(Direct);
    Type(Staff, "B3", "审核人甲");
    // With everything deselected, the first BOk is refused and the dialog stays open. The keys
    // then leave one of the three subordinates chosen, which the status line confirms.
    Prompts.ExpectModal<TFormGather>([](TFormGather& gather) {
        Press(gather, "Button4");
        Press(gather, "BOk");
        QTest::keyClick(gather.DBGrid, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(gather.DBGrid, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(gather.DBGrid, Qt::Key_Up);
        QTest::keyClick(gather.DBGrid, Qt::Key_Down, Qt::ShiftModifier);
        Press(gather, "BOk");
    });
    // The first message comes up inside the dialog. The typed text is saved before the calculation
    // and the sums after it, hence two messages about saving.
    for (const char* text : {"没有选择下级单位", "数据保存成功。", "计算完毕!", "数据保存成功。"})
        Prompts.ExpectMessage(text);
    Run("N6");
    EXPECT_EQ(Rows("select X001,X007 from T002 where statunit=2 and rowno=1"), "2219.44,100427.15");
    EXPECT_THAT(Form->StatusLine(), HasText("共3个下级单位，共汇总了1个"));
    EXPECT_EQ(Text(Staff, "B3"), "审核人甲");
}

TEST_F(CheckAndSum, SumsTheTreeFromTheBottomAndStoresAveragesAsAverages)
{
    const QString figures = "select statunit,rowno,round(X001,2),X007 from T002 order by 1,2";
    const QString expected = Rows(figures);
    // Units 1 to 4 are the ones with subordinates. City can be restored only if 2, 3 and 4 are
    // summed before it.
    Form->ADOConnection.Execute("delete from T002 where statunit<=4");
    // The choice made for single sums has no effect here: with no unit chosen, the whole tree is
    // still summed.
    Form->ADOConnection.Execute("update A01 set visible=false");
    Prompts.ExpectMessage("汇总数据完毕!");
    Run("ToolbarButton9710");
    EXPECT_EQ(Rows(figures), expected);
    EXPECT_EQ(Selected(), City);
    EXPECT_EQ(Text(Wages, "I7"), "104658.89");
    EXPECT_FALSE(Form->Sheet().GetModified());
}

TEST_F(CheckAndSum, TheReviewWindowAcceptsOnlyCheckedFigures)
{
    StartReview();
    QPushButton& accept = *Form->Panel1->BtnStartImport;
    EXPECT_EQ(Form->Panel1->EditObjJC->text(), "市直属单位");
    EXPECT_FALSE(Form->Command("ToolbarButton971").isVisible());
    // Accepting needs both checks. If an earlier pass still counted, the button would be enabled
    // after A1 alone, so each call also shows that the action before it cancelled that pass.
    const auto check = [&] {
        Run("A1");
        EXPECT_FALSE(accept.isEnabled());
        Run("R1");
        EXPECT_TRUE(accept.isEnabled());
    };
    ClickUnit(School);
    check();
    Type(Staff, "B3", "审核人甲");
    check();
    ClickUnit(Hospital); // drops the correction that has just passed
    check();
    Prompts.ExpectMessage("计算完毕!");
    Run("N48");
    check();
    Prompts.ExpectMessage("是否将修改后的数据保存到数据库内？", Answer::Yes);
    accept.click();
    EXPECT_TRUE(Form->ReviewAccepted);
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(CheckAndSum, TheReviewWindowWritesToTheReceivedTablesOnly)
{
    // Taken before StartReview, which adds the temp tables to the same database.
    const QString own = DumpDatabase(Form->ADOConnection);
    StartReview();
    ClickUnit(School);
    Type(Staff, "D12", "6");
    Prompts.AllowMessage("完毕");
    Prompts.ExpectMessage("数据保存成功。");
    Run("ToolbarButton9718");
    Type(Staff, "D12", "9");
    ClickUnit(Direct);
    Run("ToolbarButton9710");
    // The saved 6 stands, because changing the unit dropped the unsaved 9 without a question. Unit
    // 2 received its 23 from the summing.
    EXPECT_EQ(Rows("select X002 from tempT001 where statunit in (2,6) and rowno=6 order by statunit"), "23;6");
    DropTablesByPrefix(Form->ADOConnection, "TEMP");
    EXPECT_EQ(DumpDatabase(Form->ADOConnection), own);
}

} // namespace
} // namespace zorvik
