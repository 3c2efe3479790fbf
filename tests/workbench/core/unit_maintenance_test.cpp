/*
 * Runs the unit maintenance against a sample installation, in which a master register and the
 * report sets each have a database of their own. Most edits go to the master register, and
 * Synchronise then carries them into a set, so the tests compare ids and whole dumps on both
 * sides. Wage is the open connection to the wage set that Maintenance works with. Faults makes a
 * chosen write fail, which shows whether an operation takes effect whole or leaves the database as
 * it was.
 */
#include "workbench/core/unit_maintenance.h"

#include "data/database_file.h"
#include "platform/files.h"
#include "support/data/test_database.h"
#include "support/data/write_faults.h"
#include "support/testing.h"
#include "support/workbench/sample_installation.h"
#include "workbench/core/report_sets.h"
#include "workbench/core/unit_catalogue.h"
#include "workbench/core/unit_procedures.h"

namespace zorvik {
namespace {

using namespace Sample;
using Conflict = UnitMaintenance::Conflict;

class Units : public testing::Test {
protected:
    Units()
    {
        Maintenance.Open();
        Maintenance.ChooseSet(WageSet);
    }

    static QString Ids(TADOConnection& db, const QString& condition = "0=0")
    {
        return RowsText(db.Query("select objid from A01 where " + condition + " order by 1"));
    }
    static bool IsMasked(const QString& set) { return IsDatabaseMasked(ReportSetFile(set, SetFile::Database)); }
    Unit MasterUnit(int objId) { return *Maintenance.ReadTree().Find(objId); }

    // Declaration order matters: Wage is opened from Installation, Maintenance takes Wage by
    // reference and Master refers to a member of Maintenance.
    SampleInstallation Installation;
    WriteFaults Faults;
    std::unique_ptr<TADOConnection> Wage = Installation.OpenSet();
    UnitMaintenance Maintenance{*Wage, WageSet};
    TADOConnection& Master = Maintenance.ADOConnection;
};

TEST_F(Units, ANewUnitGetsTheTemplatesRowNumbersOrNothingAtAll)
{
    ScriptedPrompts prompts;
    prompts.AllowMessage("故障");
    // Unit 13 does not exist yet but already has a row, and the template unit 1 gets a row of
    // another year. Neither row may turn up among the new unit's figures.
    Wage->Execute("insert into T001 (statunit, stattime, rowno, X001) values (13, '1999', 1, 5), (1, '1999', 77, 5)");
    const QString before = DumpDatabase(*Wage);
    // Fails the first write, then the second and so on, until CreateUnit gets through without
    // meeting a fault.
    for (int n = 1;; ++n) {
        Faults.FailWrite(n);
        if (CreateUnit(*Wage, false, {.ObjId = NextFreeId, .ParentId = County, .Objjc = "o'新"}, Year, 2))
            break;
        // A refusal without a fired fault would repeat for ever, so this has to be an ASSERT that
        // leaves the test.
        ASSERT_TRUE(Faults.Fired() && !Wage->InTransaction());
        EXPECT_EQ(DumpDatabase(*Wage), before);
    }
    Faults.Disarm();
    EXPECT_EQ(
        RowsText(Wage->Query("select parentid, objjc, forder, DWXZ, searchflag, visible from A01 where objid=13")),
        "3,o'新, ,,1,True");
    EXPECT_EQ(RowsText(Wage->Query("select stattime, rowno, X001 from T001 where statunit = 13")),
              RowsText(Wage->Query("select stattime, rowno, null from T001 where statunit=1 and stattime=?", {Year})));
    EXPECT_THROW(InsertUnit(*Wage, {.ObjId = School}, Year, 2), Error);
}

TEST_F(Units, DeletingASubtreeEndsOnACycleAndKeepsFigures)
{
    const Value rows = Wage->Scalar("select count(*) from T001");
    // Direct is now below School, which is itself below Direct. Deleting Direct's subtree has to
    // end all the same and removes 2, 5, 6 and 7.
    Wage->Execute("update A01 set parentid = ? where objid = ?", {School, Direct});
    DeleteUnitSubtree(*Wage, 0, true);
    DeleteUnitSubtree(*Wage, Direct, true);
    // With false only the unit itself goes: 3 disappears, while its subordinates 8, 9 and 10 stay.
    DeleteUnitSubtree(*Wage, County, false);
    EXPECT_EQ(Ids(*Wage), "1;4;8;9;10;11;12");
    EXPECT_EQ(Wage->Scalar("select count(*) from T001"), rows);
}

TEST_F(Units, ASetIsBroughtInLineWholeOrNotAtAll)
{
    Maintenance.ChooseSet(MeritSet);
    SetSearchFlag(Master, 11, true);
    SetSearchFlag(Master, County, false);
    DeleteUnitSubtree(Master, School, true);
    Unit hospital = MasterUnit(Hospital);
    hospital.Objjc = "市中心医院";
    ASSERT_EQ(Maintenance.UpdateUnitDetails(hospital), Conflict::None);

    const auto merit = Installation.OpenSet(MeritSet);
    for (const auto& [set, db] : {std::pair{WageSet, Wage.get()}, std::pair{MeritSet, merit.get()}}) {
        const QString before = DumpDatabase(*db);
        for (int n = 1;; ++n) {
            Faults.FailWrite(n);
            // Synchronise reports failure by throwing, so an error text must appear exactly when a
            // write was made to fail.
            const bool failed = !ErrorOf([&, name = set] { Maintenance.Synchronise(name); }).isEmpty();
            ASSERT_EQ(failed, Faults.Fired());
            if (!failed)
                break;
            EXPECT_EQ(DumpDatabase(*db), before);
        }
        EXPECT_EQ(Ids(*db, "objjc = '市中心医院'"), "7");
        // Unlike DeleteUnitSubtree, synchronising also removes the rows of units that are gone.
        for (const char* table : {"A02", "A04", "NOTETB", "T001", "T002"})
            EXPECT_TRUE(db->Query(QString("select * from %1 where statunit not in (select objid from A01)").arg(table))
                            .IsEmpty());
    }
    EXPECT_EQ(Ids(*Wage), "1;2;3;4;5;7;8;9;10;11;12");
    // The merit set starts with 1, 2, 3, 6, 7 and 9. Ticking 11 adds 11 and its parent 4,
    // unticking County takes away 3 and 9, and 6 was deleted.
    EXPECT_EQ(Ids(*merit), "1;2;4;7;11");
}

TEST_F(Units, ASetWhoseBookIsUnreadableIsLeftAlone)
{
    DeleteUnitSubtree(Master, School, true);
    WriteFileBytes(ReportSetFile(WageSet, SetFile::Reports), "damaged");
    const QString before = DumpDatabase(*Wage);
    EXPECT_THROW(Maintenance.Synchronise(WageSet), Error);
    EXPECT_EQ(DumpDatabase(*Wage), before);
}

TEST_F(Units, ANewUnitNeverInheritsAnIdAndIsTickedWithItsAncestors)
{
    DeleteUnitSubtree(Master, 12, true);
    Maintenance.TickAll(false);
    // Id 12 is free in the master register but still used in the sets, so the new unit becomes 13.
    ASSERT_EQ(Maintenance.AddUnit({.ParentId = District, .Forder = "103009", .Objjc = "甲"}), Conflict::None);
    EXPECT_EQ(Ids(Master, "searchflag = 1"), "1;4;13");
    EXPECT_TRUE(IsMasked(MeritSet));

    // One leftover row of unit 40 in any set is enough to push the next id to 41.
    Installation.OpenSet(MeritSet)->Execute("insert into T002 (statunit) values (40)");
    ASSERT_EQ(Maintenance.AddUnit({.ParentId = County, .Forder = "102009", .Objjc = "甲"}), Conflict::None);
    EXPECT_EQ(Ids(Master, "objjc = '甲'"), "13;41");
    EXPECT_EQ(Maintenance.AddUnit({.ParentId = City, .Forder = "102009", .Objjc = "乙"}), Conflict::Code);
    EXPECT_EQ(Maintenance.AddUnit({.ParentId = County, .Forder = "1", .Objjc = "甲"}), Conflict::SiblingName);
}

TEST_F(Units, ChoosingASetMasksOnlyAnIdleSetLeftBehind)
{
    Maintenance.TickAll(false);
    Maintenance.ChooseSet(MeritSet);
    Maintenance.ChooseSet(MeritSet);
    EXPECT_EQ(Ids(Master, "searchflag = 1"), "1;2;3;6;7;9");
    // Wage still has the wage set open, and the merit set is the chosen one, even after being
    // chosen twice.
    EXPECT_FALSE(IsMasked(WageSet) || IsMasked(MeritSet));

    Installation.WriteText("报表/坏/data.mdf", "no database");
    EXPECT_THROW(Maintenance.ChooseSet("坏"), Error);
    EXPECT_EQ(Maintenance.ChosenSet(), MeritSet);
    Maintenance.ChooseSet(WageSet);
    EXPECT_TRUE(IsMasked(MeritSet));
}

TEST_F(Units, CatalogueMatchesByPrefixAndChecksCodesByBytes)
{
    EXPECT_EQ(FindCatalogueUnits(*Wage, "104").size(), 2u);
    EXPECT_EQ(FindCatalogueUnits(*Wage, "市博").at(0).Forder, "101004");
    for (const char* text : {"%", "博物馆", "' or 1=1 --"})
        EXPECT_TRUE(FindCatalogueUnits(*Wage, text).empty()) << text;

    Wage->Execute("insert into B01 (objid, forder) values (13, '甲1号')");
    EXPECT_FALSE(ReadCatalogueUnit(*Wage, 13));
    // Three bytes decide, a Chinese character counting as two: " 104777" is trimmed and matches by
    // 104, "甲1" matches the code 甲1号, while "甲" and "10" are too short. Underscores are no
    // wildcards.
    for (const auto& [code, known] :
         {std::pair{" 104777", true}, {"甲1", true}, {"甲", false}, {"10", false}, {"109", false}, {"1__", false}})
        EXPECT_EQ(IsCatalogueCode(*Wage, code), known) << code;
}

} // namespace
} // namespace zorvik
