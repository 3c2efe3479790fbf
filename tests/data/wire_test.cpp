#include "data/ado_connection.h"
#include "support/data/test_database.h"
#include "support/tds/tds_endpoint.h"
#include "support/testing.h"

namespace zorvik {
namespace {

class Wire : public testing::TestWithParam<const char*> {};

TEST_P(Wire, TheLoopbackServerRunsWhatTheDriverSends)
{
    const TempProgramFolder folder;
    TdsEndpoint server;
    server.Answer("select objjc from A01 where objid = 7", TdsAnswer::Table({"objjc"}, {{"张三"}, {QVariant()}}));
    TADOConnection db(server.ConnectionString(GetParam()));
    EXPECT_EQ(db.Scalar("select 1").AsInteger(), 1);
    EXPECT_EQ(RowsText(db.Query("select objjc from A01 where objid = 7")), "张三;null");
    EXPECT_THAT(server.Texts(), testing::Contains(QString("select 1")));
}

INSTANTIATE_TEST_SUITE_P(Providers, Wire, testing::Values("SQLOLEDB.1", "MSDASQL.1"));

} // namespace
} // namespace zorvik
