// The stand-ins for SQL Server and Oracle read, refuse and run a text as their servers would, as far as the program's
// own SQL and the tests need: what a server refuses fails here too, and a statement that ends the transaction on the
// server ends it here.
#include "data/ado_connection.h"
#include "framework/login/server_login.h"
#include "support/personnel/personnel_database.h"
#include "support/testing.h"

#include <optional>

namespace zorvik {
namespace {

// The case tables below hold references to these two strings, which live as long as the test
// program.
const QString SqlServer = SqlServerProviderName, Oracle = OracleProviderName;

// The fixture makes the server but opens no link, so a test can choose the provider, and set
// Server->Driver, before it calls Open. Statements under test go through Connection, while the
// checks of what was kept go mostly through Server->Owner.
class StandIns : public testing::Test {
protected:
    // Also called on a connection that is already open, to move the same database from one
    // provider to the other.
    void Open(const QString& provider) { Connection.Open(LoginConnectionString(provider, PersonnelDatabase::Admin)); }

    /// As the login dialog writes its log.
    void WriteLog(const QString& content)
    {
        // Each call adds one row, so the number of rows in the table tells which calls were
        // committed.
        Connection.Execute(
            "insert into VEKST_USERSYSTEMLOGRec (username, operatype, operatime, ipaddress, "
            "logcontent, cardno, operappname, opresult) values (?,?,?,?,?,?,?,?)",
            {PersonnelDatabase::Admin.User, 1, "2026-01-02 03:04:05", "192.0.2.7", content, "", "统计", 1});
    }

    /// A fresh database for each case.
    void Renew()
    {
        // The link is closed before the database behind it is destroyed. It stays closed, so the
        // caller must call Open again, and whatever was set on the old Server, such as Driver, has
        // to be set anew in between.
        Connection.Close();
        Server.reset();
        Server.emplace();
    }

    /// The text's result sets parted by " | ", rows by ";" and values by ","; a set without rows is "-". A failure
    /// gives its message instead.
    QString Answer(const QString& sql)
    {
        // Filled from inside the lambda. When a later statement of the text fails, the sets
        // gathered so far are dropped and the message alone is returned.
        QStringList results;
        const QString error = ErrorOf([&] {
            // QueryAll is needed because one text may give several sets: "select 1 union select 2
            // select 3" becomes "1;2 | 3".
            for (const Recordset& result : Connection.QueryAll(sql)) {
                QStringList rows;
                for (Record row : result) {
                    QStringList values;
                    for (const Value& value : row.AllValues())
                        values.append(value.AsString());
                    rows.append(values.join(','));
                }
                // The "-" keeps a set without rows apart from no set at all: a MERGE that returns
                // nothing gives an empty answer.
                results.append(rows.isEmpty() ? "-" : rows.join(';'));
            }
        });
        // An empty message means that nothing was thrown.
        return error.isEmpty() ? results.join(" | ") : error;
    }

    /// The answer, or with "!" before it a text that the failure's message holds.
    void ExpectAnswer(const QString& sql, const QString& answer)
    {
        // The mark is cut off before the comparison, and the rest need be no more than a part of
        // the message. Without the mark the whole answer must be equal.
        if (answer.startsWith('!'))
            EXPECT_THAT(Answer(sql), HasText(answer.mid(1)));
        else
            EXPECT_EQ(Answer(sql), answer);
    }

    // Counts through the owner's link, so the result doesn't depend on the state in which a text
    // left the session of Connection. A new database has 12 rows, nine of C1 and three of C2.
    int Courses() { return Server->Owner.Scalar("select count(*) from A03").AsInteger(); }

    // Members are destroyed in reverse order, so the prompts are there before the server and the
    // connection and outlast both.
    ScriptedPrompts Prompts;
    // Optional so that Renew can replace it, and filled at once so that a test which never calls
    // Renew has a database too.
    std::optional<PersonnelDatabase> Server{std::in_place};
    // Declared after Server so that it is destroyed first, while the database it is linked to
    // still exists.
    TADOConnection Connection;
};

// Where a text starts with a delete that is valid by itself, the 12 rows found afterwards show
// that the text was refused as a whole, before its first statement ran. A reader that ran
// statement by statement would give the right message and still leave A03 empty.
TEST_F(StandIns, RefuseWhatTheServersRefuseAndRunNothingOfSuchAText)
{
    // Refusal is a part of the expected message, not all of it.
    const struct {
        const QString& Provider;
        const char* Sql;
        const char* Refusal;
    } cases[] = {
        {SqlServer, "delete from A03; end", "Incorrect syntax near 'end'"},
        {SqlServer, "delete from A03 end transaction", "Incorrect syntax near 'end'"},
        {SqlServer, "delete from A03; release work", "Incorrect syntax near 'release'"},
        {SqlServer, "delete from A03; savepoint work", "Incorrect syntax near 'savepoint'"},
        {SqlServer, "delete from A03; pragma query_only = 0", "Incorrect syntax near 'pragma'"},
        {SqlServer, "delete from A03; attach 'other.db' as o", "Incorrect syntax near 'attach'"},
        {SqlServer, "delete from A03; detach o", "Incorrect syntax near 'detach'"},
        {SqlServer, "delete from A03; values (1)", "Incorrect syntax near 'values'"},
        {SqlServer, "delete from A03; with recursive N(n) as (select 1) select n from N",
         "Incorrect syntax near 'recursive'"},
        {SqlServer, "delete from A03; create table T (a int, b)", "Incorrect syntax near ')'"},
        {SqlServer, "delete from A03; select `A0100` from A01", "Incorrect syntax near '`'"},
        {SqlServer, "delete from A03 with N(n) as (select 1) select n from N", "terminated with a semicolon"},
        {SqlServer, "select 1 commit", "has no corresponding BEGIN TRANSACTION"},
        {SqlServer, "delete from A03 begin try select 1 end try select 2 begin catch select 3 end catch",
         "Incorrect syntax near 'select'"},
        {SqlServer, "delete from A03 merge A03 using A01 on 1 = 0 when not matched then insert (A0100) values (A0100)",
         "must be terminated by a semi-colon"},
        {Oracle, "delete from A03; commit", "ORA-00911"},
        {Oracle, "pragma query_only = 0", "ORA-00900"},
        {Oracle, "end", "ORA-00900"},
        {Oracle, "select [A0100] from A01", "ORA-00911"},
        {Oracle, "create table T (a int, b)", "ORA-00902"},
        {Oracle, "select 1", "ORA-00923"},
    };
    for (const auto& [provider, sql, refusal] : cases) {
        SCOPED_TRACE(sql);
        // With a new database, a delete that wrongly ran in one case can't spoil the count of the
        // next.
        Renew();
        Open(provider);
        // The init capture gives the lambda a variable of its own, since before C++20 a structured
        // binding can't be captured by name.
        EXPECT_THAT(ErrorOf([&, sql = sql] { Connection.Execute(sql); }), HasText(refusal));
        EXPECT_EQ(Server->Owner.Scalar("select count(*) from A03"), Value(12));
    }
}

TEST_F(StandIns, ReadTextAsTheServersReadItAndRefuseNoneOfThese)
{
    // Answer is the first column's name and its value in the first row, joined by "=".
    const struct {
        const QString& Provider;
        const char* Sql;
        const char* Answer;
    } cases[] = {
        {SqlServer, "select 1 as [a]]commit]", "a]commit=1"},
        {SqlServer, "/* a /* b */ commit */ select 1 as a", "a=1"},
        {SqlServer, "select 2 -- commit\r\n+ 1 as a", "a=3"},
        {SqlServer, R"(select N'it''s' + ' commit' as "commit ""time""")", "commit \"time\"=it's commit"},
        {Oracle, "select q'[it's commit time]' as a from dual", "A=it's commit time"},
        {Oracle, "select nq'(commit)' || q'<;>' as a from dual", "A=commit;"},
    };
    for (const auto& [provider, sql, answer] : cases) {
        SCOPED_TRACE(sql);
        // No Renew is needed between these cases, as the texts change nothing.
        Open(provider);
        // Each text runs twice, since a read-only scope sends it to SQL Server by another way, as
        // a parameter of sp_executesql.
        for (const bool readOnly : {false, true}) {
            // Lives to the end of this pass, so the scope has ended before the next case opens the
            // connection again.
            std::optional<ReadOnlyScope> scope;
            if (readOnly)
                scope.emplace(Connection);
            // Stays empty when the query fails, so a failure shows up in both expectations.
            QString shown;
            EXPECT_EQ(ErrorOf([&, sql = sql] {
                          const Recordset result = Connection.Query(sql);
                          shown = result.Fields.at(0).Name + '=' + result[0][0].AsString();
                      }),
                      "");
            // Both sides are put in upper case, so the letter case of names and values isn't
            // compared here.
            EXPECT_EQ(shown.toUpper(), QString(answer).toUpper());
        }
    }
}

// The texts have no semicolon between their statements. A UNION carries its SELECT into the
// statement before it, while a bare SELECT begins a new one. ELSE and END belong to the CASE or IF
// that is open, and PRINT gives no result set. In the recursive cases the first row costs no
// recursion: counting to 101 takes 100 steps and passes the default limit, counting to 102 takes
// 101 and fails. MAXRECURSION 0 lifts the limit.
TEST_F(StandIns, SqlServerEndsAStatementWhereTheNextOneBegins)
{
    // Result sets are parted by " | ", rows by ";" and values by ","; a set without rows is "-", a failure "!".
    const std::pair<const char*, const char*> cases[] = {
        {"select 1 union select 2 select 3", "1;2 | 3"},
        {"insert into A03 select A0100, 'C3' from A01 where A0111 < 23 select count(*) from A03", "14"},
        {"update A03 set A0301 = 'C4' where A0301 = 'C2' select count(*) from A03 where A0301 = 'C4'", "3"},
        {"delete A03 where A0301 = 'C2' select count(*) from A03", "9"},
        {"select (select count(*) from A03) select 2", "12 | 2"},
        {"select case when 1 = 1 then 'a' else 'b' end select 'c'", "a | c"},
        {"declare @n int = 3 if @n > 2 select 'yes' else select 'no'", "yes"},
        {"declare @n int, @s varchar(9) = 'a' select @n = count(*) from A03 set @n += 1 set @s += 'b' "
         "print @s select @n, @s",
         "13,ab"},
        {"if 1 = 0 begin select 'a' select 'b' end else begin select 'c' end select 'd'", "c | d"},
        {"select top 2 A0100 from A01 order by A0100 select top (1) A0101 from A01 order by A0100", "001;002 | 赵岚"},
        {"exec ('select 1') select 2", "1 | 2"},
        {"declare @l varchar(99) exec Pr_SepString 'select 1 union select 2 select 3', ',', @l output select @l",
         "1,2,3"},
        {"select @@trancount begin tran select @@trancount commit select @@trancount", "0 | 1 | 0"},
        {"with N(n) as (select 1 union all select n + 1 from N where n < 101) select count(*) from N", "101"},
        {"with N(n) as (select 1 union all select n + 1 from N where n < 102) select count(*) from N",
         "!The maximum recursion 100 has been exhausted"},
        {"with N(n) as (select 1 union all select n + 1 from N where n < 500) select count(*) from N "
         "option (maxrecursion 0)",
         "500"},
        {"with N(n) as (select 1 union all select n + 1 from N where n < 500) select count(*) from N "
         "option (maxrecursion 200)",
         "!The maximum recursion 200 has been exhausted"},
    };
    for (const auto& [sql, answer] : cases) {
        SCOPED_TRACE(sql);
        // Several texts change A03, and the expected counts start from 12: two rows inserted make
        // 14, three deleted leave 9.
        Renew();
        Open(SqlServer);
        ExpectAnswer(sql, answer);
    }
}

// In a transaction, dropping a missing table inside TRY makes xact_state() -1 while @@trancount
// stays 1. Such a transaction may still read, but a write, a commit or a rollback to a savepoint
// fails, and a full rollback brings the state to 0. Calling a missing procedure leaves the state
// at 1, and without a transaction it is 0.
TEST_F(StandIns, SqlServerCatchesErrorsInTryAndKeepsADoomedTransactionToItsRollback)
{
    // Answers as in the test above. Each text leaves no transaction open and A03 as it was.
    const std::pair<const char*, const char*> cases[] = {
        {"begin try select 1 end try begin catch select 2 end catch select 3", "1 | 3"},
        {"begin try drop table #missing select 1 end try begin catch select 2 end catch; select 3", "2 | 3"},
        {"begin try drop table #missing end try begin catch select xact_state() end catch", "0"},
        // An error that isn't a definition's leaves the transaction as it was.
        {"begin tran begin try exec Pr_nothere end try begin catch select xact_state() end catch rollback", "1"},
        {"begin tran begin try drop table #missing end try begin catch select xact_state(), @@trancount rollback "
         "end catch select xact_state()",
         "-1,1 | 0"},
        {"begin tran begin try exec ('drop table #missing') end try begin catch select xact_state() rollback end catch",
         "-1"},
        // A doomed transaction reads, and the end of the batch rolls it back.
        {"begin tran delete from A03 begin try drop table #missing end try begin catch select count(*) from A03 "
         "end catch",
         "!Uncommittable transaction is detected at the end of the batch. The transaction is rolled back."},
        {"begin tran begin try drop table #missing end try begin catch delete from A03 end catch",
         "!cannot support operations that write to the log file"},
        {"begin tran begin try drop table #missing end try begin catch commit end catch",
         "!The current transaction cannot be committed"},
        {"begin tran save tran s begin try drop table #missing end try begin catch rollback tran s end catch",
         "!cannot be rolled back to a savepoint"},
    };
    for (const auto& [sql, answer] : cases) {
        SCOPED_TRACE(sql);
        Renew();
        Open(SqlServer);
        ExpectAnswer(sql, answer);
        // Asked on the session that ran the text, since @@trancount belongs to the session. This
        // covers the texts that fail as well as those that roll back themselves.
        EXPECT_EQ(Connection.Scalar("select @@trancount"), Value(0));
        EXPECT_EQ(Courses(), 12);
    }
}

// Begun shows whether the text began a transaction, and Courses what it did to A03. The first
// MERGE adds 27 rows of C3, one for each row of A01 without a match. The second turns the 12
// matched rows into C9 and inserts 27 of C8. The last deletes four of the nine C1 rows and leaves
// C2 alone because of its extra condition.
TEST_F(StandIns, SqlServerBeginsAnImplicitTransactionWithTheStatementsOfTheServersList)
{
    // Under Microsoft's drivers a statement of the list begins the client's transaction, and one outside it, such
    // as a SELECT that reads no table, runs on its own. Courses are counted per course in that transaction.
    const struct {
        const char* Sql;
        const char* Answer;
        // The @@TRANCOUNT expected right after the text: 0 when none of its statements is on the
        // list.
        int Begun;
        const char* Courses;
    } cases[] = {
        {"select 1", "1", 0, "C1,9;C2,3"},
        {"select trim(' .' from '. a .')", "a", 0, "C1,9;C2,3"},
        {"declare @n int = 1 set @n += 1 select @n", "2", 0, "C1,9;C2,3"},
        {"select count(*) from A03", "12", 1, "C1,9;C2,3"},
        {"select trim(' ' from (select max(A0301) from A03))", "C2", 1, "C1,9;C2,3"},
        {"merge into A03 as T using A01 as S on T.A0100 = S.A0100 "
         "when not matched then insert (A0100, A0301) values (S.A0100, 'C3');",
         "", 1, "C1,9;C2,3;C3,27"},
        // The rows inserted are not among those matched.
        {"merge A03 using A01 on A03.A0100 = A01.A0100 when matched then update set A0301 = 'C9' "
         "when not matched by target then insert (A0100, A0301) values (A01.A0100, 'C8');",
         "", 1, "C8,27;C9,12"},
        {"merge A03 using (select A0100 from A01 where A0111 < 40) as S on A03.A0100 = S.A0100 "
         "when matched and A0301 = 'C1' then delete;",
         "", 1, "C1,5;C2,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sql);
        Renew();
        // Set after Renew, which replaces the server, and before Open, so that the link is made
        // under this driver.
        Server->Driver = SqlServerDriver::ImplicitTransactions;
        Open(SqlServer);
        {
            // Never committed, so the end of the block rolls back what the text did.
            Transaction work(Connection);
            EXPECT_EQ(Answer(c.Sql), c.Answer);
            // Must come before the count of courses: that query reads A03 and would begin a
            // transaction itself, whereas this one reads no table.
            EXPECT_EQ(Connection.Scalar("select @@TRANCOUNT"), Value(c.Begun));
            // Runs on the same session, and so sees the text's changes before they are rolled
            // back.
            EXPECT_EQ(Answer("select A0301, count(*) from A03 group by A0301 order by 1"), c.Courses);
        }
        EXPECT_EQ(Courses(), 12) << "the rollback didn't undo the text";
    }
}

// Three blocks let a text end the transaction that the client began: by a commit, by a rollback,
// and by a commit inside a nested level. They share one database, so the counts build on each
// other.
TEST_F(StandIns, SqlServerTransactionStatementsActOnTheClientsTransaction)
{
    Open(SqlServer);
    // Counts the rows of WriteLog through the owner's link.
    const auto kept = [&] { return Server->Owner.Scalar("select count(*) from VEKST_USERSYSTEMLOGRec").AsInteger(); };
    {
        Transaction work(Connection);
        WriteLog("before");
        // The same text is refused outside a transaction. Here the commit finds the one that the
        // client began, and so keeps "before".
        Connection.Execute("select 1 commit");
        // FreeTDS leaves IMPLICIT_TRANSACTIONS OFF: the next statement commits on its own, and the client's rollback
        // finds no transaction.
        WriteLog("after the commit");
    }
    // Both rows stay: the first by the text's commit, the second by its own.
    EXPECT_EQ(kept(), 2);
    {
        Transaction work(Connection);
        WriteLog("undone");
        Connection.Execute("select 1 rollback");
        // The rollback in the text has already ended the transaction, so the client's commit has
        // nothing to act on and must fail rather than pass as done.
        EXPECT_THAT(ErrorOf([&] { work.Commit(); }), HasText("no corresponding BEGIN TRANSACTION"));
    }
    EXPECT_EQ(kept(), 2) << "the text's rollback undid the caller's work";
    {
        Transaction outer(Connection);
        {
            Transaction inner(Connection);
            // The commit ends the whole transaction and not just the inner level, so the three C2
            // rows are gone for good.
            Connection.Execute("delete from A03 where A0301 = 'C2' commit");
        }
        EXPECT_THAT(ErrorOf([&] { outer.Commit(); }), HasText("事务已经中断"))
            << "the savepoint of the inner level went with the commit, and its rollback failed";
    }
    // 12 less the three C2 rows: neither rollback can bring back what the text committed.
    EXPECT_EQ(Server->Owner.Scalar("select count(*) from A03"), Value(9));
}

// A single Transaction spans two transactions of the server: the read-only one up to CREATE TABLE,
// and the one that the later delete begins and the end of the block rolls back.
TEST_F(StandIns, OracleDefinitionsCommitAndSoEndAReadOnlyTransaction)
{
    const auto courses = [&] { return Server->Owner.Scalar("select count(*) from A03").AsInteger(); };
    Open(Oracle);
    {
        Transaction work(Connection);
        // Has to come first, as Oracle accepts it only at the start of a transaction.
        Connection.Execute("SET TRANSACTION READ ONLY");
        EXPECT_EQ(Connection.Scalar("select count(*) from A03"), Value(12));
        EXPECT_THAT(ErrorOf([&] { Connection.Execute("delete from A03"); }), HasText("ORA-01456"));
        // The refused delete hasn't ended the transaction, so this statement isn't the first in it
        // and is refused.
        EXPECT_THAT(ErrorOf([&] { Connection.Execute("SET TRANSACTION READ ONLY"); }), HasText("ORA-01453"));

        // A definition commits, and so ends the read-only transaction: the statements after it write.
        Connection.Execute("create table SCRATCH (a int)");
        // Takes away a single row, which leaves 11 for this session until the rollback.
        Connection.Execute("delete from A03 where A0301 = 'C1' and A0100 = '004'");
        EXPECT_EQ(Connection.Scalar("select count(*) from A03"), Value(11));
    }
    EXPECT_EQ(courses(), 12) << "the delete after the definition was in the transaction that was rolled back";
    // The table outlasts the rollback because its definition was committed.
    EXPECT_TRUE(Connection.TableExists("SCRATCH"));
}

TEST_F(StandIns, RecordWhatTheyAreSentAndWhetherItWasReadOnly)
{
    Open(SqlServer);
    // The line break, tab and backslash check that a text is recorded exactly as it was sent.
    Connection.Query("select 1 as a\r\n\t-- a\\b");
    {
        const ReadOnlyScope readOnly(Connection);
        Connection.Query("select 2");
    }
    // Statements goes on growing across the change of provider, so a single list covers both
    // servers.
    Open(Oracle);
    {
        const ReadOnlyScope readOnly(Connection);
        Connection.Query("select 3 from dual");
    }
    QStringList sent;
    for (const SentStatement& statement : Server->Statements)
        sent.append(QString::number(statement.ReadOnly) + ' ' + statement.Sql);
    // On SQL Server the scope asks for the state of the session before and after each text, and the text arrives as
    // the parameter of sp_executesql.
    const QString state = "select @@TRANCOUNT, @@OPTIONS & 512";
    // The digit is the ReadOnly flag. The first query for the state and Oracle's SET TRANSACTION
    // carry 0, as the read-only state isn't in force when they arrive. A text under sp_executesql
    // is recorded twice, as the call and as the statement run by it. The end of a scope adds no
    // entry.
    EXPECT_EQ(sent, QStringList({"0 select 1 as a\r\n\t-- a\\b", "0 " + state, "1 exec sp_executesql ?", "1 select 2",
                                 "1 " + state, "0 SET TRANSACTION READ ONLY", "1 select 3 from dual"}));
}

} // namespace
} // namespace zorvik
