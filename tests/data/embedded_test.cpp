/*
 * Runs SQL in the dialect of Jet and SQL Server against the embedded SQLite engine and checks that
 * results, types, indexes and transactions come out as that dialect expects. Every test starts
 * from a fresh table A01 of three units, 1 above 2 and 3. Rows and Ids give results as text, with
 * commas between fields and semicolons between rows, so that a whole result is compared with one
 * string. Several tests compare the database before and after a refused statement, to show that it
 * left no trace.
 */
#include "data/ado_connection.h"
#include "data/sql_text.h"
#include "support/data/test_database.h"
#include "support/testing.h"

#include <cmath>

namespace zorvik {
namespace {

class Embedded : public testing::Test {
protected:
    Embedded()
    {
        // Only unit 2 has a code stored with a trailing blank, '110 ', which the tests of
        // comparison rely on.
        Db.Execute("create table A01 (objid int, parentid int, objjc varchar(50), forder char(15), visible bit);"
                   "insert into A01 values (1,0,'省','100',true), (2,1,'市','110 ',true), (3,1,'县','120',false)");
    }

    QString Rows(const QString& sql, const Values& parameters = {}) { return RowsText(Db.Query(sql, parameters)); }
    QString Ids() { return Rows("select objid from A01 order by objid"); }

    TestDatabase Db;
};

TEST_F(Embedded, AcceptsJetFormsButLeavesLiteralsAndCommentsAlone)
{
    // Each text with the rows it must give. Division isn't cut to whole numbers: 6/4/2 is 0.75.
    // The operator & binds more loosely than +, so '共' & 3 + 2.0 & '人' is 共5人, and it takes null
    // as empty text. A + between text and a number adds, '1' + 2 being 3, while between two texts
    // it joins them.
    const std::pair<const char*, const char*> cases[] = {
        {"select top 2 objid from A01 order by objid desc", "3;2"},
        {"SELECT DISTINCT TOP 1 parentid FROM A01 ORDER BY 1 -- top 5", "0"},
        {"select top 1 objid from A01 where objid in(select top 2 objid from A01 order by objid desc)order by 1;", "2"},
        {"select top 1 parentid from A01 where objid>1 union all select top 1 9 from A01 order by 1 desc", "9;1"},
        {"select objid from A01 where visible = true order by 1", "1;2"},
        {"select [objjc] as [单位 名称] from [a01] where visible = false", "县"},
        {"select 'top 1 into x; a/b & ''c''' /* ; delete * from A01 */", "top 1 into x; a/b & 'c'"},
        {"select objid as [top 1 / into] from A01 where objid = 1", "1"},
        {"select count(*)/2, 6/4/2, forder & '-' & objjc from A01 where objid = 1", "0.5,0.75,100-省"},
        {"select '共' & objid + 2.0 & '人' n, -1/4*100 & '%', null & 'a' from A01 where objid = 3", "共5人,-25%,a"},
        {"select(1+1)&case when 1&2='12' then 'x'&abs(-3) end&(select a.objjc&.5 from A01 a where objid=1)",
         "2x3省0.5"},
        {"select objid from A01 where '1:市' = parentid & ':' & objjc and objid & '' in ('2') order by 1 & 2 desc",
         "2"},
        {"select objjc + '(' + forder + ')', '1' + 2 from A01 where objid = 1", "省(100),3"},
        {"select objid from A01 where forder = '110'", "2"},
        {"select objid from A01 where forder = '120  '", "3"},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(Rows(sql), expected) << sql;

    // Units 2 and 3 have parent 1, so two rows go and unit 1 stays.
    EXPECT_EQ(Db.Execute("DELETE * FROM A01 WHERE parentid = ?", {1}), 2);
    EXPECT_EQ(Ids(), "1");
}

TEST_F(Embedded, JoinsOnUnindexedTextIgnoreTrailingBlanks)
{
    Db.Execute("create table a (x varchar(9)); create table b (y varchar(9))");
    Db.Execute("insert into a values ('1'), ('22'), ('333'); insert into b values ('1    '), ('22      ')");
    // '1' and '22' each find their padded partner and '333' finds none, which makes 2.
    EXPECT_EQ(Db.Scalar("select count(*) from a inner join b on x = y").AsInteger(), 2);
}

TEST_F(Embedded, SelectIntoAndAlterColumnKeepTypesRowsAndBlankRules)
{
    // The result is the number of rows copied, here units 2 and 3. Tabs and mixed case between the
    // words must not hide the INTO.
    EXPECT_EQ(
        Db.Execute("Select \tobjid as objid , visible AS [选择],forder as [编码], objid*1.5 as x into temp_gather "
                   "FROM A01\tWHERE PARENTID = ?",
                   {1}),
        2);
    Db.Execute("alter table temp_gather alter column objid integer primary key");

    // The comparison ignores the trailing blank, but the value comes back with it. The last column
    // is 2 * 1.5 = 3.0.
    const Recordset rows = Db.Query("select * from TEMP_GATHER where [编码] = '110'");
    EXPECT_EQ(rows.Rows, (std::vector<Values>{{2, true, "110 ", 3.0}}));
    EXPECT_EQ(rows.Fields[2].Size, 15);
    EXPECT_EQ(rows.Fields[3].DataType, ftFloat);
    // The altered column is a real key by now, so a second 2 is refused.
    EXPECT_THROW(Db.Execute("insert into temp_gather (objid) values (2)"), Error);

    const QString before = DumpDatabase(Db);
    // In turn: parentid holds 1 twice and can't be a key, the column is missing, the table is
    // missing, the target exists already, and abs overflows while the rows are computed. In the
    // last case no half-made table t may remain.
    for (const char* failing : {"alter table A01 alter column parentid integer primary key",
                                "alter table A01 alter column missing int", "alter table missing alter column a int",
                                "select * into temp_gather from A01", "select abs(-9223372036854775808) as a into t"}) {
        EXPECT_THROW(Db.Execute(failing), Error) << failing;
        EXPECT_EQ(DumpDatabase(Db), before) << failing;
    }
}

TEST_F(Embedded, FindingOneUnitNeverScansATable)
{
    // No index is asked for in these texts, so the searches below succeed only if the connection
    // adds its own. The key of NOTETB begins with Sheet and doesn't help a search by statunit
    // alone.
    Db.Execute("create table T001 (statunit int , StatTime CHAR(4), rowno int,X001 FLOAT)");
    Db.Execute("Create Table NOTETB (Sheet int,Col int,Row int,statUnit int,stattime varchar(4),"
               "valueStr varchar(200),PRIMARY KEY (Sheet,Col,Row,statunit,stattime))");
    // Altering a column must not cost the copied table its index.
    Db.Execute("select * into tempA01 from A01; alter table tempA01 alter column objjc varchar(80)");
    for (const char* source : {"T001 where statunit = 2 and stattime = '2024'", "NOTETB where statunit = 2",
                               "A01 where objid = 2", "tempA01 where parentid = 1", "A01 where forder = '110'"})
        EXPECT_THAT(Rows(QString("explain query plan select * from ") + source), HasText("USING INDEX")) << source;
    // The added index must not be unique: two equal rows are accepted.
    EXPECT_EQ(Db.Execute("insert into T001 values (1,'2024',1,0), (1,'2024',1,0)"), 2);
}

TEST_F(Embedded, ValuesComeBackAsTheyWereBound)
{
    Db.Execute("create table t (a memo, b float, c int, d datetime, e image)");
    const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 58, 7));
    // Values that a careless conversion would change: text that looks like a number, a fraction
    // without an exact decimal form, an integer beyond 32 bits in an int column, milliseconds,
    // midnight, a zero byte and empty bytes.
    const std::vector<Values> rows = {{"007", 0.1 + 0.2, qint64{1} << 40, moment, QByteArray("\0\xff", 2)},
                                      {QString(), 3.0, nullptr, QDateTime(moment.date(), {0, 0}), QByteArray()}};
    for (const Values& row : rows)
        Db.Execute("insert into t values (?,?,?,?,?)", row);
    EXPECT_EQ(Db.Query("select * from t").Rows, rows);

    EXPECT_THROW(Db.Execute("update t set b = ?", {std::nan("")}), Error);
    // Too few parameters, and on the next line too many, are errors and not nulls or leftovers.
    EXPECT_THROW(Db.Execute("update t set b = ?"), Error);
    EXPECT_THROW(Db.Execute("update t set b = 1", {1}), Error);
    // The text is 26 bytes long with a zero byte after "delete from t". An engine that stopped
    // there would delete every row.
    EXPECT_THROW(Db.Execute(QString::fromUtf8("delete from t\0 where c = 1", 26)), Error);
    EXPECT_EQ(Db.Query("select * from t").Rows, rows);

    // The column is declared int, yet its reported type follows the fraction it now holds.
    Db.Execute("update t set c = 2.5");
    EXPECT_EQ(Db.Query("select c from t").Fields[0].DataType, ftFloat);
}

TEST_F(Embedded, ARepeatedTextFollowsChangesOfTheSchema)
{
    EXPECT_EQ(Db.GetFieldNames("A01").size(), 5);
    // The same question is asked again after the table was replaced; an answer kept from the first
    // time would still list five fields.
    Db.Execute("drop table A01; create table A01 (other float)");
    EXPECT_EQ(Db.GetFieldNames("A01"), QStringList{"other"});
    Db.Execute("drop table A01");
    EXPECT_THROW(Db.GetFieldNames("A01"), Error);
    EXPECT_FALSE(Db.TableExists("a01"));
}

TEST_F(Embedded, TransactionsNestWhetherBegunByCallOrByText)
{
    {
        Transaction outer(Db);
        Db.Execute("delete from A01 where objid = 1");
        // Begun by text inside a transaction begun by call, this opens an inner level and must not
        // fail.
        Db.Execute(" begin transaction;");
        Db.Execute("delete from A01 where objid = 2");
        {
            Transaction abandoned(Db);
            // Never ended by the text: when the enclosing Transaction goes out of scope, its
            // rollback must undo this level too, which brings unit 3 back.
            Db.Execute("BEGIN TRANSACTION");
            Db.Execute("delete from A01");
        }
        // Ends only the level begun by text above. The outer one is still open and, never
        // committed, restores all three units.
        Db.Execute("COMMIT TRANSACTION");
        EXPECT_EQ(Ids(), "3");
    }
    EXPECT_FALSE(Db.InTransaction());
    EXPECT_EQ(Ids(), "1;2;3");

    Transaction kept(Db);
    Db.Execute("delete from A01 where objid = 3");
    // A COMMIT behind another statement is refused, so the count of levels stays true and kept can
    // still commit.
    EXPECT_THROW(Db.Execute("select 1; commit"), Error);
    kept.Commit();
    // Reading again after closing shows that the deletion really reached the file.
    Db.Close();
    EXPECT_EQ(Ids(), "1;2");
    EXPECT_THROW(Db.CommitTrans(), Error);
}

TEST_F(Embedded, NothingIsWrittenAfterTheEngineHasAbandonedATransaction)
{
    Db.Execute("create table keyed (id int primary key); insert into keyed values (1)");
    {
        Transaction transaction(Db);
        Db.Execute("delete from A01 where objid = 1");
        // The duplicate key makes SQLite roll back the whole transaction by itself. From then on a
        // statement would be written at once, outside any transaction, so both the next deletion
        // and the commit must throw.
        EXPECT_THROW(Db.Execute("insert or rollback into keyed values (1)"), Error);
        EXPECT_THROW(Db.Execute("delete from A01 where objid = 2"), Error);
        EXPECT_THROW(transaction.Commit(), Error);
    }
    EXPECT_EQ(Ids(), "1;2;3");
}

TEST_F(Embedded, ReadOnlyModeAllowsOnlyQueries)
{
    const QString preparedEarlier = "with doomed as (select 9) delete from A01 where objid in doomed";
    // Deletes nothing, as there is no unit 9, but runs the text once while writing is allowed. The
    // read-only scope must refuse it even if it was compiled before.
    Db.Execute(preparedEarlier);
    const QString before = DumpDatabase(Db);
    const QString other = Db.Path() + ".other";
    {
        const ReadOnlyScope readOnly(Db);
        // Besides plain writes, these are texts that start like a query but write, change the
        // connection's settings, create another file or load code.
        for (const QString& sql :
             QStringList{preparedEarlier, "delete * from A01", "select 1; drop table A01", "select * into t from A01",
                         "create temp table t (a)", "attach " + QuotedStr(other) + " as o",
                         "vacuum into " + QuotedStr(other), "pragma synchronous = off", "select * from pragma_optimize",
                         "begin transaction", "select load_extension('x')"})
            EXPECT_THROW(Db.Query(sql), Error) << sql.toStdString();
        EXPECT_EQ(DumpDatabase(Db), before);
    }
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_EQ(Db.Scalar("pragma synchronous"), Value(2));
    EXPECT_EQ(Db.Execute("delete from A01"), 3);

    // Here the connection string sets the mode, so it holds without any scope.
    TADOConnection reader(Db.ConnectionString() + ";Mode=Read");
    EXPECT_THROW(reader.Execute("drop table A01"), Error);
}

} // namespace
} // namespace zorvik
