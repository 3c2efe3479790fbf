// The real program on a real display, worked by keyboard and mouse as a clerk would.

#include "desktop.h"

#include "data/recordset_file.h"
#include "exchange/archive/folder_archive.h"
#include "support/data/test_database.h"
#include "support/testing.h"
#include "support/workbench/sample_installation.h"
#include "workbench/core/program_settings.h"

#include <QCoreApplication>
#include <QFile>

namespace zorvik {
namespace {

/// The items of the menu "数据", which not all have a letter, by their distance from its first.
enum DataItem { CalculateAll = 1, CheckAllUnits = 5, Save, Sum, Receive, ReportUp };

class EndToEndTest : public testing::Test {
protected:
    void Choose(DataItem item) { Screen.Press("alt+d " + QString("Down ").repeated(item) + "Return"); }

    void Confirm(const QStringList& titles)
    {
        for (const QString& title : titles) {
            Screen.AwaitWindow(title);
            Screen.Press("Return");
        }
    }

    void ConfirmAndReturn(const QStringList& titles)
    {
        Confirm(titles);
        Screen.AwaitWindow(Sample::WageSet);
    }

    /// The empty space below the units.
    void ClickTree() { Screen.ClickNearFoot(60, 200); }

    /// Into cell D9 of the first page: the women among the civil servants in general administration.
    void EnterWomen(int number)
    {
        Screen.Press("ctrl+Home " + QString("Down ").repeated(7) + "Right Right Right");
        Screen.Type(QString::number(number));
        Screen.Press("Return");
    }

    /// Of that row, and of the total that a formula makes of it.
    QList<int> Women(int unit) const
    {
        return Installation.OpenSet()->QueryIntegers(
            QString("select X002 from T001 where statunit=%1 and stattime='2026' and rowno in (1,3) order by rowno")
                .arg(unit));
    }

    SampleInstallation Installation;
    Desktop Screen;
};

TEST_F(EndToEndTest, AClerkEntersChecksSumsReportsUpAndReceives)
{
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/Zorvik", Installation.Path("Zorvik")));
    ASSERT_TRUE(QFile::copy(Installation.Path(Sample::SubordinateFile), Installation.Path("county.exd")));
    ChooseStatYear("2025");
    const QList<int> bureau = Women(Sample::Bureau);
    const QList<int> direct = Women(Sample::Direct);
    const int entered = bureau[1] + 3;

    Screen.Start(Installation.Path("Zorvik"));
    Screen.AwaitWindow("选择年份");
    Screen.Press("Down Return");
    Screen.AwaitWindow(Sample::WageSet);

    // More women than people can be saved, but don't pass the check.
    ClickTree();
    Screen.Press("Down Down Tab");
    EnterWomen(999);
    Choose(Save);
    ConfirmAndReturn({"信息"});
    ASSERT_EQ(Women(Sample::Bureau)[1], 999);
    Choose(CheckAllUnits);
    ConfirmAndReturn({"信息"});

    EnterWomen(entered);
    Choose(CalculateAll);
    ConfirmAndReturn({"提示"});
    Choose(Save);
    ConfirmAndReturn({"信息"});

    ClickTree();
    Screen.Press("Up");
    Choose(Sum);
    ConfirmAndReturn({"选择要汇总的单位", "信息", "提示", "信息"});
    Choose(ReportUp);
    ConfirmAndReturn({"上报数据", "信息"});

    Screen.Press("Up");
    Choose(Receive);
    Screen.AwaitWindow("接收数据");
    Screen.Type("county.exd");
    Screen.Press("Return");
    // The review window, whose button "接收" wants both checks first.
    Screen.AwaitWindow("接收数据");
    Screen.Press("alt Right Down a alt Right Down r");
    ClickTree();
    Screen.Press("shift+Tab shift+Tab space");
    ConfirmAndReturn({"信息", "信息"});

    Screen.Press("alt+f x");
    ASSERT_EQ(Screen.AwaitExit(), 0) << Screen.Output().toStdString();

    EXPECT_EQ(SettingsIni().ReadString("COMMON", "统计时间"), "2026");
    EXPECT_EQ(Women(Sample::Bureau), QList({bureau[0] + 3, entered}));
    EXPECT_EQ(Women(Sample::Direct), QList({direct[0] + 3, direct[1] + 3}));

    const QTemporaryDir sent;
    UnpackArchive(Installation.Path("2026_101_市直属单位.exd"), sent.path(), UnpackQuestions::None);
    const auto set = Installation.OpenSet();
    EXPECT_THAT(
        RowsText(LoadRecordset(sent.filePath("T001"))).split(';'),
        testing::UnorderedElementsAreArray(
            RowsText(set->Query("select * from T001 where statunit in (2,5,6,7) and stattime='2026'")).split(';')));

    const QString newUnits = "select objid,parentid,objjc from A01 where objid>12 order by objid";
    EXPECT_EQ(RowsText(set->Query(newUnits)), "13,1,白沙岭县;14,13,白沙岭县教育局;15,13,白沙岭县中心小学");
    EXPECT_EQ(RowsText(Installation.OpenMaster()->Query(newUnits)), RowsText(set->Query(newUnits)));
    EXPECT_EQ(Women(13), QList({91, 26}));
    EXPECT_TRUE(set->GetTableNames().filter("temp", Qt::CaseInsensitive).isEmpty());
}

} // namespace
} // namespace zorvik
