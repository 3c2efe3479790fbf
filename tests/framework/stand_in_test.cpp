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

const QString SqlServer = SqlServerProviderName, Oracle = OracleProviderName;

class StandIns : public testing::Test {
protected:
    void Open(const QString& provider) { Connection.Open(LoginConnectionString(provider, PersonnelDatabase::Admin)); }

    /// As the login dialog writes its log.
    void WriteLog(const QString& content)
    {
        Connection.Execute(
            "insert into VEKST_USERSYSTEMLOGRec (username, operatype, operatime, ipaddress, "
            "logcontent, cardno, operappname, opresult) values (?,?,?,?,?,?,?,?)",
            {PersonnelDatabase::Admin.User, 1, "2026-01-02 03:04:05", "192.0.2.7", content, "", "统计", 1});
    }

    /// A fresh database for each case.
    void Renew()
    {
        Connection.Close();
        Server.reset();
        Server.emplace();
    }

    ScriptedPrompts Prompts;
    std::optional<PersonnelDatabase> Server{std::in_place};
    TADOConnection Connection;
};

TEST_F(StandIns, RefuseWhatTheServersRefuseAndRunNothingOfSuchAText)
{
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
        {Oracle, "delete from A03; commit", "ORA-00911"},
        {Oracle, "pragma query_only = 0", "ORA-00900"},
        {Oracle, "end", "ORA-00900"},
        {Oracle, "select [A0100] from A01", "ORA-00911"},
        {Oracle, "create table T (a int, b)", "ORA-00902"},
        {Oracle, "select 1", "ORA-00923"},
    };
    for (const auto& [provider, sql, refusal] : cases) {
        SCOPED_TRACE(sql);
        Renew();
        Open(provider);
        EXPECT_THAT(ErrorOf([&, sql = sql] { Connection.Execute(sql); }), HasText(refusal));
        EXPECT_EQ(Server->Owner.Scalar("select count(*) from A03"), Value(12));
    }
}

TEST_F(StandIns, ReadTextAsTheServersReadItAndRefuseNoneOfThese)
{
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
        {Oracle, "select nq'{commit}' || q'<;>' as a from dual", "A=commit;"},
    };
    for (const auto& [provider, sql, answer] : cases) {
        SCOPED_TRACE(sql);
        Open(provider);
        for (const bool readOnly : {false, true}) {
            std::optional<ReadOnlyScope> scope;
            if (readOnly)
                scope.emplace(Connection);
            QString shown;
            EXPECT_EQ(ErrorOf([&, sql = sql] {
                          const Recordset result = Connection.Query(sql);
                          shown = result.Fields.at(0).Name + '=' + result[0][0].AsString();
                      }),
                      "");
            EXPECT_EQ(shown.toUpper(), QString(answer).toUpper());
        }
    }
}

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
        Renew();
        Open(SqlServer);
        QStringList results;
        const QString error = ErrorOf([&, sql = sql] {
            for (const Recordset& result : Connection.QueryAll(sql)) {
                QStringList rows;
                for (Record row : result) {
                    QStringList values;
                    for (const Value& value : row.AllValues())
                        values.append(value.AsString());
                    rows.append(values.join(','));
                }
                results.append(rows.isEmpty() ? "-" : rows.join(';'));
            }
        });
        if (QString(answer).startsWith('!'))
            EXPECT_THAT(error, HasText(QString(answer).mid(1)));
        else
            EXPECT_EQ(error.isEmpty() ? results.join(" | ") : error, answer);
    }
}

TEST_F(StandIns, SqlServerTransactionStatementsActOnTheClientsTransaction)
{
    Open(SqlServer);
    const auto kept = [&] { return Server->Owner.Scalar("select count(*) from VEKST_USERSYSTEMLOGRec").AsInteger(); };
    {
        Transaction work(Connection);
        WriteLog("before");
        Connection.Execute("select 1 commit");
        // FreeTDS leaves IMPLICIT_TRANSACTIONS OFF: the next statement commits on its own, and the client's rollback
        // finds no transaction.
        WriteLog("after the commit");
    }
    EXPECT_EQ(kept(), 2);
    {
        Transaction work(Connection);
        WriteLog("undone");
        Connection.Execute("select 1 rollback");
        EXPECT_THAT(ErrorOf([&] { work.Commit(); }), HasText("no corresponding BEGIN TRANSACTION"));
    }
    EXPECT_EQ(kept(), 2) << "the text's rollback undid the caller's work";
    {
        Transaction outer(Connection);
        {
            Transaction inner(Connection);
            Connection.Execute("delete from A03 where A0301 = 'C2' commit");
        }
        EXPECT_THAT(ErrorOf([&] { outer.Commit(); }), HasText("事务已经中断"))
            << "the savepoint of the inner level went with the commit, and its rollback failed";
    }
    EXPECT_EQ(Server->Owner.Scalar("select count(*) from A03"), Value(9));
}

TEST_F(StandIns, OracleDefinitionsCommitAndSoEndAReadOnlyTransaction)
{
    const auto courses = [&] { return Server->Owner.Scalar("select count(*) from A03").AsInteger(); };
    Open(Oracle);
    {
        Transaction work(Connection);
        Connection.Execute("SET TRANSACTION READ ONLY");
        EXPECT_EQ(Connection.Scalar("select count(*) from A03"), Value(12));
        EXPECT_THAT(ErrorOf([&] { Connection.Execute("delete from A03"); }), HasText("ORA-01456"));
        EXPECT_THAT(ErrorOf([&] { Connection.Execute("SET TRANSACTION READ ONLY"); }), HasText("ORA-01453"));

        // A definition commits, and so ends the read-only transaction: the statements after it write.
        Connection.Execute("create table SCRATCH (a int)");
        Connection.Execute("delete from A03 where A0301 = 'C1' and A0100 = '004'");
        EXPECT_EQ(Connection.Scalar("select count(*) from A03"), Value(11));
    }
    EXPECT_EQ(courses(), 12) << "the delete after the definition was in the transaction that was rolled back";
    EXPECT_TRUE(Connection.TableExists("SCRATCH"));
}

TEST_F(StandIns, RecordWhatTheyAreSentAndWhetherItWasReadOnly)
{
    Open(SqlServer);
    Connection.Query("select 1 as a\r\n\t-- a\\b");
    {
        const ReadOnlyScope readOnly(Connection);
        Connection.Query("select 2");
    }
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
    EXPECT_EQ(sent, QStringList({"0 select 1 as a\r\n\t-- a\\b", "0 " + state, "1 exec sp_executesql ?", "1 select 2",
                                 "1 " + state, "0 SET TRANSACTION READ ONLY", "1 select 3 from dual"}));
}

} // namespace
} // namespace zorvik
