/*
 * Tests the commands that change the list of units and those that open a unit's details. Units
 * live in a master database and in each report set, so the checks compare both, often by a dump of
 * a whole database. Work in the maintenance window runs as a handler inside Maintain, which also
 * closes the window; afterwards the main window must show the changed units.
 */
#include "main_window_fixture.h"

#include "workbench/core/report_sets.h"
#include "workbench/windows/add_person_form.h"
#include "workbench/windows/finance_input_form.h"
#include "workbench/windows/unit_info_form.h"
#include "workbench/windows/unit_picker.h"
#include "workbench/windows/unit_system_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zorvik {
namespace {

using namespace Sample;

class UnitCommands : public MainWindowTest {
protected:
    void Maintain(const std::function<void(TFormUnitSystem&)>& work)
    {
        // Captures by reference, which is sound because Run returns only after the window has
        // closed. The work must leave nothing unsaved, or closing would ask a question that nobody
        // expects.
        Prompts.ExpectModal<TFormUnitSystem>([&](TFormUnitSystem& window) {
            work(window);
            window.Button2->click();
            EXPECT_FALSE(window.isVisible());
        });
        Run("N36");
    }

    void AddFromCatalogue(TFormUnitSystem& window, int parent, int entry)
    {
        window.DBTreeViewUnit->SelectUnit(parent);
        // Queued before Button3 is clicked, because the click opens the dialog and returns once it
        // is closed. Return in the tree takes the selected entry.
        Prompts.ExpectModal<TFormInfo>([&](TFormInfo& dialog) {
            dialog.Picker->PickerButton->trigger();
            dialog.Picker->PickerTree->SelectUnit(entry);
            QTest::keyClick(dialog.Picker->PickerTree, Qt::Key_Return);
            dialog.btnOK->click();
        });
        window.Button3->click();
    }

    QString Content(const QString& set) { return DumpDatabase(*Installation.OpenSet(set)); }
};

TEST_F(UnitCommands, AUnitComesAndGoesInTwoSetsWithoutTouchingAnyOther)
{
    constexpr int Museum = 13;
    // Full dumps taken before any change. After the unit has been added, filled and removed, both
    // sets must match them exactly, including the stored figures.
    const QString wageBefore = Content(WageSet);
    const QString meritBefore = Content(MeritSet);

    Maintain([&](TFormUnitSystem& window) {
        AddFromCatalogue(window, Direct, Museum);
        window.Button1->click();
        // The window now works on the second set, where the new unit is already listed and needs
        // only a tick.
        window.ListBox1->setCurrentItem(window.ListBox1->findItems(MeritSet, Qt::MatchExactly).at(0));
        window.DBTreeViewUnit->NodeOf(Museum)->setCheckState(0, Qt::Checked);
        window.DBTreeViewUnit->SelectUnit(Museum);
        window.editobjjc->setText("市历史博物馆");
    });
    // The wage set comes last, so it is the current one again when the unit is removed.
    for (const QString& set : {MeritSet, WageSet}) {
        Form->NStatDirClick(set);
        ClickUnit(Museum);
        EXPECT_EQ(Form->SelectedUnit().Caption(), "101004 市历史博物馆");
        Type(1, "E9", "42");
        ASSERT_TRUE(Form->NSave(Sender::None));
        EXPECT_EQ(Rows("select X003 from T001 where statunit = 13 and rowno = 3"), "42");
    }

    Maintain([&](TFormUnitSystem& window) {
        window.DBTreeViewUnit->SelectUnit(Museum);
        Prompts.ExpectMessage("是否继续", Answer::Ok);
        window.Button4->click();
    });
    // The unit on show no longer exists, so the window falls back to the top unit.
    EXPECT_EQ(Selected(), City);
    EXPECT_EQ(Content(WageSet), wageBefore);
    EXPECT_EQ(Content(MeritSet), meritBefore);
}

TEST_F(UnitCommands, ASubordinateIsAddedToTheSetAndTheMasterOrToNeither)
{
    const auto add = [&](const QString& code, const QString& message = {}) {
        // The handler copies the texts it needs. An empty message means that the addition is
        // expected to succeed without one.
        Prompts.ExpectModal<TFormInfo>([=](TFormInfo& dialog) {
            dialog.edtForder->setText(code);
            dialog.edtobjjc->setText("分校");
            dialog.btnOK->click();
        });
        if (!message.isEmpty())
            Prompts.ExpectMessage(message);
        Run("AAddSubordinate");
    };
    const QString newUnits = "select objid,parentid,forder from A01 where objid>12";
    ClickUnit(School);
    add("101001", "编码相同或名称相同");
    // The failure comes in the middle of the addition. Neither the set nor the master may keep a
    // part of it.
    Faults.FailWriteContaining("T002");
    add("77", "模拟的写入故障");
    EXPECT_EQ(Rows(newUnits) + RowsText(Installation.OpenMaster()->Query(newUnits)), "");

    // The same code must be accepted now, which shows that the failed attempt has not used it up.
    add("77");
    EXPECT_THAT(Form->StatusLine(), HasText("共1个下级单位"));
    Maintain([](TFormUnitSystem& window) { window.Button7->click(); });
    EXPECT_EQ(Rows(newUnits), "13,6,77");
    // The new unit gets its 8 rows in T001 at once, before anything is entered for it.
    EXPECT_EQ(Rows("select count(*) from T001 where statunit=13"), "8");
}

TEST_F(UnitCommands, MaintenanceOffersToSaveEntriesFirst)
{
    ClickUnit(School);
    Type(1, "E9", "42");
    Prompts.ExpectMessage("是否保存被修改过的数据？", Answer::Yes);
    Maintain([](TFormUnitSystem&) {});
    EXPECT_EQ(Selected(), School);
    EXPECT_EQ(Text(1, "E9"), "42");
}

TEST_F(UnitCommands, MaintenanceKeepsTheClerksSettingsButShowsTheCurrentSetAndUnitsAfresh)
{
    // Leaves three traces: a changed setting, another selected unit and a removed tick. Closing
    // without saving may keep the first only.
    Prompts.ExpectModal<TFormUnitSystem>([this](TFormUnitSystem& window) {
        window.ChbShowInfo->click();
        window.DBTreeViewUnit->SelectUnit(School);
        window.DBTreeViewUnit->NodeOf(Hospital)->setCheckState(0, Qt::Unchecked);
        Prompts.ExpectMessage("是否不保存就退出？", Answer::Yes);
    });
    Run("N36");
    // The master and the current set change while the maintenance window is closed, so a name kept
    // from the first opening would be out of date.
    Installation.OpenMaster()->Execute("update A01 set objjc = '市实验中学' where objid = ?", {School});
    Form->NStatDirClick(MeritSet);
    QFile::remove(ReportSetFile(MeritSet, SetFile::Config));

    Prompts.ExpectModal<TFormUnitSystem>([this](TFormUnitSystem& window) {
        EXPECT_FALSE(window.ChbShowInfo->isChecked());
        EXPECT_FALSE(window.Button1->isEnabled());
        EXPECT_TRUE(window.ListBox1->findItems(MeritSet, Qt::MatchExactly).at(0)->isSelected());
        EXPECT_EQ(window.DBTreeViewUnit->NodeOf(School)->text(0), "101002 市实验中学");
        EXPECT_EQ(window.DBTreeViewUnit->SelectedUnit()->ObjId, City);
        EXPECT_EQ(window.editobjjc->text(), "青岚市");
        // Without the set's configuration file there is nothing to choose from.
        EXPECT_TRUE(window.ComboBox1->count() == 0 && window.ComboBox2->isHidden());
        // Unticking asks nothing now.
        window.DBTreeViewUnit->NodeOf(Hospital)->setCheckState(0, Qt::Unchecked);
        // Button1 wakes on a real change, so the hospital must have been ticked again when the
        // window opened.
        EXPECT_TRUE(window.Button1->isEnabled());
        Prompts.ExpectMessage("是否不保存就退出？", Answer::Yes);
    });
    Run("N36");
}

TEST_F(UnitCommands, DetailsAndSideTablesOpenOnTheSelectedUnit)
{
    ClickUnit(School);
    Prompts.ExpectModal<TFormInfo>([](TFormInfo& dialog) {
        EXPECT_EQ(dialog.Details().Caption(), "101002 市第一中学");
        EXPECT_EQ(dialog.ComboBox1->currentText(), "全额拨款事业单位");
        // N7 shows the details for reading only.
        EXPECT_FALSE(dialog.edtPhone->isEnabled());
    });
    Run("N7");
    Prompts.ExpectModal<TfrmAddPerson>([](TfrmAddPerson& form) { EXPECT_EQ(form.DBEdit2->text(), "数学教师"); });
    Run("N74");
    Prompts.ExpectModal<TfrmFinanceInput>([](TfrmFinanceInput& form) { EXPECT_EQ(form.UnitId, School); });
    Run("N73");
}

} // namespace
} // namespace zorvik
