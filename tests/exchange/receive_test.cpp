/*
 * Checks that a file reported up by a subordinate is merged into the report set and the master
 * database completely or not at all. A test bends the sample data or the packed file, then Receive
 * unpacks it, loads it into temporary tables of the set and merges it below a chosen parent. Known
 * units keep their ids, and new ones get ids that no database or table still uses. Questions to
 * the clerk are scripted before the call, in the order they appear. Comparing dumps of both
 * databases from before and after shows whether a refusal or failure left traces.
 */
#include "exchange_fixture.h"

#include "data/database_file.h"
#include "platform/files.h"
#include "sheet/cell5_control.h"
#include "workbench/core/report_sets.h"
#include "workbench/core/unit_maintenance.h"

#include <QDir>

namespace zorvik {
namespace {

using enum MergeOutcome;

const QString Overwrite = "是否进行覆盖？";
const QString Succeeded = "的数据已成功接收到相应的单位下！";
const QString GivenUp = "用户放弃接收数据！";
const QString Retry = "的数据接收到到相应的单位下失败！请重试。";
/// Turn the county and its three units into strangers to this installation.
const QStringList AsStrangers{"update A01 set forder='9' & forder, objjc='新' & objjc"};

class ReceiveTest : public ExchangeTest {
protected:
    MergeOutcome Receive(int targetParent = Sample::City, const std::function<void()>& afterReview = {})
    {
        // Declared before the file so that it is destroyed after it, since the received file works
        // in this folder.
        const WorkFolder work;
        const ReceivedFile file(*Set, File, Sample::Year, work);
        ColumnCounts columns;
        for (const int page : file.Pages())
            columns[page] = ColumnCount;
        // Runs when the temporary tables are loaded but not yet merged, which lets a test alter
        // them in between.
        if (afterReview)
            afterReview();
        return MergeReceivedUnits(*Set,
                                  {file.TopUnitId(), targetParent, Sample::Year, Sample::WageSet, columns, Rename});
    }

    /// The units as both databases have them, which must be alike.
    QString Units(const QString& condition) const
    {
        // The code is trimmed because its column may be padded with spaces.
        const QString sql = "select objid,parentid,trim(forder) from A01 where " + condition + " order by objid";
        EXPECT_EQ(RowsText(Master->Query(sql)), Rows(sql));
        return Rows(sql);
    }

    /// All of a unit's rows without its objid.
    QString DataOf(int unit) const
    {
        QString text;
        for (const QString table : {"T001", "T002", "T003", "T004", "A02", "A04", "NOTETB"}) {
            QStringList fields = Set->GetFieldNames(table);
            // Without the id, the rows of a unit can be compared with those of its copy under
            // another id. Sorting by all remaining fields makes the order of insertion irrelevant.
            fields.removeIf([](const QString& name) { return name.toLower() == "statunit"; });
            text +=
                Rows(QString("select %1 from %2 where statunit=%3 order by %1").arg(fields.join(','), table).arg(unit));
        }
        return text;
    }

    int ColumnCount = 7;
    // Left unset unless a test expects a clash of codes or names.
    std::function<bool(const UnitClash&)> Rename;
};

TEST_F(ReceiveTest, FilesThatWouldLoseFiguresAreRefusedAndLeaveNothingBehind)
{
    const QString before = Everything();
    const auto bendUnits = [&](const std::function<void(std::vector<Values>&)>& bend) {
        // Every call starts from a fresh report, so the faults do not add up.
        Repack(ReportUp(Sample::County), [&](const QString& folder) {
            Recordset units = LoadRecordset(folder + "A01");
            bend(units.Rows);
            SaveRecordset(units, folder + "A01");
        });
        return ErrorOf([&] { Receive(); });
    };
    const auto notOneTree = HasText("不是一个单位及其下级单位");
    // Column 0 is the unit's id and column 1 its parent. The four cases are a parent that is not
    // in the file, a top unit placed under its own child, a unit that is its own parent, and an id
    // used twice.
    EXPECT_THAT(bendUnits([](auto& rows) { rows[1][1] = 77; }), notOneTree);
    EXPECT_THAT(bendUnits([](auto& rows) { rows[0][1] = rows[1][0]; }), notOneTree);
    EXPECT_THAT(bendUnits([](auto& rows) { rows[1][1] = rows[1][0]; }), notOneTree);
    EXPECT_THAT(bendUnits([](auto& rows) { rows[2][0] = rows[1][0]; }), notOneTree);
    EXPECT_THAT(bendUnits([](auto& rows) { rows.clear(); }), HasText("没有单位信息"));

    Repack(ReportUp(Sample::County), [](const QString& folder) { WriteFileBytes(folder + "T002", "junk"); });
    EXPECT_THAT(ErrorOf([&] { Receive(); }), HasText("不是本系统的数据文件"));

    ReportUp(Sample::County);
    EXPECT_THAT(ErrorOf([&] { ReceivedFile(*Set, File, "2027", WorkFolder()); }), HasText("2026年的数据"));

    QByteArray bytes = ReadFileBytes(File);
    // The last byte belongs to T004, the last entry packed, so damage at the very end must be
    // found before anything is merged.
    bytes.back() = ~bytes.back();
    WriteFileBytes(File, bytes);
    EXPECT_EQ(ErrorOf([&] { Receive(); }), "压缩文件已损坏，其中的“T004”无法读取，不能使用这个文件。");

    Repack(ReportUp(Sample::County), [](const QString& folder) { QFile::remove(folder + "A01"); });
    Prompts.ExpectMessage("文件格式不正确，无法接收。\r\n请确认您选择的文件为正确的上报文件。\r\n文件：\"" + File +
                          '"');
    EXPECT_THROW(Receive(), SilentAbort);

    // One comparison covers all the refusals above, so a trace left by any of them would show.
    EXPECT_EQ(Everything(), before);
    EXPECT_TRUE(QDir(TempFolderPath()).isEmpty());
}

TEST_F(ReceiveTest, NewUnitsArriveWithAllTheirDataUnderIdsThatNobodyHad)
{
    Set->Execute("insert into A04 (statunit,X002,X013) values (8,'2026年3月','无')");
    Set->Execute("insert into NOTETB values (1,9,9,8,'2026','甲')");
    // Unit 20 has figures but no entry in A01. New ids must pass over it, or a new unit would
    // inherit these rows, so they start at 21 and not at 13.
    Set->Execute("insert into T003 (statunit,stattime,rowno) values (20,'2019',1)");
    const QString sent = DataOf(8);
    // The top unit is not the one with the smallest objid.
    ReportUp(11, AsStrangers + QStringList{"update A01 set parentid=11 where objid=3"});

    Prompts.ExpectMessage("[新松浦区民政局]2026年[工资统计年报]" + Succeeded);
    EXPECT_EQ(Receive(Sample::Direct), Done);
    EXPECT_EQ(Units("objid>12"), "21,2,9103001;22,21,9102;23,22,9102001;24,22,9102002;25,22,9102003");
    // Ids are given from the top down: 21 is the old 11, 22 the county, and 23 the old unit 8,
    // whose rows were saved above.
    EXPECT_EQ(DataOf(23), sent);
    EXPECT_EQ(Rows("select FuZeRen,searchflag,HYFL from A01 where objid=23"), "宋怀安 ,1,公共管理 ");
    EXPECT_TRUE(Set->GetTableNames().filter("temp", Qt::CaseInsensitive).isEmpty());
}

TEST_F(ReceiveTest, AnIdThatOnlyAnotherSetStillHoldsGoesToNoNewUnit)
{
    const QString meritFile = ReportSetFile(Sample::MeritSet, SetFile::Database);
    Prompts.AllowMessage(Overwrite, Answer::Yes);
    Prompts.AllowMessage(Succeeded);
    // The unit has left the registry, but the other set has not been brought in line.
    const auto dropUnitOfOtherSet = [&](int id) {
        // The unit goes into the other set alone; the master database does not know it.
        Installation.OpenSet(Sample::MeritSet)
            ->Execute("insert into A01 (objid,parentid,forder,objjc) values (?,3,'102099','撤销的单位')", {id});
        // The file is masked again so that the test can check that looking for ids in it leaves it
        // masked.
        MaskDatabase(meritFile);
    };

    dropUnitOfOtherSet(13);
    ReportUp(Sample::Bureau, AsStrangers);
    EXPECT_EQ(Receive(), Done);
    // The highest id in both databases is 12, but 13 is taken in the other set, so the new unit
    // gets 14.
    EXPECT_EQ(Units("objid>12"), "14,1,9101001");
    EXPECT_TRUE(IsDatabaseMasked(meritFile));

    dropUnitOfOtherSet(15);
    UnitMaintenance maintenance(*Set, Sample::WageSet);
    maintenance.Open();
    maintenance.AddUnit({.ParentId = Sample::City, .Forder = "199", .Objjc = "新设单位"});
    // Adding a unit by hand follows the same rule: 14 has been given, 15 is held by the other set,
    // so 16 is next.
    EXPECT_EQ(Master->Scalar("select objid from A01 where forder='199'").AsInteger(), 16);

    // A set that can't be read might hold any id. It stops new units, but not the known ones.
    WriteFileBytes(meritFile, "junk");
    // The county and its units are known here and need no new ids, so the unreadable set does not
    // matter.
    ReportUp(Sample::County);
    EXPECT_EQ(Receive(), Done);
    ReportUp(Sample::School, AsStrangers);
    Prompts.ExpectMessage(meritFile);
    Prompts.ExpectMessage(Retry);
    EXPECT_EQ(Receive(), Failed);
}

TEST_F(ReceiveTest, AUnitThatTheFileLacksKeepsItsPlaceAndFiguresInAnotherSet)
{
    const QString merit = DumpDatabase(*Installation.OpenSet(Sample::MeritSet)); // has unit 9, but not 8 or 10
    ReportUp(Sample::County, {"delete from A01 where objid in (8,9)"});
    Prompts.ExpectMessage(Overwrite, Answer::Yes);
    Prompts.ExpectMessage(Succeeded);
    EXPECT_EQ(Receive(), Done);
    const QString children = "select objid from A01 where parentid=3 order by 1";
    // Units 8 and 9 both leave the receiving set. The master database keeps 9, because the other
    // set still has it, and drops 8, which no other set holds.
    EXPECT_EQ(Rows(children), "10");
    EXPECT_EQ(RowsText(Master->Query(children)), "9;10");

    UnitMaintenance maintenance(*Set, Sample::WageSet);
    maintenance.Open();
    maintenance.Synchronise(Sample::MeritSet);
    // Bringing the other set in line must not change it, apart from padding with spaces.
    EXPECT_EQ(DumpDatabase(*Installation.OpenSet(Sample::MeritSet)).remove(' '), QString(merit).remove(' '));
}

TEST_F(ReceiveTest, OverwritingKeepsTheIdsAndOtherYearsOfUnitsThatComeAgain)
{
    Set->Execute("insert into T001 (statunit,stattime,rowno,X001) values (9,'2019',1,42),(10,'2019',1,43)");
    // The report drops unit 8, renames 9, moves 10 below 9 and brings unit 12 into the county
    // under a new code.
    ReportUp(Sample::County,
             {"update T001 set X001=7 where statunit=9", "delete from A01 where objid=8",
              "update A01 set objjc='改名小学' where objid=9", "update A01 set parentid=9 where objid=10",
              "update A01 set parentid=3, forder='102009' where objid=12"});
    Prompts.ExpectMessage("单位[青岚市]下已经存在编码为[ 102 ]的单位[ 云溪县 ]," + Overwrite, Answer::Yes);
    Prompts.ExpectMessage(Succeeded);
    EXPECT_EQ(Receive(), Done);
    // Units 9 and 10 are recognised by their codes and keep their ids despite the new name and
    // parent. The unit from elsewhere has a code unknown here, so it arrives as 13 and not under
    // the id 12 it had in the file.
    EXPECT_EQ(Units("forder like '102%'"), "3,1,102;9,3,102002;10,9,102003;13,3,102009");
    EXPECT_EQ(Rows("select statunit,X001 from T001 where stattime='2019' order by 1"), "9,42;10,43");
    EXPECT_EQ(Rows("select distinct X001 from T001 where statunit=9 and stattime='2026'"), "7");

    const QString once = Everything();
    Prompts.ExpectMessage(Overwrite, Answer::Yes);
    Prompts.ExpectMessage(Succeeded);
    EXPECT_EQ(Receive(), Done);
    // Receiving the same file twice must add no rows and give no new ids.
    EXPECT_EQ(Everything(), once);

    Prompts.ExpectMessage(Overwrite, Answer::No);
    Prompts.ExpectMessage(GivenUp);
    EXPECT_EQ(Receive(), Declined);
    EXPECT_EQ(Everything(), once);
}

TEST_F(ReceiveTest, FiguresWithoutAPlaceInTheBookAreNamed)
{
    const TCell5Control book;
    OpenCellFile(*book.Sheet, ReportSetFile(Sample::WageSet, SetFile::Reports));
    const auto misfits = [&](const QString& file) {
        const WorkFolder work;
        return ReceivedFile(*Set, file, Sample::Year, work).Misfits(*book.Sheet, Pages);
    };
    // A column unknown to the book is no misfit as long as it holds nothing but zero.
    EXPECT_THAT(misfits(ReportUp(Sample::Bureau, {"alter table T001 add column X020 float", "update T001 set X020=0"})),
                testing::IsEmpty());

    // The column can be added a second time because ReportUp takes its changes back.
    ReportUp(Sample::Bureau, {"alter table T001 add column X020 float", "update T001 set X020=1",
                              "insert into T003 (statunit,stattime,rowno,X001) values (5,'2026',40,1)"});
    // Renaming the table produces two complaints at once: page 2 is missing, and page 9 does not
    // exist in the book.
    Repack(File, [](const QString& folder) { QFile::rename(folder + "T002", folder + "T009"); });
    EXPECT_THAT(misfits(File), testing::ElementsAre(HasText("“人员”的行或列"), HasText("没有“工资”"),
                                                    HasText("“变动”的行或列"), HasText("没有第9页")));
}

TEST_F(ReceiveTest, OnlyReceivedPagesAndSharedColumnsAreCopied)
{
    const QString page2 = Rows("select * from T002 where statunit=5");
    Repack(ReportUp(Sample::Bureau, {"update T003 set X001=1,X002=2,X003=3,X004=4"}), [](const QString& folder) {
        QFile::remove(folder + "T002");
        QFile::copy(folder + "T001", folder + "T009");
        QFile::copy(folder + "T001", folder + "Other");
        WriteFileBytes(folder + "说明.txt", "passed over");
    });
    ColumnCount = 3;
    Prompts.AllowMessage(Overwrite, Answer::Yes);
    Prompts.ExpectMessage(Succeeded);
    // Of the four values sent, X002 is lost because the temporary table no longer has the column,
    // and X004 because only three columns are to be copied. X001 and X003 arrive.
    EXPECT_EQ(Receive(Sample::Direct, [&] { Set->Execute("alter table tempT003 drop column X002"); }), Done);
    EXPECT_EQ(Rows("select distinct X001,X002,X003,X004 from T003 where statunit=5 and stattime='2026'"),
              "1,null,3,null");
    // The file has no T002, so the page received earlier must stay and not be emptied.
    EXPECT_EQ(Rows("select * from T002 where statunit=5"), page2);
}

TEST_F(ReceiveTest, AClashOfTheLastChildIsPutToTheClerkAndDecidesTheWholeMerge)
{
    struct Clash {
        QString Change;
        QString Question;
        bool CodeClashes;
    };
    // This change runs after the one that makes the units strangers, so unit 10 ends up with the
    // plain code 101001 of a unit that exists here. In the second case it takes the name of
    // another unit in the same file.
    const Clash clashes[] = {{"update A01 set forder='101001' where objid=10",
                              "单位[ 新云溪县农技推广站 "
                              "]的信息和节点[市直属单位]下的单位[市发展改革局]编码存在重复，是否修改当前上报单位数据？",
                              true},
                             {"update A01 set objjc='新云溪县财政局' where objid=10",
                              "当前接收单位中存在不同编码的单位[ 新云溪县财政局 ],是否修改当前上报单位名称？", false}};
    for (const Clash& clash : clashes) {
        // Removes the units that the previous case received, so both cases start from ids up to
        // 12.
        Set->Execute("delete from A01 where objid>12");
        Master->Execute("delete from A01 where objid>12");
        const QString before = Everything();
        ReportUp(Sample::County, AsStrangers + QStringList{clash.Change});
        const QString question = clash.Question + "\r\n如果选择“否”，将退出本次接收！";

        // Refusing the question and agreeing to it without then renaming must both end the whole
        // merge, even though the units before the clash were already dealt with.
        Rename = [](const UnitClash&) { return false; };
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            Prompts.ExpectMessage(question, answer);
            Prompts.ExpectMessage(GivenUp);
            EXPECT_EQ(Receive(), Declined);
            EXPECT_EQ(Everything(), before);
        }

        // The first attempt changes nothing, so the question comes again.
        int attempts = 0;
        Rename = [&](const UnitClash& unit) {
            EXPECT_EQ(unit.CodeClashes, clash.CodeClashes);
            // The quotes in the code and the name would break any statement that pastes them in
            // unescaped. In the case of the name the code remains 9102003.
            if (++attempts == 2)
                RenameReceivedUnit(unit.CodeClashes ? "9'9" : "", "农技'站", *Set, unit.ObjId);
            return true;
        };
        Prompts.ExpectMessage(question, Answer::Yes);
        Prompts.ExpectMessage(question, Answer::Yes);
        Prompts.ExpectMessage("[新云溪县]2026年");
        EXPECT_EQ(Receive(), Done);
        EXPECT_THAT(Units("objjc='农技''站'"), HasText(clash.CodeClashes ? ",9'9" : ",9102003"));
    }
}

TEST_F(ReceiveTest, TheSameUnitUnderAnotherParentEndsTheMerge)
{
    const QString before = Everything();
    // All units but 10 become strangers. Unit 10 therefore matches one that sits below the old
    // county, while its parent in the file is a new one.
    ReportUp(Sample::County, {AsStrangers[0] + " where objid<>10"});
    Prompts.ExpectMessage("在单位[ 云溪县 ] 下面存在和当前接收单位完全相同的单位，接收不能继续进行，请检查！");
    Prompts.ExpectMessage("[新云溪县]2026年[工资统计年报]" + Retry);
    EXPECT_EQ(Receive(), Failed);

    // The reported unit is the very one chosen as the parent to receive it.
    ReportUp(Sample::City);
    Prompts.ExpectMessage("单位[ 青岚市 ] 和当前接收单位完全相同，接收不能继续进行，请检查！");
    Prompts.ExpectMessage(Retry);
    EXPECT_EQ(Receive(), Failed);
    EXPECT_EQ(Everything(), before);
}

TEST_F(ReceiveTest, AFailureAtAnyWriteLeavesBothDatabasesAsTheyWere)
{
    ReportUp(Sample::District, {"update T001 set X001=7", "update A01 set forder='103009' where objid=12"});
    const WorkFolder work;
    const ReceivedFile file(*Set, File, Sample::Year, work);
    const MergeRequest request{file.TopUnitId(), Sample::City, Sample::Year, Sample::WageSet, {{1, 7}, {2, 7}}};
    const QString before = Everything();
    Prompts.AllowMessage(Overwrite, Answer::Yes);
    Prompts.AllowMessage("");

    // Round n lets the nth write fail. The loop ends with the first round that finishes before its
    // fault is due, so every write of the merge has failed once.
    int write = 1;
    for (;; ++write) {
        // Only messages of this round may count as its report.
        Prompts.Messages.clear();
        Faults.FailWrite(write);
        // The fault may come out as an exception or as a message to the clerk, so both texts are
        // collected.
        QString told = ErrorOf([&] { MergeReceivedUnits(*Set, request); });
        for (const MessageRequest& message : Prompts.Messages)
            told += message.Text;
        if (!Faults.Fired())
            break;
        EXPECT_THAT(told, testing::AllOf(HasText("模拟的写入故障"), testing::Not(HasText(Succeeded)))) << write;
        // Stops the test at once, since the following rounds need an untouched start.
        ASSERT_EQ(Everything(), before) << write;
    }
    // The last fault was set but did not strike, and it would otherwise hit a later write.
    Faults.Disarm();
    // Guards against a loop that ends early and proves nothing.
    EXPECT_GT(write, 40);
    EXPECT_EQ(Units("parentid=4"), "11,4,103001;13,4,103009");
}

TEST_F(ReceiveTest, ReceivingAgainMendsACrashBetweenTheTwoCommits)
{
    ReportUp(Sample::County, AsStrangers);
    Prompts.AllowMessage(Succeeded);
    {
        // The outer transaction on the set is rolled back at the end of the block, while the
        // master database has committed. That is the state after a crash between the two commits.
        const Transaction lostInTheCrash(*Set);
        EXPECT_EQ(Receive(), Done);
    }
    EXPECT_EQ(Rows("select count(*) from A01 where objid>12"), "0");

    // The unit is now known from the master database alone, and that is enough to raise the
    // question about overwriting.
    Prompts.ExpectMessage(Overwrite, Answer::Yes);
    EXPECT_EQ(Receive(), Done);
    // The ids given before the crash are used again, and no second series from 17 on appears.
    EXPECT_EQ(Units("objid>12"), "13,1,9102;14,13,9102001;15,13,9102002;16,13,9102003");
    // Unit 15 is the received copy of unit 9, so its wages must equal those of the reported year.
    EXPECT_EQ(Rows("select sum(X001) from T002 where statunit=15"),
              Rows("select sum(X001) from T002 where statunit=9 and stattime='2026'"));
}

} // namespace
} // namespace zorvik
