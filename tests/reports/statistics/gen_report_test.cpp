/*
 * Runs the statistics generator over a prepared workbook and compares the figures with known
 * results. Run fills the listed pages; each page can have statistics, formulas and query cells,
 * whose settings come from sheet 0. On SQL Server a figure's note keeps the statements behind it,
 * and Details replays them to fetch the rows. Other tests break one note or setting and check what
 * is reported, what is still filled and what is cleaned up. Several of them depend on cells that
 * moved down because a query above them filled more than one row.
 */
#include "reports/statistics/gen_report.h"

#include "reports/statistics/report_cell_info.h"
#include "reports/statistics/row_view.h"
#include "reports/statistics/statistic_note.h"
#include "statistics_fixture.h"
#include "support/expected_refusals.h"
#include "support/personnel/through_dsn.h"
#include "workbench/core/parameter_sheet.h"

#include <QApplication>

namespace zorvik {
namespace {

class Generator : public StatisticsTest {
protected:
    void Run(const QString& pages, bool quick = false)
    {
        // The dialect is taken from the connection at each call, so a test may reconnect between
        // runs.
        Report.Execute({&Sheet, &Connection, pages, IsSqlServerConnection(Connection)}, Params, quick);
    }

    /// The rows behind a cell, as a reverse lookup gets them.
    Recordset Details(int page, int col, int row)
    {
        // Needs an earlier Run, and throws if the cell has no note. The order matters: the detail
        // query reads the view that the script before it creates.
        const StatisticNote note = ParseStatisticNote(Report.FindCellNote(page, col, row)).value();
        Connection.Execute(note.PrepareStatement);
        Connection.Execute(note.ViewScript);
        return Connection.Query(note.DetailSql);
    }

    static QString Column(const Recordset& rows, const QString& name)
    {
        QStringList values;
        for (Record row : rows)
            values.append(row[name].AsString());
        // Without an order by the server may return rows in any order, so the values are sorted,
        // as text.
        values.sort();
        return values.join(',');
    }

    bool ViewExists() { return !Server.Owner.Query("select 1 from sysobjects where name like 'T_VEKUV%'").IsEmpty(); }

    // Read from the book once, when the test starts. Loading the book again does not reset values
    // that a test has changed here.
    StatParams Params = TReportCellInfo::ScanParamCells(Sheet);
    TGenReport Report;
};

TEST_F(Generator, BothDialectsGiveTheFiguresWorkedOutByHand)
{
    for (const char* provider : {SqlServerProviderName, OracleProviderName}) {
        SCOPED_TRACE(provider);
        // The run for the other dialect has written into the book, so it is loaded afresh.
        Sheet.LoadFromVariant(StatisticsBook());
        Connect(provider, PersonnelDatabase::Clerk);
        Run("1,2,3");
        EXPECT_EQ(BlockText(Sheet, 1, "C3:G7"), StatisticsPage1);
        EXPECT_EQ(BlockText(Sheet, 2, "B3:C5"), StatisticsPage2);
        EXPECT_EQ(BlockText(Sheet, 3, "C3:D4"), StatisticsPage3);
        const bool sqlServer = IsSqlServerConnection(Connection);
        // SQL Server leaves notes and no view, Oracle a view and no notes. SQL Server has to come
        // first, since the view left by the Oracle run would fail its check.
        EXPECT_EQ(Report.FindCellNote(1, 3, 4).isEmpty(), !sqlServer);
        EXPECT_EQ(ViewExists(), !sqlServer);
    }
}

TEST_F(Generator, ParametersReachTheConditionsOnlyAsValues)
{
    Params[0].Value = "0102";
    // If the quote could end the literal, the condition would be true for every row. As a plain
    // value it matches nobody, and the count is 0.
    Params[1].Value = "01\" or \"1\"=\"1";
    Run("1");
    EXPECT_EQ(BlockText(Sheet, 1, "C3:D3"), "12,0");

    Params[0].Value = "x' or 'a' like '";
    Run("1,2");
    EXPECT_EQ(BlockText(Sheet, 1, "C3:D3"), "0,0");
    EXPECT_EQ(BlockText(Sheet, 2, "B3"), "");
}

TEST_F(Generator, TheQuickModeLeavesEmptyRowsAlone)
{
    // Put in before the run, so that 99 is still there only if the row is not written at all.
    Sheet.SetCellNumber(3, 7, 1, 99, false);
    Run("1", true);
    EXPECT_EQ(BlockText(Sheet, 1, "C6:C7"), "5;99");
}

TEST_F(Generator, ANoteGivesExactlyTheRowsBehindItsCell)
{
    Run("1,3");
    // Five people, matching the figure 5 in the same cell.
    EXPECT_EQ(Column(Details(1, 3, 6), "A01_A0100"), "001,002,025,026,028");
    EXPECT_EQ(Column(Details(1, 4, 6), "A0202"), "3100,3200,5500,5600,5800");
    EXPECT_EQ(Column(Details(1, 6, 5), "A01_HA0107"), "女,女");
    EXPECT_EQ(Report.FindCellNote(1, 7, 4) + Report.FindCellNote(1, 3, 3), "");

    const Recordset twoTables = Details(3, 3, 4);
    EXPECT_EQ(twoTables.RecordCount(), 12);
    EXPECT_EQ(twoTables.FieldNames().first(5).join(','), "A02_A0100,A02_A0201,A02_A0202,A02_A0203,A01_A0100");
    // The note is still the one from the run above, but its script now runs with the clerk's
    // rights, and the view leaves out what this login cannot read.
    Connect(SqlServerProviderName, PersonnelDatabase::Clerk);
    EXPECT_EQ(Details(3, 3, 4).IndexOf("A02_A0203"), -1) << "the clerk has no right to the allowance";
    DropTempView(Connection);
    EXPECT_FALSE(ViewExists());
}

TEST_F(Generator, TheViewScriptJoinsByKeysWhereTheDatabaseCannot)
{
    // The or in the condition tests its brackets: AND binds tighter, so beside a comparison of
    // keys the second half would otherwise apply without it and bring in other people's rows.
    Connection.Execute(BuildViewScript("V", {"A02", "Z01", "A01"}, "A01.A0111 = 21 or A01.A0111 = 22", {}));
    // The view joins this table too, and an empty table would leave the join without rows.
    Connection.Execute("insert into Z01 values ('z')");
    EXPECT_EQ(Column(Connection.Query("select * from V"), "A02_A0202"), "3100,3100,3200,3200");
}

TEST_F(Generator, AFailedStatisticEndsTheRunAndCleansUp)
{
    const auto failure = [&](int sheet, int col, int row, const QString& note) {
        Sheet.LoadFromVariant(StatisticsBook());
        Sheet.SetCellNote(sheet, col, row, note);
        Sheet.SetCellText(ParameterColumn::Formulas, ParameterRow(3), 0, "G6=C3+D3", false, false);
        // A position away from the start shows whether the run puts the cursor back.
        Sheet.SetCurrentSheet(3);
        Sheet.MoveTo(4, 4);
        // Page 3 is named first, so its failure must keep page 1 from being filled.
        const QString error = ErrorOf([&] { Run("3,1"); });
        EXPECT_EQ(BlockText(Sheet, 1, "C4"), "");
        EXPECT_TRUE(Sheet.HasFormula(7, 6, 3)) << "the failed page has its formulas all the same";
        EXPECT_EQ(Sheet.GetCurrentCol(), 4);
        EXPECT_FALSE(ViewExists());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(std::ranges::none_of(QApplication::topLevelWidgets(), &QWidget::isVisible));
        return error;
    };
    // The name appears with an underscore because the condition is applied to the view's columns,
    // which join table and field that way.
    EXPECT_THAT(failure(3, 4, 1, "\r\n1\r\nA02.Missing = 1"), HasText("A02_Missing"));
    // The condition 1 = 1 names no table, so there is nothing to build a view from.
    Prompts.ExpectMessage("创建视图时，用户表为空，无法继续。");
    EXPECT_NE(failure(3, 1, 4, "\r\n1\r\n1 = 1"), "");

    // Row 2 of the parameter sheet belongs to page 1; a text there, where a number is needed, is
    // named in the error.
    Sheet.SetCellText(2, 2, 0, "二", false, false);
    EXPECT_THAT(ErrorOf([&] { Run("1"); }), HasText("二"));
}

TEST_F(Generator, AFailedQueryCellIsReportedAndThePageGoesOn)
{
    Sheet.SetCellNote(2, 2, 2, "select * from Missing");
    // This and the next note are not queries. With a single message scripted, they have to be
    // passed over silently.
    Sheet.SetCellNote(2, 3, 2, " SumWay=1");
    Sheet.SetCellNote(2, 4, 2, StatisticNoteMarker + "x");
    Sheet.SetCellNote(2, 2, 4, "/*不显示零*//*结果集填充*/ select 0, count(*) from A03");
    Prompts.ExpectMessage("错误的SQL语句。\r\n列：2，行： 2。错误信息如下：\r\n");
    Run("2");
    // The list in B3 fills three rows, so the query from B4 moves down by two and lands in row 6.
    // Its first marker hides the zero, the second spreads the result over the cells.
    EXPECT_EQ(BlockText(Sheet, 2, "B3:C6"), StatisticsPage2 + ";0,12");
    EXPECT_EQ(Sheet.GetZeroDisplay(2, 6, 2), ZeroDisplay::Hidden);
    EXPECT_EQ(Sheet.GetCellNote(2, 3, 5) + Sheet.GetCellNote(2, 3, 6), "A0111");
}

TEST_F(Generator, TheFieldNamesOfAFillThatFailedAreNotRunAsQueries)
{
    // The third record fails on its row height, after two rows and the notes with the names a and
    // b have been written. Run as queries, those notes would bring further messages.
    Sheet.SetCellNote(2, 2, 3,
                      "select '' as zudav_Layout, 1 as a, 2 as b union all select '', 3, 4 "
                      "union all select 'RowHeight=高', 5, 6");
    Sheet.SetCellNote(2, 2, 4, "select 7");
    Prompts.ExpectMessage("列：2，行： 3");
    Run("2");
    // Row 5 belongs to the failed record and stays empty; "select 7" has moved from row 4 to row
    // 6.
    EXPECT_EQ(BlockText(Sheet, 2, "B3:C6"), "1,2;3,4;,;7,");
}

TEST_F(Generator, AListMayNotMoveCellsThatAreFoundByTheirPosition)
{
    // Page 2 gets the data area B3:C5.
    const struct {
        const char* What;
        int QueryRow;
        bool Stored;
        QString Formula, RowNote;
        bool Refused;
    } cases[] = {
        {"a list as the data area", 3, false, {}, {}, false},
        {"from its last row", 5, true, "列2=列1", {}, false},
        {"stored figures", 4, true, {}, {}, true},
        {"above the area", 2, false, {}, {}, true},
        {"formulas", 3, false, "行3=行1+行2", {}, true},
        {"a statistic below", 3, false, {}, "\r\n1\r\nA01.A0107 = '2'", true},
    };
    for (const auto& [what, queryRow, stored, formula, rowNote, refused] : cases) {
        SCOPED_TRACE(what);
        Sheet.LoadFromVariant(StatisticsBook());
        Sheet.SetCellNumber(ParameterColumn::ColCount, 3, 0, 2, false);
        Sheet.SetCellNumber(ParameterColumn::RowCount, 3, 0, 3, false);
        Sheet.SetCellText(ParameterColumn::Formulas, 3, 0, formula, false, false);
        Sheet.SetCellNote(2, 3, 1, "D            COUNT,A01.A0100");
        Sheet.SetCellNote(2, 1, 5, rowNote);
        // Clears the book's own query in B3, so that the one set next is the page's only list.
        Sheet.SetCellNote(2, 2, 3, {});
        Sheet.SetCellNote(2, 2, queryRow, "select 1 union all select 2");
        Report.FiguresAreStored = stored;
        if (refused)
            Prompts.ExpectMessage("这会移动本表的数据区");
        Run("2");
        // Checked within the loop, so a message that fails to come is blamed on its own case.
        Prompts.Verify();
        // The refused query adds no row and keeps its note for another run; the accepted one goes
        // from 8 to 9 rows and its note is replaced.
        EXPECT_EQ(Sheet.GetRowCount(2), refused ? 8 : 9);
        EXPECT_EQ(Sheet.GetCellNote(2, 2, queryRow).startsWith("select"), refused);
    }
}

TEST_F(Generator, TheBooksQueriesChangeNothingOnTheServer)
{
    // What they write goes only to a # table of their own, which the rollback takes away.
    Sheet.SetCellNote(1, 4, 1,
                      "D            COUNT,A01.A0100\r\n1\r\nA01.A0111 > 0; create table #w (a int) drop table #w");
    Sheet.SetCellNote(2, 2, 4, "/*结果集填充*/select 1 as a; create table #w (a int) insert into #w values (1)");
    Run("1,2");
    // The added condition is true for everyone counted, so column D equals column C.
    EXPECT_EQ(BlockText(Sheet, 1, "C3:D6"), "28,28;19,19;9,9;5,5");
    // Moved from B4 by the three-row list above it.
    EXPECT_EQ(BlockText(Sheet, 2, "B6"), "1");
    EXPECT_EQ(Server.Owner.QueryIntegers("select count(*) from A01 union all select count(*) from A03"),
              QList<int>({36, 12}));
}

TEST_F(Generator, OnOracleAQueryCellMayBeACommand)
{
    Connect(OracleProviderName, PersonnelDatabase::Admin);
    Sheet.SetCellNote(2, 2, 2, "delete from A01 where A0111 = 22");
    // The marker is put in front of the existing query, so that the names fill the rows below.
    Sheet.SetCellNote(2, 2, 3, "/*结果集填充*/" + Sheet.GetCellNote(2, 2, 3));
    Run("2");
    // The delete gives no result, so its cell keeps the heading.
    EXPECT_EQ(BlockText(Sheet, 2, "B2:B4"), "姓名;赵岚;赵晴");
}

TEST_F(Generator, OnlyOnOracleIsAQueryCellThatIsNoQueryACommand)
{
    // SQL Server through a DSN, whose provider name is neither SQL Server's nor Oracle's.
    const ProviderRegistration throughDsn(OdbcProviderName, SqlServerThroughDsn());
    Connection.Open(LoginConnectionString(OdbcProviderName, PersonnelDatabase::Admin));
    // The page has no statistics, which the framework would make in the dialect that the provider's name tells.
    Sheet.SetCellNumber(ParameterColumn::RowCount, 3, 0, 0, false);
    // B2 is run as a query and not as a command, so the failure is reported and the table stays.
    Sheet.SetCellNote(2, 2, 2, "drop table A03");
    Prompts.ExpectMessage("错误的SQL语句。\r\n列：2，行： 2。错误信息如下：\r\n");
    const ExpectedRefusals refused;
    Run("2");
    Prompts.Verify();
    EXPECT_EQ(Server.Owner.Scalar("select count(*) from A03"), Value(12)) << "the note ran as a command";
}

TEST_F(Generator, ALongResultContinuesOnASheetBehindThePages)
{
    // The recursion limit has to be lifted, as SQL Server stops at 100 levels by default. The
    // marker is accepted at the end of the note too.
    Sheet.SetCellNote(2, 2, 3,
                      "with N(n) as (select 1 union all select n + 1 from N where n < 70000) "
                      "select n from N option (maxrecursion 0) /*结果集填充*/");
    Sheet.SetCellNote(2, 3, 5, "select 'end'");
    Run("2,3");
    ASSERT_EQ(Sheet.GetSheetCount(), 5);
    // Rows 3 to 65537 take 65535 records. That adds 65534 rows, so the query from C5 ends up in
    // row 5 + 65534 = 65539.
    EXPECT_EQ(BlockText(Sheet, 2, "B65537:C65539"), "65535,;,;,end");
    // The other 4465 records fill rows 3 to 4467 of sheet 4. Placed behind page 3, the new sheet
    // leaves the numbers of the existing pages as they are.
    EXPECT_EQ(BlockText(Sheet, 4, "B3") + ' ' + BlockText(Sheet, 4, "B4467:B4468"), "65536 70000;");
    EXPECT_EQ(BlockText(Sheet, 3, "C3:D4"), StatisticsPage3);
    // The new page gets row 5 of the parameter sheet, and the parameter cells must survive this,
    // as the count below confirms.
    EXPECT_EQ(BlockText(Sheet, 0, "A5") + BlockText(Sheet, 0, "N4"), "青年职工名单（续）01");
    EXPECT_EQ(TReportCellInfo::ScanParamCells(Sheet).size(), 2U);
}

TEST_F(Generator, OnOracleAQueryCellThatBeginsWithWithIsAQuery)
{
    Connect(OracleProviderName, PersonnelDatabase::Admin);
    // A space stands between the marker and the keyword, so both must be skipped to tell a query
    // from a command, which would fill nothing.
    Sheet.SetCellNote(2, 2, 3, "/*结果集填充*/ with P as (select A0101 from A01 where A0111 = 22) select A0101 from P");
    Run("2");
    EXPECT_EQ(BlockText(Sheet, 2, "B2:B5"), "姓名;赵峰;;");
}

} // namespace
} // namespace zorvik
