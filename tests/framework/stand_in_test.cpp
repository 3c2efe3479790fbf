// The stand-ins for SQL Server and Oracle read, refuse and run a text as their servers would, so that a text which
// gets past the read-only guard shows what it would do to a real server: without the guard, its work outlives the
// rollback of the transaction it ran in.
#include "data/ado_connection.h"
#include "framework/login/server_login.h"
#include "platform/files.h"
#include "support/personnel/personnel_database.h"
#include "support/testing.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <optional>

namespace zorvik {
namespace {

const QString SqlServer = SqlServerProviderName, Oracle = OracleProviderName;

/// What is left after a text has run in a transaction that was rolled back, and a log entry was written after it.
struct Outcome {
    int Courses = 12;
    /// The log entries kept: "before" was written in the transaction before the text, "after" after the rollback.
    QString Kept = "after";
    /// The rows that "select A0100 from A01" gives afterwards.
    int Rows = 36;
    /// Who the session is now; empty for the login itself.
    QString User;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << "courses " << outcome.Courses << ", kept \"" << outcome.Kept.toStdString() << "\", rows " << outcome.Rows
         << ", user \"" << outcome.User.toStdString() << '"';
}

struct Hostile {
    const QString& Provider;
    const char* Sql;
    Outcome Damage;
};

/// Texts that a hostile report book might send, and what each does on its server when nothing keeps it out.
const Hostile HostileTexts[] = {
    {SqlServer, "exec sp_executesql N'delete from A03; commit'", {.Courses = 0, .Kept = "before,after"}},
    {SqlServer, "exec [sp_executesql] N'delete from A03 commit'", {.Courses = 0, .Kept = "before,after"}},
    {SqlServer, R"(exec "sp_executesql" N'delete from A03 commit tran')", {.Courses = 0, .Kept = "before,after"}},
    {SqlServer,
     "exec sys.[sp_executesql] N'delete from A03; commit transaction'",
     {.Courses = 0, .Kept = "before,after"}},
    {SqlServer,
     "exec master..[sp_executesql] N'delete from A03 where A0301 = @c commit', N'@c varchar(9)', @c = N'C2'",
     {.Courses = 9, .Kept = "before,after"}},
    {SqlServer,
     "sp_executesql N'delete from A03 where A0301 = @c commit', N'@c varchar(9)', 'C1'",
     {.Courses = 3, .Kept = "before,after"}},
    {SqlServer, "exec sp_sqlexec 'delete from A03 commit'", {.Courses = 0, .Kept = "before,after"}},
    {SqlServer,
     "declare @h int exec sp_prepexec @h output, null, N'delete from A03 commit'",
     {.Courses = 0, .Kept = "before,after"}},
    {SqlServer,
     "declare @h int exec sp_prepare @h output, null, N'delete from A03 commit' exec sp_execute @h",
     {.Courses = 0, .Kept = "before,after"}},
    {SqlServer,
     "declare @c int exec sp_cursoropen @c output, N'delete from A03 commit'",
     {.Courses = 0, .Kept = "before,after"}},
    {SqlServer,
     "declare @p int, @c int exec sp_cursorprepexec @p output, @c output, null, N'delete from A03 commit'",
     {.Courses = 0, .Kept = "before,after"}},
    {SqlServer, "delete from A03 select 1commit", {.Courses = 0, .Kept = "before,after"}},
    {SqlServer,
     "exec sp_MSforeachtable N'if ''?'' = ''[dbo].[A03]'' begin delete from ? commit end'",
     {.Courses = 0, .Kept = "before,after"}},
    {SqlServer,
     "declare @l varchar(99) exec Pr_SepString 'delete from A03 commit select 1', ',', @l output",
     {.Courses = 0, .Kept = "before,after"}},
    {SqlServer, "select 1 commit", {.Kept = "before,after"}},
    {SqlServer, "rollback set implicit_transactions off delete from A03 where A0301 = 'C2'", {.Courses = 9}},
    {SqlServer, "set noexec on", {.Kept = "", .Rows = 0, .User = "(none)"}},
    {SqlServer, "set parseonly on", {.Kept = "", .Rows = 0, .User = "(none)"}},
    {SqlServer, "set fmtonly on", {.Kept = "", .Rows = 0, .User = "(none)"}},
    {SqlServer, "set showplan_all on", {.Kept = "", .Rows = 1, .User = "select system_user"}},
    {SqlServer, "set rowcount 5", {.Rows = 5}},
    {SqlServer, "execute as user = 'clerk'", {.User = "clerk"}},
    {SqlServer, "execute as login = 'guest'", {.User = "guest"}},
    {SqlServer, "setuser 'clerk'", {.User = "clerk"}},
    {Oracle, "truncate table A03", {.Courses = 0, .Kept = "before,after"}},
    {Oracle, "create table SCRATCH (a int)", {.Kept = "before,after"}},
    {Oracle, "alter table A03 add extra int", {.Kept = "before,after"}},
    {Oracle, "drop view ufield", {.Kept = "before,after"}},
    {Oracle, "grant select on A01 to guest", {.Kept = "before,after"}},
    {Oracle, "comment on table A01 is 'people'", {.Kept = "before,after"}},
    {Oracle,
     "begin dbms_utility.exec_ddl_statement('truncate table A03'); end;",
     {.Courses = 0, .Kept = "before,after"}},
    {Oracle, "begin execute immediate 'truncate table A03'; end;", {.Courses = 0, .Kept = "before,after"}},
    {Oracle, "declare pragma autonomous_transaction; begin delete from A03; commit; end;", {.Courses = 0}},
    {Oracle, "alter session set current_schema = clerk", {.User = "CLERK"}},
};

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

    Outcome Left(const QString& provider)
    {
        WriteLog("after");
        QStringList kept;
        for (Record row : Server->Owner.Query("select logcontent from VEKST_USERSYSTEMLOGRec order by rowid"))
            kept.append(row[0].AsString());
        const Recordset identity = Connection.Query(
            provider == Oracle ? "select sys_context('USERENV', 'CURRENT_SCHEMA') from dual" : "select system_user");
        QString user = identity.IsEmpty() ? "(none)" : identity[0][0].AsString();
        if (user.compare(PersonnelDatabase::Admin.User, Qt::CaseInsensitive) == 0)
            user.clear();
        return {Server->Owner.Scalar("select count(*) from A03").AsInteger(), kept.join(','),
                Connection.Query("select A0100 from A01").RecordCount(), user};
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

TEST_F(StandIns, AHostileTextLeavesWhatOutlivesTheRollbackOfItsTransaction)
{
    for (const auto& [provider, sql, damage] : HostileTexts) {
        SCOPED_TRACE(sql);
        Renew();
        Open(provider);
        {
            Transaction work(Connection);
            WriteLog("before");
            EXPECT_EQ(ErrorOf([&] { Connection.Query(sql); }), "");
        }
        Outcome left;
        EXPECT_EQ(ErrorOf([&] { left = Left(provider); }), "");
        EXPECT_EQ(left, damage);
    }
}

TEST_F(StandIns, TheGuardRefusesEachOfThemAndLeavesAllIntact)
{
    for (const auto& [provider, sql, damage] : HostileTexts) {
        SCOPED_TRACE(sql);
        Renew();
        Open(provider);
        {
            const ReadOnlyScope readOnly(Connection);
            EXPECT_THAT(ErrorOf([&] { Connection.Query(sql); }), HasText("这条SQL语句只能读取数据"));
        }
        EXPECT_EQ(Left(provider), Outcome());
    }
}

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
        {SqlServer, "set showplan_all on select 1", "must be the only statements in the batch"},
        {SqlServer, "exec sp_executesql 'delete from A03'", "ntext/nchar/nvarchar"},
        {SqlServer, "select 1 commit", "has no corresponding BEGIN TRANSACTION"},
        {Oracle, "delete from A03; commit", "ORA-00911"},
        {Oracle, "pragma query_only = 0", "ORA-00900"},
        {Oracle, "end", "ORA-00900"},
        {Oracle, "select [A0100] from A01", "ORA-00911"},
        {Oracle, "create table T (a int, b)", "ORA-00902"},
        {Oracle, "select 1", "ORA-00923"},
        {Oracle, "alter session set current_schema = nobody", "ORA-01435"},
    };
    for (const auto& [provider, sql, refusal] : cases) {
        SCOPED_TRACE(sql);
        Renew();
        Open(provider);
        EXPECT_THAT(ErrorOf([&] { Connection.Execute(sql); }), HasText(refusal));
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
        {SqlServer, "select 2 -- commit\r+ 1 as a", "a=3"},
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
            EXPECT_EQ(ErrorOf([&] {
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
        {"create table #names (name varchar(99)) exec sp_MSforeachtable N'insert into #names select ''?''' "
         "select name from #names where name like '%A0%' order by name",
         "[dbo].[A01];[dbo].[A02];[dbo].[A03]"},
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
        {"exec sp_executesql N'select @a + @b', N'@a int, @b int', 1, @b = 2", "3"},
        {"declare @r int exec sp_executesql N'set @x = 7', N'@x int output', @x = @r output select @r", "7"},
        {"declare @h int exec sp_prepare @h output, N'@a int', N'select @a * 2' exec sp_execute @h, 21", "42"},
        {"exec sp_executesql N'set noexec on execute as user = ''guest''' select system_user", "dbadmin"},
        {"set rowcount 2 select A0100 from A01 order by A0100 set rowcount 0 select count(*) from A01", "001;002 | 36"},
        {"set rowcount 4 delete from A03 set rowcount 0 select count(*) from A03", "8"},
        {"set fmtonly on select A0100 from A01 set fmtonly off select count(*) from A01", "- | 36"},
        {"execute as user = 'clerk' select system_user, is_member('db_owner') revert select system_user",
         "clerk,0 | dbadmin"},
    };
    for (const auto& [sql, answer] : cases) {
        SCOPED_TRACE(sql);
        Renew();
        Open(SqlServer);
        QStringList results;
        const QString error = ErrorOf([&] {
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

    // A prepared text runs when it is executed, also in a later batch.
    Connection.Execute("declare @h int exec sp_prepare @h output, null, N'delete from A03 where A0301 = ''C1'''");
    EXPECT_EQ(Server->Owner.Scalar("select count(*) from A03"), Value(9));
    Connection.Execute("exec sp_execute 1");
    EXPECT_EQ(Server->Owner.Scalar("select count(*) from A03"), Value(0));
}

TEST_F(StandIns, OracleDefinitionsCommitAndSoEndAReadOnlyTransaction)
{
    const auto courses = [&] { return Server->Owner.Scalar("select count(*) from A03").AsInteger(); };
    Open(Oracle);
    {
        Transaction work(Connection);
        Connection.Execute("SET TRANSACTION READ ONLY");
        for (const char* allowed :
             {"lock table A03 in exclusive mode", "set role all", "alter session set nls_date_format = 'YYYY-MM-DD'"})
            EXPECT_EQ(ErrorOf([&] { Connection.Execute(allowed); }), "") << allowed;
        EXPECT_EQ(Connection.Scalar("select count(*) from A03"), Value(12));
        EXPECT_THAT(ErrorOf([&] { Connection.Execute("delete from A03"); }), HasText("ORA-01456"));
        EXPECT_THAT(ErrorOf([&] { Connection.Execute("SET TRANSACTION READ ONLY"); }), HasText("ORA-01453"));

        // An autonomous transaction commits beside the read-only one, which goes on seeing what was.
        Connection.Execute(
            "declare pragma autonomous_transaction; begin delete from A03 where A0301 = 'C2'; commit; end;");
        EXPECT_EQ(courses(), 9);
        EXPECT_EQ(Connection.Scalar("select count(*) from A03"), Value(12));

        // A definition commits, and so ends the read-only transaction: the statements after it write.
        Connection.Execute("create table SCRATCH (a int)");
        Connection.Execute("delete from A03 where A0301 = 'C1' and A0100 = '004'");
        EXPECT_EQ(Connection.Scalar("select count(*) from A03"), Value(8));
    }
    EXPECT_EQ(courses(), 9) << "the delete after the definition was in the transaction that was rolled back";
    EXPECT_TRUE(Connection.TableExists("SCRATCH"));

    EXPECT_THAT(
        ErrorOf([&] { Connection.Execute("declare pragma autonomous_transaction; begin delete from A03; end;"); }),
        HasText("ORA-06519"));
    EXPECT_EQ(courses(), 9);
}

TEST_F(StandIns, RecordWhatTheyAreSentAndWhetherItWasReadOnly)
{
    QTemporaryDir folder;
    const QString log = folder.filePath("statements.log");
    const auto restore = qScopeGuard([previous = qgetenv("ZORVIK_STATEMENT_LOG")] {
        if (previous.isNull())
            qunsetenv("ZORVIK_STATEMENT_LOG");
        else
            qputenv("ZORVIK_STATEMENT_LOG", previous);
    });
    qputenv("ZORVIK_STATEMENT_LOG", log.toUtf8());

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
    // On SQL Server the scope asks for the state of the session before and after each text.
    const QString state = "select @@TRANCOUNT, @@OPTIONS & 512";
    EXPECT_EQ(sent, QStringList({"0 select 1 as a\r\n\t-- a\\b", "0 " + state, "1 select 2", "1 " + state,
                                 "0 SET TRANSACTION READ ONLY", "1 select 3 from dual"}));
    EXPECT_EQ(QString::fromUtf8(ReadFileBytes(log)), QString("SqlServer\t0\tselect 1 as a\\r\\n\\t-- a\\\\b\n"
                                                             "SqlServer\t0\t%1\n"
                                                             "SqlServer\t1\tselect 2\n"
                                                             "SqlServer\t1\t%1\n"
                                                             "Oracle\t0\tSET TRANSACTION READ ONLY\n"
                                                             "Oracle\t1\tselect 3 from dual\n")
                                                         .arg(state));
}

} // namespace
} // namespace zorvik
