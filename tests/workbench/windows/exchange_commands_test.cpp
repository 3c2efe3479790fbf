/*
 * Carries figures between offices through the window's own commands: reporting up writes a file,
 * and receiving opens it in a review window before anything is merged. ExpectReview scripts that
 * whole exchange in advance, and the command started afterwards runs into the announced dialogs
 * one by one. The last test chains three installations, whose files lead from county to city to
 * province, and compares the totals at the top with what was typed below.
 */
#include "main_window_fixture.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "workbench/core/report_sets.h"
#include "workbench/core/unit_procedures.h"
#include "workbench/windows/change_unit_form.h"
#include "workbench/windows/review_panel.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace zorvik {
namespace {

const QString KeepEdits = "是否将修改后的数据保存到数据库内？";
const QString Received = "的数据已成功接收到相应的单位下！";

class ExchangeCommands : public MainWindowTest {
protected:
    /// Expects the file dialog and the review window, in which the clerk does `work`, runs both checks and accepts.
    void ExpectReview(const QString& file, Answer keepEdits, const std::function<void(TFormMain&)>& work = {})
    {
        Prompts.ExpectFile(file);
        // `work` is captured by value, because the handler runs only after this function has
        // returned and the default argument is gone.
        Prompts.ExpectModal<TFormMain>([work](TFormMain& review) {
            // Calling an empty std::function would throw.
            if (work)
                work(review);
            // The checks have to come after the edits, since an edit cancels an earlier pass and
            // the accept button stays disabled until both have passed.
            review.Command("A1").trigger();
            review.Command("R1").trigger();
            review.Panel1->BtnStartImport->click();
        });
        Prompts.ExpectMessage(KeepEdits, keepEdits);
    }

    void InstallPackage()
    {
        Prompts.ExpectFile(Installation.Path(Sample::Package));
        Prompts.ExpectMessage("确定接收吗？", Answer::Yes);
        Prompts.ExpectMessage("操作成功！");
        Run("N64");
    }

    // Gives null when no visible item has the name. Callers use the result unchecked, so the set
    // must already be in the menu.
    QAction* SetItem(const QString& name) const
    {
        for (QAction* item : Form->Menu("NStatDir").actions()) {
            if (item->isVisible() && item->text() == name)
                return item;
        }
        return nullptr;
    }

    // Can be initialised here because Installation belongs to the base class and is constructed
    // earlier.
    const QString SampleFile = Installation.Path(Sample::SubordinateFile);
};

TEST_F(ExchangeCommands, ReportUpChecksFirstAndKeepsOutOfTheWorkFolder)
{
    EnsureFolder(Installation.Path("上报"));
    EnsureFolder(Installation.Path("temp/sub"));
    // The chosen path does not mention temp, so the refusal has to come from where the link leads.
    QFile::link(Installation.Path("temp/sub"), Installation.Path("link"));
    ClickUnit(Sample::County);
    Prompts.ExpectFile(Installation.Path("link/x.exd"));
    Prompts.ExpectMessage("不能将上报数据保存在临时目录Temp下。请重新执行上报功能。");
    Run("ToolbarButton971");
    // The suggested name is made up of the year, the unit's code and its name.
    EXPECT_EQ(Prompts.FileRequests.last().InitialPath, Installation.Path("上报/2026_102_云溪县.exd"));

    Form->ADOConnection.Execute("update T001 set X001=X001+1 where statunit=9 and rowno=3");
    // Unit 9 is below County, so one broken subordinate stops the report. No file is announced, as
    // the check comes before the file dialog.
    Prompts.ExpectMessage("[102002 云溪县实验小学] 表校验不正确，不能上报。");
    Run("N21");
}

TEST_F(ExchangeCommands, TheReviewDecidesWhatIsMerged)
{
    const QString before = DumpDatabase(Form->ADOConnection);
    Prompts.ExpectFile(SampleFile);
    Prompts.ExpectModal<TFormMain>([](TFormMain& review) {
        EXPECT_EQ(review.Panel1->EditObjJC->text(), "白沙岭县");
        // Even with every received unit checked, ending the review instead of accepting must leave
        // the database unchanged and the temp folder empty.
        for (const int unit : review.DBTreeViewUnit->Units().Subtree(review.SelectedUnit().ObjId)) {
            review.SelectUnit(unit);
            review.Button1Click();
            review.Button2Click();
            EXPECT_TRUE(review.ReviewChecksPassed) << unit;
        }
        review.Panel1->BtnEndImport->click();
    });
    Run("ToolbarButton977");
    EXPECT_EQ(DumpDatabase(Form->ADOConnection), before);
    EXPECT_TRUE(QDir(Installation.Path("temp")).isEmpty());

    // Writes to B3, whose text is stored in NOTETB, so counting the signature there tells whether
    // the reviewer's edit was merged.
    const auto sign = [](TFormMain& review) { review.Sheet().Dispatch268("改过", 2, 3); };
    const QString signature = "select count(*) from NOTETB where valueStr='改过'";
    // An unsaved edit in the clerk's own window, which receiving must neither save nor discard.
    Type(1, "B3", "未保存");
    ExpectReview(SampleFile, Answer::No, sign);
    Prompts.ExpectMessage("[白沙岭县]2026年[工资统计年报]" + Received);
    Run("N20");
    EXPECT_EQ(Rows(signature), "0");
    // Twelve units of the sample plus the three in the file.
    EXPECT_EQ(Form->DBTreeViewUnit->Units().Subtree(Sample::City).size(), 12 + 3);
    EXPECT_EQ(Selected(), Sample::City);
    EXPECT_EQ(Text(1, "B3"), "未保存");

    ExpectReview(SampleFile, Answer::Yes, sign);
    Prompts.ExpectMessage("单位[ 白沙岭县 ]与当接收单位重复，是否进行覆盖？", Answer::Yes);
    Prompts.ExpectMessage(Received);
    Run("N20");
    // Overwriting replaces the units received before, so there is one signature and not a second
    // copy.
    EXPECT_EQ(Rows(signature), "1");
}

TEST_F(ExchangeCommands, AFileOfAnotherSetIsQuestionedBeforeTheReview)
{
    Form->NStatDirClick(Sample::MeritSet);
    const QString before = DumpDatabase(Form->ADOConnection);
    Prompts.ExpectFile(SampleFile);
    // After No neither a review window nor a further message is announced, so the command has to
    // end here.
    Prompts.ExpectMessage("可能是另一套报表的数据", Answer::No);
    Run("N20");
    EXPECT_EQ(DumpDatabase(Form->ADOConnection), before);
}

TEST_F(ExchangeCommands, AClashingUnitIsRenamedInItsDialog)
{
    // Gives an existing unit the name of the unit in the file, under a different code, so that
    // only the names clash.
    Installation.OpenMaster()->Execute("update A01 set objjc='白沙岭县' where objid=4");
    ExpectReview(SampleFile, Answer::No);
    Prompts.ExpectMessage("是否修改当前上报单位名称？", Answer::Yes);
    Prompts.ExpectModal<TChangeUnitForm>([](TChangeUnitForm& form) {
        EXPECT_FALSE(form.EdtUnitCode->isEnabled());
        // The surrounding blanks must be trimmed before the name is stored, as the last comparison
        // shows.
        form.EdtUnitName->setText(" 白沙岭新区 ");
        form.BtnOk->click();
    });
    Prompts.ExpectMessage("[白沙岭新区]2026年");
    Run("N20");
    EXPECT_EQ(Rows("select objjc from A01 where forder='104'"), "白沙岭新区");
}

TEST_F(ExchangeCommands, TheRebuiltMenuOffersOnlyUsableSets)
{
    // A subfolder inside a usable set must not turn its item into a submenu. A folder holding only
    // another folder does become one, and folders without a set are shown disabled.
    EnsureFolder(ReportSetFile(Sample::MeritSet, "doc"));
    EnsureFolder(ReportSetFolder("备份") + "2025");
    EnsureFolder(ReportSetFolder("空"));
    InstallPackage();

    EXPECT_EQ(Form->ReportFolder, Sample::WageSet);
    EXPECT_FALSE(SetItem("空")->isEnabled());
    EXPECT_FALSE(SetItem("备份")->menu()->actions().at(0)->isEnabled());
    for (const QString& set : {Sample::MeritSet, Sample::PackageSet}) {
        SetItem(set)->trigger();
        EXPECT_EQ(Form->ReportFolder, set);
    }
}

/// Three offices, each with a program folder of its own.
class ThreeLevels : public ExchangeCommands {
protected:
    /// Makes the office's folder the program folder, with a registry of only itself, and takes up the package's set.
    void Open(const SampleInstallation& office, const QString& code, const QString& name)
    {
        // The old window has to go before Activate changes the program folder beneath it. Start
        // then reads the register that has just been cut down to one unit.
        Form.reset();
        office.Activate();
        office.OpenMaster()->Execute("delete from A01 where objid<>1");
        office.OpenMaster()->Execute("update A01 set forder=?, objjc=?", {code, name});
        Start();
        InstallPackage();
        SetItem(Sample::PackageSet)->trigger();
    }

    /// Adds a unit below the office and types its figures, in the same proportions for every unit.
    void Enter(const SampleInstallation& office, const QString& code, int people)
    {
        Unit unit{.ObjId = NextFreeId, .ParentId = RootUnitId, .Forder = code, .Objjc = "单位" + code};
        // The id given by the master register is used again in the set, so that both know the unit
        // by the same number.
        unit.ObjId = InsertUnit(*office.OpenMaster(), unit, Sample::Year, 0);
        InsertUnit(Form->ADOConnection, unit, Sample::Year, 2);
        Form->RequeryTree();
        ClickUnit(unit.ObjId);
        Type(1, "D8", QString::number(people));
        Type(1, "F10", QString::number(2 * people));
        Type(2, "C9", QString::number(3 * people));
        Type(2, "E9", QString::number(people * 1.25));
        Run("N70");
        Run("N5");
        ClickUnit(RootUnitId);
    }

    void Receive(const QString& file, bool again = false)
    {
        ExpectReview(file, Answer::No);
        if (again)
            Prompts.ExpectMessage("是否进行覆盖？", Answer::Yes);
        Prompts.ExpectMessage(Received);
        Run("N20");
    }

    void Sum() { Run("ToolbarButton9710"); }

    void ReportUpTo(const QString& file)
    {
        Prompts.ExpectFile(file);
        Prompts.ExpectMessage("操作成功！");
        Run("N21");
    }
};

TEST_F(ThreeLevels, WhatIsTypedInTheCountyAndTheCityAddsUpInTheProvince)
{
    for (const char* done : {"计算完毕!", "数据保存成功。", "汇总数据完毕!"})
        Prompts.AllowMessage(done);
    const QString fromCounty = Installation.Path("county.exd");
    const QString fromCity = Installation.Path("city.exd");
    // Every office has a root unit with id 1, so received units cannot simply keep their ids. The
    // parents are therefore compared by code further down.
    const SampleInstallation county, city, province;

    Open(county, "30", "县");
    Enter(county, "31", 1);
    Enter(county, "32", 10);
    Sum();
    ReportUpTo(fromCounty);

    Open(city, "20", "市");
    Enter(city, "21", 100);
    Receive(fromCounty);
    Sum();
    ReportUpTo(fromCity);

    Open(province, "10", "省");
    Enter(province, "11", 1000);
    Receive(fromCity);
    Sum();
    // The people add up to 1+10+100+1000 = 1111. X004 is twice that, X001 is the sum of both,
    // 3333, and D7 on page 2 is 1111 times 1.25.
    EXPECT_EQ(Rows("select X001,X002,X004 from T001 where statunit=1 and rowno=1"), "3333,1111,2222");
    EXPECT_EQ(Text(2, "D7"), "1388.75");
    EXPECT_EQ(Rows("select trim(u.forder),trim(p.forder) from A01 u, A01 p where u.parentid=p.objid order by 1"),
              "11,10;20,10;21,20;30,20;31,30;32,30");

    // Gives every unit a second year with other figures. Receiving the same file again may replace
    // 2026 only and has to arrive at the same ids, or the dumps would differ.
    Form->ADOConnection.Execute("insert into T001 select statunit,'2025',rowno,X001+1,X002,X003,X004 from T001");
    const QString before = DumpDatabase(Form->ADOConnection);
    Receive(fromCity, true);
    EXPECT_EQ(DumpDatabase(Form->ADOConnection), before);
    // The window still works in the province's folder, and the three installations end with this
    // test, before the fixture's own members.
    Form.reset();
}

} // namespace
} // namespace zorvik
