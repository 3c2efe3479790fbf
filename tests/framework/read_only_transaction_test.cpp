// A read-only scope on SQL Server holds its transaction whatever the driver's way of keeping it and whatever the
// provider, stops the run when a text has ended it, though not when the text has begun another in its place, and
// leaves the session's options as it found them.
#include "data/ado_connection.h"
#include "framework/login/server_login.h"
#include "support/data/test_database.h"
#include "support/personnel/personnel_database.h"
#include "support/personnel/through_dsn.h"
#include "support/testing.h"

namespace zorvik {
namespace {

class ReadOnlyTransaction : public testing::TestWithParam<std::tuple<SqlServerDriver, const char*>> {
protected:
    ReadOnlyTransaction()
    {
        Server.Driver = std::get<SqlServerDriver>(GetParam());
        Connection.Open(LoginConnectionString(std::get<const char*>(GetParam()), PersonnelDatabase::Admin));
        // Outside the scope's transaction, to show that the scope's end keeps the session.
        Connection.Execute("create table #kept (a int)");
    }

    int TranCount() { return Connection.Scalar("select @@TRANCOUNT").AsInteger(); }
    int Courses() { return Server.Owner.Scalar("select count(*) from A03").AsInteger(); }
    int Kept() { return Connection.Scalar("select count(*) from #kept").AsInteger(); }

    PersonnelDatabase Server;
    const ProviderRegistration ThroughDsn{OdbcProviderName, SqlServerThroughDsn()};
    TADOConnection Connection;
};

TEST_P(ReadOnlyTransaction, IsOpenBeforeTheFirstTextAndHeldToTheEnd)
{
    {
        const ReadOnlyScope readOnly(Connection);
        // Under IMPLICIT_TRANSACTIONS ON a SELECT without a table begins nothing: nor would ALTER DATABASE or KILL.
        EXPECT_GE(TranCount(), 1);
        EXPECT_EQ(Connection.Execute("insert into #kept values (1)"), 1);
        EXPECT_GE(TranCount(), 1);
    }
    EXPECT_EQ(TranCount(), 0) << "the scope left a transaction open";
    EXPECT_EQ(Kept(), 0);
}

TEST_P(ReadOnlyTransaction, ATextThatEndedItStopsTheRun)
{
    // The server rolls back the transaction of a deadlock victim; what the scope then sent would commit on its own.
    Server.DeadlockOn = "from A02";
    {
        const ReadOnlyScope readOnly(Connection);
        Connection.Execute("insert into #kept values (1)");
        EXPECT_THAT(ErrorOf([&] { Connection.Query("select count(*) from A02"); }),
                    testing::AllOf(HasText("结束了只读的事务"), HasText("select count(*) from A02"),
                                   HasText("deadlock victim")));
        EXPECT_THAT(ErrorOf([&] { Connection.Execute("insert into #kept values (2)"); }),
                    testing::AllOf(HasText("没有运行"), HasText("values (2)")));
    }
    EXPECT_EQ(Kept(), 0);
    EXPECT_EQ(ErrorOf([&] { Connection.Scalar("select count(*) from #kept"); }), "")
        << "the end of the scope failed and dropped the link";
    EXPECT_EQ(TranCount(), 0);
}

TEST_P(ReadOnlyTransaction, EndsWithNoCountAsTheConnectionHadIt)
{
    const struct {
        bool ByDefault;
        const char* Text;
    } cases[] = {{false, "set nocount on; select 1"}, {true, "set nocount off"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        Connection.Execute(c.ByDefault ? "set nocount on" : "set nocount off");
        {
            const ReadOnlyScope readOnly(Connection);
            Connection.Query(c.Text);
        }
        EXPECT_EQ(Connection.Scalar("select @@OPTIONS & 512"), Value(c.ByDefault ? 512 : 0));
        EXPECT_EQ(Connection.Execute("update A03 set A0301 = A0301"), c.ByDefault ? 0 : 12)
            << "a later statement's count of rows";
    }
}

TEST_P(ReadOnlyTransaction, ATextArrivesAsAParameterWithItsOwnParametersBesideIt)
{
    const ReadOnlyScope readOnly(Connection);
    // A mark in a literal or in a comment is no parameter.
    EXPECT_EQ(RowsText(Connection.Query("select count(*), '?' from A01 where A0111 > ? and A0107 = ? -- ?", {30, "2"})),
              "9,?");
    EXPECT_THAT(Server.Statements,
                testing::Contains(testing::Field(&SentStatement::Sql, "exec sp_executesql ?, ?, ?, ?")));
    EXPECT_THAT(Server.Statements,
                testing::Contains(testing::Field(
                    &SentStatement::Sql, "select count(*), '?' from A01 where A0111 > @P1 and A0107 = @P2 -- ?")));
    EXPECT_THAT(ErrorOf([&] { Connection.Query("select ?", {1, 2}); }), HasText("参数"));

    // The server drops a text's # tables when it returns.
    Connection.Execute("create table #made (a int)");
    EXPECT_THAT(ErrorOf([&] { Connection.Query("select a from #made"); }), HasText("#made"));
}

TEST_P(ReadOnlyTransaction, InAWriteTransactionUndoesOnlyItsOwnWork)
{
    {
        Transaction work(Connection);
        Connection.Execute("insert into A03 (A0100, A0301) values ('001', 'C9')");
        Connection.Execute("insert into #kept values (1)");
        {
            const ReadOnlyScope readOnly(Connection);
            Connection.Execute("delete from #kept");
        }
        EXPECT_EQ(Connection.Scalar("select count(*) from A03"), Value(13));
        EXPECT_EQ(Kept(), 1);
        work.Commit();
    }
    EXPECT_EQ(Courses(), 13);
}

TEST_P(ReadOnlyTransaction, ATextWhoseErrorDoomedTheTransactionStopsTheRun)
{
    // The error inside TRY dooms the transaction, and the server rolls it back at the end of the text.
    const QString text = "begin try insert into #kept values (1) create table #kept (a int) end try "
                         "begin catch select 1 end catch";
    {
        const ReadOnlyScope readOnly(Connection);
        EXPECT_THAT(ErrorOf([&] { Connection.Query(text); }),
                    testing::AllOf(HasText("结束了只读的事务"), HasText("Uncommittable transaction")));
        EXPECT_THAT(ErrorOf([&] { Connection.Query("select 1"); }), HasText("没有运行"));
    }
    EXPECT_EQ(Connection.Scalar("select count(*) from #kept"), Value(0));
    EXPECT_EQ(TranCount(), 0);
}

TEST_P(ReadOnlyTransaction, AProcedureThatCommitsStopsTheRun)
{
    {
        const ReadOnlyScope readOnly(Connection);
        EXPECT_THAT(ErrorOf([&] { Connection.Execute("exec Pr_sysCommit"); }),
                    testing::AllOf(HasText("结束了只读的事务"), HasText("exec Pr_sysCommit"),
                                   HasText("Transaction count after EXECUTE")));
        EXPECT_THAT(ErrorOf([&] { Connection.Query("select 1"); }), HasText("没有运行"));
    }
    EXPECT_EQ(TranCount(), 0);
}

TEST_P(ReadOnlyTransaction, AProcedureThatCommitsAndBeginsAgainIsNotSeen)
{
    {
        const ReadOnlyScope readOnly(Connection);
        const int held = TranCount();
        EXPECT_EQ(ErrorOf([&] { Connection.Execute("insert into #kept values (1) exec Pr_sysCommitAndBegin"); }), "");
        EXPECT_EQ(TranCount(), held);
    }
    // The commit has happened, and the rollback at the end of the scope found nothing to undo. Such a procedure is
    // the server's to stop, under a login that may only read.
    EXPECT_EQ(Connection.Scalar("select count(*) from #kept"), Value(1));
    EXPECT_EQ(TranCount(), 0);
}

// SQL Server through a DSN is the server that it is, though the provider's name doesn't say so.
INSTANTIATE_TEST_SUITE_P(
    Drivers, ReadOnlyTransaction,
    testing::Combine(testing::Values(SqlServerDriver::BeginsAtOnce, SqlServerDriver::ImplicitTransactions),
                     testing::Values(SqlServerProviderName, OdbcProviderName)),
    [](const testing::TestParamInfo<ReadOnlyTransaction::ParamType>& info) {
        return std::string(std::get<0>(info.param) == SqlServerDriver::BeginsAtOnce ? "FreeTds" : "Microsoft") +
               (std::get<1>(info.param) == QString(OdbcProviderName) ? "ThroughDsn" : "");
    });

} // namespace
} // namespace zorvik
