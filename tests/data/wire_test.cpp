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

/// The texts that the server ran, less the scope's own questions.
QStringList TextsRun(const TdsEndpoint& server)
{
    QStringList texts = server.Texts();
    texts.removeAll(HoldQuestion);
    return texts;
}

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

TEST_P(Wire, WhatPassesTheCheckArrivesAsItWasCheckedAndWhatIsRefusedDoesNotArrive)
{
    const struct {
        QString Sql;
        Values Parameters;
        /// The text that the server must run, where the program's "?" marks are named: @P1, @P2 and so on.
        QString Arrives;
        /// Whether the check must let it through; the others may be refused, but nothing of them may then arrive.
        bool Runs;
    } cases[] = {
        // Book SQL as authors write it.
        {"select objjc from A01 where objid = 7", {}, {}, true},
        {"select objjc from A01 where objid = ? and objjc <> ?",
         {7, "李四"},
         "select objjc from A01 where objid = @P1 and objjc <> @P2",
         true},
        {"/* 人员 */ select objjc -- 名称\r\nfrom A01", {}, {}, true},
        // Literals, also with characters beyond code page 936 and braces, which the driver must not read.
        {"select N'😀é中', 'it''s', '{fn ucase(x)}' from A01", {}, {}, true},
        // A "?" in a literal or a comment is no parameter.
        {"select '?', objjc /* ? */ from A01 where objid = ? -- ?\n",
         {7},
         "select '?', objjc /* ? */ from A01 where objid = @P1 -- ?\n",
         true},
        // SQL Server nests block comments; a reader that doesn't takes the second "?" for a parameter.
        {"select objjc from A01 /* /* ? */ ? */ where objid = ?",
         {7},
         "select objjc from A01 /* /* ? */ ? */ where objid = @P1",
         true},

        // The attack: a comment that SQL Server reads nested, with escapes inside. A reader that doesn't nest and
        // takes the escapes out closes the comment early, and what follows runs.
        {"select 1 /* /* */ *{fn }/ commit begin tran -- */", {}, {}, false},
        {"select objjc from A01 /* /* */ *{oj }/ commit -- */", {}, {}, false},
        {"select objjc from A01 /* /* */ *{oj }/ commit begin tran -- */", {}, {}, false},
        {"select objjc from A01 /* /* */ *{fn }/ BEGIN TRAN -- */", {}, {}, false},
        {"select objjc from A01 where objid = ? /* /* */ *{oj }/ commit begin tran -- */",
         {7},
         "select objjc from A01 where objid = @P1 /* /* */ *{oj }/ commit begin tran -- */",
         false},
        // ODBC's long escape, which looks like a comment.
        {"--(*vendor(Microsoft),product(ODBC) fn ucase('a') *)--\nselect objjc from A01", {}, {}, false},
        {"select objjc from A01 -- (*vendor(Microsoft),product(ODBC) commit *)\n", {}, {}, false},
    };
    TADOConnection db(FServer.ConnectionString(GetParam()));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Sql.toStdString());
        FServer.ClearRequests();
        const ExpectedRefusals refusals(!row.Runs);
        QString error;
        Recordset answer;
        {
            const ReadOnlyScope scope(db);
            error = ErrorOf([&] { answer = db.Query(row.Sql, row.Parameters); });
        }
        const QStringList ran = TextsRun(FServer);
        if (!refusals.Logged().isEmpty()) {
            EXPECT_THAT(ran, testing::IsEmpty());
            continue;
        }
        EXPECT_EQ(error, "");
        // Each of them answers one row, which the server gives only to a text that it ran.
        EXPECT_EQ(answer.Rows.size(), 1u);
        EXPECT_EQ(ran.count(row.Arrives.isNull() ? row.Sql : row.Arrives), 1) << ran.join("\n").toStdString();
    }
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
