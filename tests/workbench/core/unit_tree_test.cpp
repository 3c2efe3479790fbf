/*
 * Checks how the unit tree is read, ticked, searched and summed on nine hand-made units, two of
 * whose branches contain cycles. UnitTree is compared directly, while the procedures that write
 * are judged by the rows they leave in the database.
 */
#include "support/data/test_database.h"
#include "support/testing.h"
#include "workbench/core/summing.h"
#include "workbench/core/unit_tree.h"

namespace zorvik {
namespace {

using Ids = std::vector<int>;

/// 1 > 3 > (4 > 5), 2; 6 and 7 are each other's parent, with 8 below them; 9 is its own.
class UnitHierarchy : public testing::Test {
protected:
    UnitHierarchy()
    {
        Database.Execute("create table A01 (objid int, parentid int, forder varchar(9), objjc varchar(9), "
                         "searchflag int, visible bit)");
        Database.Execute("insert into A01 values (1,0,'1','市',0,1), (2,1,'12','Bb',0,1), (3,1,'11','5%',0,1), "
                         "(4,3,'111','',0,1), (5,4,'1111','',0,1), (6,7,'6','',0,1), (7,6,'7','',0,1), "
                         "(8,7,'8','',0,1), (9,9,'9','',0,1)");
    }
    QString Marked() { return RowsText(Database.Query("select objid from A01 where searchflag=1 order by objid")); }

    TestDatabase Database;
};

TEST_F(UnitHierarchy, FormAForestEvenWithCycles)
{
    const UnitTree tree = UnitTree::Read(Database);
    // One member of the cycle, 7, serves as its root, so that 6 and 8 stay reachable.
    EXPECT_EQ(tree.Roots(), (Ids{1, 7, 9}));
    // Parents come before children, and siblings follow their codes: 3 with code 11 precedes 2
    // with code 12.
    EXPECT_EQ(tree.Subtree(1), (Ids{1, 3, 4, 5, 2}));
    EXPECT_EQ(tree.Subtree(7), (Ids{7, 6, 8}));
    EXPECT_EQ(tree.Ancestors(5), (Ids{4, 3, 1}));
    EXPECT_EQ(tree.Ancestors(6), (Ids{7}));
    // Only units with subordinates are listed, the lowest first, so that each sum finds finished
    // figures below it.
    EXPECT_EQ(SummingOrder(tree, 1), (Ids{4, 3, 1}));
}

TEST_F(UnitHierarchy, TickingMarksUpAndDownAndUntickingOnlyDown)
{
    SetSearchFlag(Database, 4, true);
    EXPECT_EQ(Marked(), "1;3;4;5");
    SetSearchFlag(Database, 3, false);
    EXPECT_EQ(Marked(), "1");
    SetSearchFlag(Database, 6, true);
    // 8 is ticked too, because by the stored parent ids 7 is also below 6, and 8 is below 7.
    EXPECT_EQ(Marked(), "1;6;7;8");
}

TEST_F(UnitHierarchy, AreFoundByAnyPartOfCodeOrName)
{
    // Each search replaces the ticks of the one before. Case is ignored, and a percent sign
    // matches only itself, here in the name 5%.
    for (const auto& [text, found] : {std::pair{"111", "4;5"}, {"bB", "2"}, {"%", "3"}, {"' or ''='", ""}}) {
        MarkUnitsContaining(Database, text);
        EXPECT_EQ(Marked(), found) << text;
    }
}

TEST_F(UnitHierarchy, SumOnlyChosenDirectSubordinatesOfTheYear)
{
    Database.Execute(BuildPageTableDDL("T001", 2));
    Database.Execute(
        "insert into T001 values (1,'2026',9,1,1), (1,'2025',1,7,7), (2,'2026',1,1,2), (2,'2026',2,3,null), "
        "(3,'2026',1,10,20), (3,'2025',1,99,99), (4,'2026',1,99,99)");
    const auto sum = [&] {
        SumChildUnits(Database, {}, 1, 3, {1, "2026"});
        return RowsText(Database.Query("select stattime,rowno,X001,X002 from T001 where statunit=1 order by 1,2"));
    };
    // Row 1 is 1+10 and 2+20. The old row 9 of 2026 is gone, 2025 is untouched, the 99 of
    // grandchild 4 is left out, and a null without any number beside it stays null.
    EXPECT_EQ(sum(), "2025,1,7,7;2026,1,11,22;2026,2,3,null");
    StoreSumChoice(Database, {}, {Unit{.ObjId = 2, .Visible = false}});
    EXPECT_EQ(sum(), "2025,1,7,7;2026,1,10,20");
    IncludeAllUnitsInSums(Database, {});
    EXPECT_EQ(sum(), "2025,1,7,7;2026,1,11,22;2026,2,3,null");
}

} // namespace
} // namespace zorvik
