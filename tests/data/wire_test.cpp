// Read-only text over the real FreeTDS driver, to a SQL Server of the tests' own on loopback that records what
// arrives: what the check let through must be what the server runs.
#include "data/ado_connection.h"
#include "support/data/test_database.h"
#include "support/expected_refusals.h"
#include "support/tds/tds_endpoint.h"
#include "support/testing.h"

namespace zorvik {
namespace {

const QString HoldQuestion = "select @@TRANCOUNT, @@OPTIONS & 512";

class Wire : public testing::TestWithParam<const char*> {
protected:
    Wire()
    {
        // Every query of a book's table gets a row, as a personnel database would give.
        FServer.SetScript([](const QString& text) -> std::optional<TdsAnswer> {
            if (text.contains("A01"))
                return TdsAnswer::Table({"objjc"}, {{"张三"}});
            return std::nullopt;
        });
    }

    const TempProgramFolder FFolder;
    TdsEndpoint FServer;
};

TEST_P(Wire, TheLoopbackServerRunsWhatTheDriverSends)
{
    FServer.Answer("select objjc from A01 where objid = 7", TdsAnswer::Table({"objjc"}, {{"张三"}, {QVariant()}}));
    TADOConnection db(FServer.ConnectionString(GetParam()));
    EXPECT_EQ(db.Scalar("select 1").AsInteger(), 1);
    EXPECT_EQ(RowsText(db.Query("select objjc from A01 where objid = 7")), "张三;null");
    EXPECT_EQ(db.Scalar("select objjc from A01 where objid = ?", {7}).AsString(), "张三");
    EXPECT_THAT(FServer.Texts(), testing::IsSupersetOf({QString("select 1"), QString("select objjc from A01 where "
                                                                                     "objid = 7")}));
}

TEST(WireServer, AnswersAsSqlServerDoesWhatTheHoldReliesOn)
{
    const TempProgramFolder folder;
    TdsEndpoint server;
    TADOConnection db(server.ConnectionString("SQLOLEDB.1"));
    // The session's @@TRANCOUNT and NOCOUNT after each text, or the server's error.
    const struct {
        const char* Sql;
        const char* Answer;
    } cases[] = {
        {"begin tran outer_level", "1,0"},
        {"begin transaction inner_level", "2,0"},
        {"save tran z1 rollback tran z1", "2,0"},
        {"commit tran inner_level", "1,0"},
        // A procedure that ends the transaction it was called in fails on return, but what it did stays done.
        {"exec sp_executesql N'commit'", "Transaction count after EXECUTE indicates a mismatching number of BEGIN "
                                         "and COMMIT statements. Previous count = 1, current count = 0."},
        {"select 0", "0,0"},
        {"commit tran outer_level", "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."},
        {"rollback tran outer_level", "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."},
        {"save tran z1", "Cannot issue SAVE TRANSACTION when there is no active transaction."},
        // The statement of sp_executesql is Unicode text, and the SET options that it changes end with it.
        {"exec sp_executesql 'select 1'", "Procedure expects parameter '@statement' of type 'ntext/nchar/nvarchar'."},
        {"set nocount on", "0,512"},
        {"exec sp_executesql N'set nocount off'", "0,512"},
        {"exec sp_executesql N'select @@TRANCOUNT, @@OPTIONS & 512 where 1 = @x', N'@x int'",
         "The parameterized query '(@x int)select @@TRANCOUNT, @@OPTIONS & 512 where 1 = @x' expects the parameter "
         "'@x', which was not supplied."},
        {"exec sp_executesql @stmt", "Must declare the scalar variable \"@STMT\"."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Sql);
        const QString error = ErrorOf([&] { db.Execute(row.Sql); });
        const QString answer = error.isEmpty() ? RowsText(db.Query(HoldQuestion)) : error;
        EXPECT_THAT(answer, HasText(row.Answer));
    }
}

INSTANTIATE_TEST_SUITE_P(Providers, Wire, testing::Values("SQLOLEDB.1", "MSDASQL.1"));

} // namespace
} // namespace zorvik
