/*
 * Exports one unit's report with ReportUp and checks the package written to File. Content()
 * unpacks that package and reduces each table to its distinct keys, so that a whole export
 * compares as one line of text. The remaining tests cover a failed export, the order of the units
 * and the file name.
 */
#include "exchange_fixture.h"

#include "platform/files.h"

#include <QDir>

namespace zorvik {
namespace {

class ReportUpTest : public ExchangeTest {
protected:
    /// "A01:3,8 T001:..." with the distinct values of the unit column and, where there is one, the year.
    QString Content() const
    {
        QStringList entries;
        Repack(File, [&](const QString& folder) {
            for (const QString& name : ListFiles(folder)) {
                QStringList keys;
                for (Record row : LoadRecordset(folder + name)) {
                    // A01 names its units in objid, the other tables in statunit. The year keeps
                    // two characters, so unit 11 of '2019' gives 11/19.
                    keys << row[name == "A01" ? "objid" : "statunit"].AsString() +
                                (row.HasField("stattime") ? '/' + row["stattime"].AsString().right(2) : "");
                }
                keys.sort();
                keys.removeDuplicates();
                entries << name + ':' + keys.join(',');
            }
        });
        return entries.join(' ');
    }
};

TEST_F(ReportUpTest, TheFileHoldsTheUnitsRowsOfTheYearAndTheirNotesOfEveryYear)
{
    // Unit 11's 2019 row in T001 must stay out although its 2019 note goes in. Unit 5 is not
    // exported, so its note must stay out despite the current year.
    const QStringList changes{"insert into T001 (statunit,stattime,rowno) values (11,'2019',1)",
                              "delete from T004",
                              "delete from NOTETB",
                              "insert into NOTETB values (1,2,3,11,'2019','甲'),(1,2,3,5,'2026','乙')",
                              "delete from A04",
                              "insert into A04 (statunit) values (4)"};
    Installation.WriteText("Temp/left/over", "");
    ReportUp(Sample::District, changes);
    EXPECT_EQ(Content(), "A01:11,12,4 A02:11,12 A04:4 NoteTb:11/19 T001:11/26,12/26,4/26 T002:11/26,12/26,4/26 "
                         "T003:11/26,12/26,4/26 T004:");
    EXPECT_TRUE(QDir(TempFolderPath()).isEmpty());

    // With false, units 11 and 12 drop out, and with them the only note.
    ReportUp(Sample::District, changes, false);
    EXPECT_EQ(Content(), "A01:4 A02: A04:4 NoteTb: T001:4/26 T002:4/26 T003:4/26 T004:");
}

TEST_F(ReportUpTest, AFailureLeavesTheOldFile)
{
    WriteFileBytes(File, "old");
    EXPECT_THROW(ReportUp(Sample::City, {"drop table A04"}), Error);
    EXPECT_EQ(ReadFileBytes(File), "old");
    EXPECT_TRUE(QDir(TempFolderPath()).isEmpty());
}

TEST_F(ReportUpTest, UnitsAreListedInPreOrderAndNamesLoseTheirSeparators)
{
    Set->Execute("update A01 set parentid=8 where objid=12");
    // Unit 12 now follows its new parent 8 directly, ahead of 9 and 10.
    EXPECT_EQ(CollectSubUnitIds(*Set, "A01", Sample::County), QList({3, 8, 12, 9, 10}));
    EXPECT_EQ(ReportUpFileName("2026", {.Forder = "../1", .Objjc = "甲\\乙:丙"}), "2026_.._1_甲_乙_丙.exd");
}

} // namespace
} // namespace zorvik
