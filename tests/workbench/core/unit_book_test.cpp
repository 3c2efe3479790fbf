/*
 * Tests a unit's book from showing and calculating to saving, summing and deleting, with a fresh
 * sample database for each test. Book, the sheet and the connection are shared: a test changes
 * cells or tables directly, calls Book and then looks at the other side. Failure tests dump the
 * database beforehand and compare it after the error, to show that nothing was stored in part.
 */
#include "sheet/cell5_control.h"
#include "support/data/test_database.h"
#include "support/data/write_faults.h"
#include "support/testing.h"
#include "support/workbench/sample_installation.h"
#include "workbench/core/allowance_check.h"
#include "workbench/core/cell_refs.h"
#include "workbench/core/page_header.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/set_config.h"
#include "workbench/core/unit_book.h"

namespace zorvik {
namespace {

using namespace Sample;

// Page numbers in the book. Staff is stored in T001 and Wages in T002, with rowno 1 and X001 at
// C7. Rowno 6 and X002 are thus row 6 + 6 = 12 and column D, or D12.
constexpr int Staff = 1, Wages = 2, Retired = 4;

class UnitBookTest : public testing::Test {
protected:
    UnitBookTest() { Book.OpenSet(WageSet); }

    QString Text(int page, const QString& cell)
    {
        return Sheet.GetCellText(ParseCellRef(cell).Col, ParseCellRef(cell).Row, page);
    }
    void Put(int page, const QString& cell, double number)
    {
        Sheet.SetCellNumber(ParseCellRef(cell).Col, ParseCellRef(cell).Row, page, number, false);
    }
    QString Rows(const QString& sql) { return RowsText(Database->Query(sql)); }

    // The order of the members matters: the connection needs the installed files, and Book needs
    // the sheet and the connection. Destruction in reverse closes the database before its folder
    // is removed.
    WriteFaults Faults;
    SampleInstallation Installation;
    const std::unique_ptr<TADOConnection> Database = Installation.OpenSet();
    TCell5Control Control;
    TSheetBase& Sheet = *Control.Sheet;
    UnitBook Book{Sheet, *Database, {}};
};

TEST_F(UnitBookTest, ShowsAUnitWithItsHeaderInTheBookThatFits)
{
    Book.Show(City, true);
    EXPECT_THAT(Text(Staff, "A1"), HasText("汇总"));
    Sheet.SetCurrentSheet(Wages);

    Book.Show(School, false);
    // Changing from the summary book to the plain one must keep the user's page, and filling in
    // the header and figures must not count as an edit.
    EXPECT_EQ(Sheet.GetCurrentSheet(), Wages);
    EXPECT_FALSE(Sheet.GetModified());
    EXPECT_EQ(Text(Staff, "A1"), "从业人员情况表");
    EXPECT_EQ(Text(Staff, "A2"), "填报单位：市第一中学");
    EXPECT_EQ(Text(Staff, "H2"), "2026年12月31日");
    EXPECT_EQ(Text(Wages, "H2"), "2026年1月1日至12月31日");
    EXPECT_EQ(Text(Staff, "E3"), "2026");
    EXPECT_EQ(Text(Staff, "B3"), "顾清和");
    EXPECT_EQ(Text(Wages, "C7"), "2219.44");
    EXPECT_EQ(Sheet.GetZeroDisplay(3, 8, Wages), ZeroDisplay::Hidden);
    EXPECT_EQ(Sheet.GetCellBackColor(3, 7, Staff), Sheet.GetColorIndex(ReadColour("只读背景")));
    EXPECT_EQ(Sheet.GetCellBackColor(4, 9, Staff), Sheet.GetColorIndex(ReadColour("数据背景")));
}

TEST_F(UnitBookTest, TheClosingDateOfPageTwelveIsTheWholeYear)
{
    // The parameter sheet and four pages take up numbers 0 to 4, so eight more sheets make 12 the
    // last page.
    Sheet.InsertSheets(Sheet.GetSheetCount(), 8);
    for (const int col : {ParameterColumn::BeginRow, ParameterColumn::ColCount}) {
        Sheet.SetRowCount(ParameterSheet, 20);
        Sheet.SetCellNumber(col, ParameterRow(12), ParameterSheet, 2, false);
    }
    Sheet.SetCellText(1, 1, 12, R"(\\截止时间)", false, true);
    Sheet.SetCellText(2, 1, 12, R"(\\填报单位名称)", false, true);
    FillHeaderMarkers(Sheet, 12, "甲", "2026");
    EXPECT_EQ(Text(12, "A1"), "2026年1月1日至12月31日");
    EXPECT_EQ(Text(12, "B1"), "填报单位：甲");
}

TEST_F(UnitBookTest, CopesWithMissingRowsColumnsAndSortEntries)
{
    // The stored data now lacks row 5 and column X002, and has a row 40 that the page has no place
    // for. The sort entry contains a blank and an unknown page and omits two others, which
    // CompletePageOrder appends.
    Database->Execute("delete from T001 where statunit=6 and rowno=5");
    Database->Execute("insert into T001 (statunit,stattime,rowno,X001) values (6,'2026',40,123)");
    Database->Execute("alter table T001 drop column X002");
    Database->Execute("delete from NOTETB where statunit=6");
    SetConfigIni(WageSet).WriteString("system", "sort", "工资, 没有,人员");
    EXPECT_EQ(CompletePageOrder(SetConfigIni(WageSet), Sheet), (std::vector{2, 1, 3, 4}));
    EXPECT_THAT(ListedPageOrder(SetConfigIni(WageSet), Sheet), testing::Not(testing::Contains(4)));

    Book.Show(Hospital, false);
    // Belongs to the column dropped above. Load has nothing to put there, so the number survives
    // the change of unit, while the missing row 5 shows as 0.
    Put(Staff, "D12", 77);
    Book.Load(School);
    EXPECT_EQ(Text(Staff, "C11"), "0");
    EXPECT_EQ(Text(Staff, "C12"), "14");
    EXPECT_EQ(Text(Staff, "D12"), "77");
    EXPECT_EQ(Text(Staff, "B3"), "");
    EXPECT_EQ(Text(Retired, "C7"), "75");

    Put(Staff, "C11", 1.0 / 3);
    Book.Save();
    Book.Save();
    // Saving twice must not duplicate rows: the page's eight, including the restored row 5, and
    // the untouched row 40 make nine.
    EXPECT_EQ(Rows("select count(*), sum(rowno=40 and X001=123) from T001 where statunit=6"), "9,1");
    // Compared exactly, so a value rounded or cut on its way through SQL would fail.
    EXPECT_EQ(Database->Scalar("select X001 from T001 where statunit=6 and rowno=5").AsFloat(), 1.0 / 3);
}

TEST_F(UnitBookTest, ReloadingShowsWhatIsStoredEvenWhereFormulasDisagree)
{
    Database->Execute("update T001 set X001=999, X003=888 where statunit=6 and rowno=1");
    Book.Show(School, false);
    Book.CalculateAll();
    Put(Staff, "E12", 50);
    // The formula gives 270 where 999 is stored. Load then has to bring back the stored figures
    // without calculating again.
    EXPECT_EQ(Text(Staff, "C7"), "270");
    Book.Load(School);
    EXPECT_EQ(Text(Staff, "C7") + ' ' + Text(Staff, "E7") + ' ' + Text(Staff, "E12"), "999 888 1");
}

TEST_F(UnitBookTest, SavesOnlyForTheUnitAndYearThatWereLoaded)
{
    Book.Show(School, false);
    // The year changes after loading. Save and the next Load must keep to 2026, or the figures
    // would end up under another year.
    SettingsIni().WriteString("COMMON", "统计时间", "2027"); // as a second running copy would
    Put(Staff, "D12", 6);
    Book.Save();
    EXPECT_EQ(Rows("select stattime,X002 from T001 where statunit=6 and rowno=6"), "2026,6");
    Book.Load(School);
    EXPECT_EQ(Text(Staff, "E3") + ' ' + Text(Staff, "H2") + ' ' + Text(Staff, "D12"), "2026 2026年12月31日 6");

    Database->Execute("drop table A01");
    // Show fails after the table is gone, leaving it open which unit the sheet holds. Save must
    // then refuse, so that no figures are stored under the wrong unit.
    EXPECT_THROW(Book.Show(Hospital, false), Error);
    const QString before = DumpDatabase(*Database);
    EXPECT_THROW(Book.Save(), Error);
    EXPECT_EQ(DumpDatabase(*Database), before);
}

TEST_F(UnitBookTest, ASaveThatFailsAtAnyWriteStoresNothingAndKeepsTheEntries)
{
    // With some rows missing, saving has to add rows as well as change existing ones.
    Database->Execute("delete from T003 where statunit=6 and rowno>8");
    Book.Show(School, false);
    Put(Staff, "D12", 6);
    Put(Retired, "D9", 38);
    // The apostrophe would end an SQL string early if it were not escaped.
    Sheet.SetCellText(2, 3, Wages, "O'Neil", false, true);
    const QString before = DumpDatabase(*Database);
    int write = 1;
    // Lets the first write fail, then the second, and so on. Once the number exceeds the writes
    // that a save makes, no fault fires and that save has gone through, which ends the loop.
    for (;; ++write) {
        Faults.FailWrite(write);
        const QString error = ErrorOf([&] { Book.Save(); });
        if (!Faults.Fired())
            break;
        ASSERT_NE(error, "") << write;
        ASSERT_EQ(DumpDatabase(*Database), before) << write;
        ASSERT_TRUE(Sheet.GetModified());
    }
    // Guards against a loop that ends at once because the faults never reach the writes.
    EXPECT_GT(write, 40);
    EXPECT_FALSE(Sheet.GetModified());
    Book.Show(School, false);
    EXPECT_EQ(Text(Staff, "D12") + ' ' + Text(Retired, "D9") + ' ' + Text(Wages, "B3"), "6 38 O'Neil");
}

TEST_F(UnitBookTest, ASumThatFailsAtAnyWriteLeavesTheOldFiguresStoredAndShown)
{
    // Recognisable old figures: until a sum succeeds, C7 must go on showing 1.
    Database->Execute("update T002 set X001=1, X007=2 where statunit=2");
    Book.Show(Direct, true);
    const QString before = DumpDatabase(*Database);
    int write = 1;
    for (;; ++write) {
        Faults.FailWrite(write);
        const QString error = ErrorOf([&] { Book.SumSubordinates(); });
        if (!Faults.Fired())
            break;
        ASSERT_NE(error, "") << write;
        ASSERT_EQ(DumpDatabase(*Database), before) << write;
        ASSERT_EQ(Text(Wages, "C7"), "1") << write;
    }
    EXPECT_GT(write, 40);
    // Rounded, since adding up doubles can leave a tiny remainder.
    EXPECT_EQ(Rows("select round(X001,2),X007 from T002 where statunit=2 and rowno=1"), "9947.03,103831.21");
}

TEST_F(UnitBookTest, DeletesExactlyTheChosenScope)
{
    // A row of another year, which must survive each of the deletions; it is the last 5 in the
    // results below.
    Database->Execute("insert into T001 (statunit,stattime,rowno,X001) values (6,'2025',1,5)");
    const auto left = [&] {
        return Rows("select (select sum(X001)>0 from T001 where statunit=6 and stattime='2026'),"
                    "(select sum(X001)>0 from T002 where statunit=6), (select sum(X001)>0 from T002 where statunit=7),"
                    "(select X001 from T001 where stattime='2025')");
    };
    Book.Show(School, false);
    Book.CalculateAll();
    Book.DeleteData(UnitBook::DeleteScope::CurrentPage);
    EXPECT_EQ(left(), "0,1,1,5");
    EXPECT_EQ(Sheet.GetCellNumber(3, 7, Staff), 0);
    // Deleting clears the figure but must leave the cell read-only.
    EXPECT_EQ(Sheet.GetCellType(Staff, 3, 7), CellType::ReadOnly);
    Book.DeleteData(UnitBook::DeleteScope::AllPages);
    EXPECT_EQ(left(), "0,0,1,5");

    // The fault hits a later table, so whatever was deleted before it has to be rolled back; unit
    // 7 still has its figures.
    Faults.FailWriteContaining("T004");
    EXPECT_THROW(Book.DeleteData(UnitBook::DeleteScope::AllUnits), Error);
    EXPECT_EQ(left(), "0,0,1,5");
    Book.DeleteData(UnitBook::DeleteScope::AllUnits);
    EXPECT_EQ(left(), "0,0,0,5");
}

TEST_F(UnitBookTest, AllowanceTotalsMustEqualTheirItemsToFourDecimals)
{
    Book.Show(School, false);
    const auto mismatch = [&] {
        return FindAllowanceMismatch(Sheet, *Database, {}, SetConfigIni(WageSet), School).value_or("");
    };
    // Off by 0.00001, which vanishes at four decimals. The 0.0001 added to G7 and later to E7 does
    // not.
    Put(Wages, "E7", 562.86001);
    EXPECT_EQ(mismatch(), "");
    Put(Wages, "G7", 76.7001);
    EXPECT_EQ(mismatch(), "工资其它项填写不正确，不能保存或上报。");
    Put(Wages, "E7", 562.8601);
    // G7 is still wrong here, so E7 must be checked before it.
    EXPECT_EQ(mismatch(), "工资表津补贴说明的数额与测算表中填写的数目不相符。");
    Database->Execute("delete from A02");
    EXPECT_EQ(mismatch(), "工资表存在津补贴项目,津补贴说明的数额没有维护。");
    // Without items a total is a mismatch unless it is 0.
    Put(Wages, "E7", 0);
    Put(Wages, "G7", 0);
    EXPECT_EQ(mismatch(), "");
    SetConfigIni(WageSet).WriteString("system", "其它工资", "G,7");
    // "G,7" is not a cell reference; the check must fail loudly instead of skipping the
    // comparison.
    EXPECT_THROW(mismatch(), Error);
}

} // namespace
} // namespace zorvik
