/*
 * Exercises the unit window and its add dialog with real focus changes, key presses and mouse
 * clicks, because much of what they do happens when a field loses focus. Ticks in the tree decide
 * which units a report set holds, while unit details go to the master database on leaving a field
 * and reach the sets on saving. Tests read the results through connections of their own or compare
 * whole database dumps, and queue each expected prompt before the action that raises it.
 */
#include "workbench/windows/unit_system_form.h"

#include "data/ado_query.h"
#include "support/data/test_database.h"
#include "support/data/write_faults.h"
#include "support/testing.h"
#include "support/workbench/sample_installation.h"
#include "workbench/core/report_sets.h"
#include "workbench/windows/unit_info_form.h"
#include "workbench/windows/unit_picker.h"
#include "workbench/windows/unit_tree_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtWidgets/qtestsupport_widgets.h>

namespace zorvik {
namespace {

using namespace Sample;

// Waits until the window is active, since focus events reach its fields only then. Returns void
// because ASSERT_TRUE can be used only in such a function.
void Show(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

/// As an input method delivers it.
void Type(QLineEdit* edit, const QString& text)
{
    // Focusing first makes the previously edited field lose focus, which may trigger its checks.
    // With everything selected, the committed string replaces the old text instead of being added
    // to it.
    edit->setFocus();
    edit->selectAll();
    QInputMethodEvent input;
    input.setCommitString(text);
    QApplication::sendEvent(edit, &input);
}

class UnitSystem : public testing::Test {
protected:
    // Horizontal distance in pixels from the left edge of a tree line: 10 lands on the check box,
    // 60 on the caption.
    enum Spot { OnBox = 10, OnText = 60 };

    QPoint PointOn(int objId, Spot spot)
    {
        // Scrolling must come first, because the rectangle is measured in the viewport as it is
        // scrolled at that moment. The point is then mapped to the form, whose window receives the
        // mouse events.
        Tree.scrollToItem(Tree.NodeOf(objId));
        const QRect line = Tree.visualItemRect(Tree.NodeOf(objId));
        return Tree.viewport()->mapTo(&Form, QPoint(line.left() + spot, line.center().y()));
    }
    void Click(int objId, Spot spot)
    {
        // Sent to the native window rather than to the tree, so that Qt itself finds the widget
        // under the point, as with a real mouse.
        QTest::mouseClick(Form.windowHandle(), Qt::LeftButton, {}, PointOn(objId, spot));
    }
    void DoubleClick(int objId, Spot spot = OnText)
    {
        QTest::mouseDClick(Form.windowHandle(), Qt::LeftButton, {}, PointOn(objId, spot));
    }
    bool Ticked(int objId) const { return Tree.NodeOf(objId)->checkState(0) == Qt::Checked; }
    static QString Detail(TADOConnection& db, const QString& column, int objId)
    {
        return db.Scalar("select " + column + " from A01 where objid = ?", {objId}).AsTrimmed();
    }

    SampleInstallation Installation;
    ScriptedPrompts Prompts;
    WriteFaults Faults;
    std::unique_ptr<TADOConnection> Wage = Installation.OpenSet();
    std::unique_ptr<TADOConnection> Master = Installation.OpenMaster();
    // The form uses Wage and Tree refers into the form, so these members must stay in this order.
    TFormUnitSystem Form{*Wage, WageSet};
    UnitTreeView& Tree = *Form.DBTreeViewUnit;
};

TEST_F(UnitSystem, TicksFollowTheTreeAndUntickingAsksFirst)
{
    Show(Form);
    DoubleClick(City);
    EXPECT_TRUE(Ticked(City) && !Form.Button1->isEnabled());
    Prompts.ExpectMessage("汇总单位不能删除！");
    Form.Button4->click();

    // Answering No leaves the tick in place.
    Prompts.ExpectMessage("不选择单位\"102 云溪县\"系统将删除", Answer::No);
    DoubleClick(County);
    EXPECT_TRUE(Ticked(County));
    Prompts.ExpectMessage("全不选后", Answer::Yes);
    Form.Button8->click();
    // Ticking 9 also ticks the units above it, but not 8, which stays clear until it is
    // double-clicked itself.
    DoubleClick(9);
    EXPECT_TRUE(Ticked(City) && Ticked(County) && Ticked(9) && !Ticked(8));
    EXPECT_EQ(Tree.SelectedUnit()->ObjId, 9);
    // A single click, on the box too, only selects.
    Click(8, OnBox);
    EXPECT_FALSE(Ticked(8));
    EXPECT_EQ(Tree.SelectedUnit()->ObjId, 8);
    DoubleClick(8, OnBox);
    EXPECT_TRUE(Ticked(8));

    // Limits the roster to ticked units: the four codes expected below belong to City, County, 8
    // and 9.
    Form.RadioButton2->setChecked(true);
    QStringList roster;
    Form.OnShowRoster = [&](TADOQuery& units, const QString&) {
        for (Record unit : units.Data())
            roster << unit[0].AsString();
    };
    Form.Button6Click();
    EXPECT_EQ(roster, (QStringList{"100", "102", "102001", "102002"}));

    // Turns off the question asked before unticking. Unticking County then clears 9 below it at
    // once, yet closing with unsaved ticks still asks.
    Form.ChbShowInfo->setChecked(false);
    Tree.NodeOf(County)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(Ticked(9));
    Prompts.ExpectMessage("是否不保存就退出？", Answer::No);
    EXPECT_FALSE(Form.close());
}

TEST_F(UnitSystem, TheListStaysOnTheSetWhoseTicksAreShown)
{
    // A text file in place of a database makes a set that is listed but cannot be opened.
    Installation.WriteText("报表/坏/data.mdf", "no database");
    Show(Form);
    // Removed after the form is shown, so the set is still in the list when it is chosen.
    QFile::remove(ReportSetFile(MeritSet, SetFile::Database));
    for (const auto& [set, message] :
         {std::pair{QString("坏"), "不可识别"}, {MeritSet, "“绩效工资年报”的数据库不存在"}}) {
        Prompts.ExpectMessage(message);
        Form.ListBox1->setCurrentItem(Form.ListBox1->findItems(set, Qt::MatchExactly).at(0));
        // The selection must jump back, or the list would name one set while the tree shows the
        // ticks of another.
        EXPECT_EQ(Form.ListBox1->selectedItems().at(0)->text(), WageSet);
    }
}

TEST_F(UnitSystem, DetailsAreWrittenOnLeavingThemUnlessTheyClash)
{
    // Neither value is one the detail fields offer or would produce themselves. Renaming the unit
    // must write the name alone and leave both as they are.
    Master->Execute("update A01 set Phone = '0000-5550112-8001', HYFL = '不在列表中' where objid = 6");
    Show(Form);
    Tree.SelectUnit(School);
    Type(Form.editobjjc, "市实验中学");
    Tree.setFocus();
    EXPECT_EQ(Tree.NodeOf(School)->text(0), "101002 市实验中学");
    EXPECT_EQ(Detail(*Master, "Phone", School), "0000-5550112-8001");
    EXPECT_EQ(Detail(*Master, "HYFL", School), "不在列表中");

    const QString before = DumpDatabase(*Master);
    // This code already belongs to another unit, so leaving the field asks for attention and puts
    // 101002 back.
    Type(Form.EditForder, "102001");
    Prompts.ExpectMessage("单位代码存在重复");
    Form.EditPhone->setFocus();
    EXPECT_EQ(Form.EditForder->text(), "101002");
    Type(Form.EditPhone, "1");
    Faults.FailWrite(1);
    Prompts.ExpectMessage("故障");
    Tree.setFocus();
    // One dump covers both attempts: neither the clashing code nor the failed phone number left a
    // trace.
    EXPECT_EQ(DumpDatabase(*Master), before);
}

TEST_F(UnitSystem, SavingChecksAndWritesWhatIsStillBeingTyped)
{
    Show(Form);
    Tree.SelectUnit(School);
    // Calling click() does not move the focus, so the bad text is still being edited when the save
    // begins. The good text is typed back afterwards, so that the next case fails for its own
    // reason only.
    const auto refused = [&](QLineEdit* edit, const QString& text, const QString& message) {
        const QString good = edit->text();
        Type(edit, text);
        Prompts.ExpectMessage(message);
        Form.Button2->click();
        Prompts.Verify();
        EXPECT_TRUE(Form.isVisible());
        Type(edit, good);
    };
    refused(Form.EditPhone, " ", "[联系电话]信息必须填写");
    refused(Form.EditForder, "10", "单位编码填写不正确");
    refused(Form.editobjjc, "市人民医院", "存在重名的单位名称");

    Type(Form.editobjjc, "市实验中学");
    // Saves without closing. The new name must reach both sets that hold the unit, not just the
    // one on display.
    Form.Button1->click();
    EXPECT_EQ(Detail(*Wage, "objjc", School), "市实验中学");
    EXPECT_EQ(Detail(*Installation.OpenSet(MeritSet), "objjc", School), "市实验中学");
    EXPECT_TRUE(Form.UnitsChanged && !Form.Button1->isEnabled());
}

TEST_F(UnitSystem, AFailedSetCanBeRetriedAndDoesNotTrapTheUser)
{
    Show(Form);
    Tree.SelectUnit(School);
    Prompts.ExpectMessage("是否继续", Answer::Ok);
    Form.Button4->click();
    for (QPushButton* button : {Form.Button1, Form.Button2}) {
        // Fails the statement that mentions T004, anew for each button. Button1 stays enabled
        // because the change is still unsaved; Button2 closes the form all the same.
        Faults.FailWriteContaining("T004");
        Prompts.ExpectMessage("保存信息错误，错误代码：模拟的写入故障");
        button->click();
        EXPECT_TRUE(Form.Button1->isEnabled());
    }
    EXPECT_FALSE(Form.isVisible());
    // Sets are saved separately: the failed one keeps the school, while the other has already lost
    // it and yields an empty text.
    EXPECT_EQ(Detail(*Wage, "objjc", School), "市第一中学");
    EXPECT_EQ(Detail(*Installation.OpenSet(MeritSet), "objjc", School), "");
}

TEST_F(UnitSystem, ASetWithoutPickListsRefusesTheSaveButLetsTheUserGo)
{
    // The pick lists come from this file, so without it a required choice such as 单位性质 cannot be
    // made.
    QFile::remove(ReportSetFile(WageSet, SetFile::Config));
    const QString before = DumpDatabase(*Wage);
    Show(Form);
    Form.ChbShowInfo->setChecked(false);
    Form.Button8->click();
    // A single click raises both prompts in this order: the refused save, then the offer to leave
    // without saving.
    Prompts.ExpectMessage("[单位性质]信息必须填写");
    Prompts.ExpectMessage("是否不保存就退出？", Answer::Yes);
    Form.Button2->click();
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(DumpDatabase(*Wage), before);
}

TEST_F(UnitSystem, TenThousandUnitsCostNoStatementEach)
{
    // Adds ids 100 to 10099, which is 10000 units, under unit 4 in both databases.
    for (TADOConnection* db : {Master.get(), Wage.get()})
        db->Execute("with recursive n(id) as (select 100 union all select id + 1 from n where id < 10099) "
                    "insert into A01 (objid, parentid, objjc, forder) select id, 4, id, id from n");
    // Discards the statements logged so far, so that the limit of 60 covers just the work of the
    // form.
    Faults.TakeStatements();
    Show(Form);
    Form.ListBox1->setCurrentItem(Form.ListBox1->findItems(MeritSet, Qt::MatchExactly).at(0));
    Form.ChbShowInfo->setChecked(false);
    DoubleClick(11);
    DoubleClick(District);
    DoubleClick(12);
    Form.Button2->click();
    EXPECT_LT(Faults.TakeStatements().size(), 60);
    EXPECT_EQ(Installation.OpenSet(MeritSet)->QueryIntegers("select objid from A01 order by 1"),
              (QList{1, 2, 3, 4, 6, 7, 9, 12}));
}

TEST_F(UnitSystem, TheAddDialogChecksTheCodeFirstUnlessItWasPicked)
{
    // A one-digit code, which the dialog must accept at the end because it comes from the picked
    // unit.
    Wage->Execute("update B01 set forder = '9' where objid = 13");
    TFormInfo dialog(*Wage);
    dialog.PrepareAdd({}, {"机关", "全额拨款事业单位"}, {"教育"});
    Show(dialog);
    const auto refused = [&](const QString& message) {
        Prompts.ExpectMessage(message);
        // While the input is incomplete, Escape brings up the first failed check and leaves the
        // dialog open.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        Prompts.Verify();
        EXPECT_TRUE(dialog.isVisible());
    };
    refused("单位编码填写不正确");
    // Twenty digits are typed and 15 are kept. The code now passes, so the next message is about
    // the name.
    QTest::keyClicks(dialog.edtForder, "10112345678901234567");
    EXPECT_EQ(dialog.edtForder->text().size(), 15);
    refused("[单位名称]信息必须填写");

    Type(dialog.edtobjjc, "市博");
    ASSERT_TRUE(dialog.Picker->ReditCode->isVisible());
    EXPECT_EQ(dialog.Picker->ReditCode->item(0)->text(), "9 -- 市博物馆");
    QTest::keyClick(dialog.edtobjjc, Qt::Key_Down);
    // Return takes the listed unit without closing the dialog; its code is then locked and the
    // focus moves on.
    QTest::keyClick(dialog.Picker->ReditCode, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible() && dialog.edtForder->isReadOnly() && dialog.edtTianBaoRen->hasFocus());
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const Unit unit = dialog.Details();
    EXPECT_EQ((QStringList{unit.Caption(), unit.Phone, unit.DWXZ, unit.HYFL}),
              (QStringList{"9 市博物馆", "5550114", "全额拨款事业单位", ""}));
}

} // namespace
} // namespace zorvik
