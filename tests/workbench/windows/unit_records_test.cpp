/*
 * Drives two entry forms through their own widgets and compares what lands in the database with
 * the expected rows. The forms write over the same connection that the tests query, and an
 * expected prompt or write fault is set up before the click that meets it.
 */
#include "support/data/test_database.h"
#include "support/data/write_faults.h"
#include "support/testing.h"
#include "support/workbench/sample_installation.h"
#include "workbench/core/set_config.h"
#include "workbench/windows/add_person_form.h"
#include "workbench/windows/finance_input_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/qtestkeyboard.h>

namespace zorvik {
namespace {

class UnitRecords : public testing::Test {
protected:
    QString Items(const QString& table = "A02")
    {
        // Sorted by the amount, so a changed figure can also move its row within the text.
        return RowsText(Db->Query("select X003, statsum from " + table + " where statunit = 6 order by 2"));
    }

    SampleInstallation Installation;
    ScriptedPrompts Prompts;
    WriteFaults Faults;
    // Declared after Installation, which opens it, so the connection is closed before the
    // installation is destroyed.
    std::unique_ptr<TADOConnection> Db = Installation.OpenSet();
    const TIniFile Config = SetConfigIni(Sample::WageSet);
    const Unit School{.ObjId = Sample::School, .Objjc = "市第一中学"};
};

TEST_F(UnitRecords, AnAllowanceItemIsStoredOnlyWhenCompleteAndValid)
{
    const QString before = Items();
    TfrmFinanceInput form(*Db, School, Config, false);
    form.show();
    // Expects one message and unchanged rows. The steps below fill one field at a time, so each
    // message shows which check comes next.
    const auto refused = [&](const QString& message) {
        Prompts.ExpectMessage(message);
        form.BtnPost->click();
        Prompts.Verify();
        EXPECT_EQ(Items(), before);
    };
    form.BtnInsert->click();
    refused("报表名称必须填写");
    ASSERT_EQ(form.DBEdit4->count(), 1);
    form.DBEdit4->setCurrentText("工资");
    refused("津补贴或其它项目必须填写");
    form.DBEdit1->setText("班主任津贴");
    refused("项目分类必须填写");
    form.DBComboBox1->setCurrentText("其它");
    form.DBEdit2->setText("12,5");
    refused("“12,5”不是有效的合计");
    form.DBEdit2->setText("12.5");
    // The entry is valid by now, so just the write fails. The form keeps the entry, and the second
    // click stores it without retyping.
    Faults.FailWrite(1);
    refused("故障");

    form.BtnPost->click();
    EXPECT_EQ(RowsText(Db->Query("select * from A02 where statsum = 12.5")),
              "6,工资,班主任津贴,其它,12.5,null,null,null");
    EXPECT_EQ(form.DBGridEh1->rowCount(), 4);
    EXPECT_FALSE(form.BtnPost->isEnabled());
}

TEST_F(UnitRecords, ReviewEditsTheReceivedCopyAndNoEntryIsLostUnasked)
{
    Db->Execute("select * into TempA02 from A02");
    const QString own = Items();
    TfrmFinanceInput form(*Db, School, Config, true);
    form.show();
    ASSERT_EQ(form.DBEdit1->text(), "取暖及交通补贴");
    form.DBEdit2->setText("1");
    // Moving to another row stores the 1 just typed: it turns up in TempA02 at the end.
    form.DBGridEh1->selectRow(1);
    EXPECT_EQ(form.DBEdit2->text(), "225.14");

    Prompts.ExpectMessage("确认要删除所选的记录吗？", Answer::Cancel);
    form.BtnDelete->click();
    EXPECT_EQ(form.DBGridEh1->rowCount(), 3);
    Prompts.ExpectMessage("确认要删除所选的记录吗？", Answer::Ok);
    form.BtnDelete->click();

    form.DBEdit2->setText("9");
    // Drops the 9 and brings back the stored 337.72.
    form.BtnCancel->click();
    EXPECT_EQ(form.DBEdit2->text(), "337.72");
    form.DBEdit2->setText("2");
    Prompts.ExpectMessage("要保存吗", Answer::Cancel);
    EXPECT_FALSE(form.close());
    Prompts.ExpectMessage("要保存吗", Answer::Yes);
    EXPECT_TRUE(form.close());
    EXPECT_EQ(Items("TempA02"), "取暖及交通补贴,1;生活性补贴,2");
    EXPECT_EQ(Items(), own);
}

TEST_F(UnitRecords, APlanAddsItsTwoCountsAndKeepsAValueItsListLacks)
{
    Db->Execute("update A04 set X005 = '博士'");
    TfrmAddPerson form(*Db, School, Config);
    form.show();
    form.DBEdit5->setText("7");
    form.BtnInsert->click();
    // Of these keys only the 3 is kept, so the new plan ends with X010 = 3, X011 null and the sum
    // X009 = 3.
    QTest::keyClicks(form.DBEdit4, "a3-.");
    form.BtnPost->click();
    const Recordset plans = Db->Query("select X005, X009, X010, X011 from A04 where statunit = 6 order by rowid");
    // The sum follows the edit: X010 kept its 2, X011 became 7, and X009 is 2 + 7 = 9.
    EXPECT_EQ(plans.Rows.front(), (Values{"博士", 9, 2, 7}));
    EXPECT_EQ(plans.Rows.back(), (Values{nullptr, 3, 3, nullptr}));
}

} // namespace
} // namespace zorvik
