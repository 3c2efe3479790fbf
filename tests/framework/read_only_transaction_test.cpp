// A read-only scope on SQL Server holds its transaction whatever the driver's way of keeping it and whatever the
// provider, stops the run when a text has ended it, and leaves the session's options as it found them.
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
        EXPECT_EQ(Connection.Execute("delete from A03"), 12);
        EXPECT_GE(TranCount(), 1);
    }
    EXPECT_EQ(TranCount(), 0) << "the scope left a transaction open";
    EXPECT_EQ(Courses(), 12);
}

TEST_P(ReadOnlyTransaction, ATextThatEndedItStopsTheRun)
{
    // The server rolls back the transaction of a deadlock victim; what the scope then sent would commit on its own.
    Server.DeadlockOn = "from A02";
    {
        const ReadOnlyScope readOnly(Connection);
        // Two statements to SQL Server, one query to Oracle.
        Connection.Execute("select 1 delete from A03");
        EXPECT_THAT(ErrorOf([&] { Connection.Query("select count(*) from A02"); }),
                    testing::AllOf(HasText("结束了只读的事务"), HasText("select count(*) from A02"),
                                   HasText("deadlock victim")));
        for (const char* text : {"delete from A03 where A0301 = 'C2'", "select 1 delete from A03"}) {
            EXPECT_THAT(ErrorOf([&] { Connection.Execute(text); }), testing::AllOf(HasText("没有运行"), HasText(text)));
        }
    }
    EXPECT_EQ(Courses(), 12);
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
        {
            const ReadOnlyScope readOnly(Connection);
            Connection.Execute("delete from A03");
        }
        EXPECT_EQ(Connection.Scalar("select count(*) from A03"), Value(13));
        work.Commit();
    }
    EXPECT_EQ(Courses(), 13);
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
