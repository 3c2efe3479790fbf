/*
 * Runs the connection objects for SQL Server and Oracle against a simulated personnel server.
 * Open() logs in with a provider, and CreateConnectionObject() picks the dialect from it; the
 * statements that object builds are then run by Rows() and compared as text. A second group of
 * tests puts a ReadOnlyScope on the connection and checks which SQL it refuses, what it logs and
 * what it still lets through. Server gives the tests the other side: they change its tables
 * through Owner and look up the calls and statements it received.
 */
#include "framework/connection/vek_connection.h"

#include "support/data/test_database.h"
#include "support/expected_refusals.h"
#include "support/personnel/personnel_database.h"
#include "support/testing.h"

namespace zorvik {
namespace {

class Dialects : public testing::Test {
protected:
    // Each call replaces Object, so a reference from an earlier call dangles afterwards and must
    // not be used again.
    TVekConnection& Open(const QString& provider, const ServerLogin& login = PersonnelDatabase::Admin)
    {
        Connection.Open(LoginConnectionString(provider, login));
        Object = CreateConnectionObject(Connection);
        return *Object;
    }

    /// The rows of a statement, cut down to some of its columns.
    QString Rows(const SqlStatement& statement, const QStringList& columns)
    {
        // Columns are joined by commas and rows by semicolons, in the order the server returns
        // them, so the expected texts also check the sorting of a statement.
        QStringList rows;
        for (Record row : Connection.Query(statement.Text, statement.Parameters)) {
            QStringList values;
            for (const QString& column : columns)
                values.append(row[column].AsString());
            rows.append(values.join(','));
        }
        return rows.join(';');
    }

    // Members are destroyed from the last to the first: Object goes before the Connection it was
    // made from, and Connection before Server.
    ScriptedPrompts Prompts;
    PersonnelDatabase Server;
    TADOConnection Connection;
    std::unique_ptr<TVekConnection> Object;
    const QString S = PhysicalStructureTable;
};

TEST_F(Dialects, TheProviderChoosesTheDialect)
{
    // The provider is recognised in lower case too. The clerk is no owner here, whereas the Oracle
    // object below calls the same login an owner and returns its name in capitals.
    TVekConnection& clerk = Open("sqloledb.1", PersonnelDatabase::Clerk);
    EXPECT_EQ(clerk.GetDatabaseKind(), DatabaseKind::SqlServer);
    EXPECT_EQ(clerk.GetUserName() + '@' + clerk.GetDatabaseName(), "clerk@Personnel");
    EXPECT_FALSE(clerk.IsOwner());
    EXPECT_EQ(clerk.SubstringExpr("a%1", 2, 3), "SUBSTRING(a%1,2,3)");

    // Both spellings end up as one provider name, so code that compares names needs to know only
    // "MSDAORA.1".
    for (const char* provider : {"MSDAORA.1", "OraOLEDB.Oracle.1"}) {
        TVekConnection& oracle = Open(provider, PersonnelDatabase::Clerk);
        EXPECT_EQ(oracle.GetProviderName(), "MSDAORA.1");
        EXPECT_EQ(oracle.GetUserName(), "CLERK");
        EXPECT_TRUE(oracle.IsOwner());
        EXPECT_THAT(ErrorOf([&] { oracle.TableExists("A01"); }), HasText("不支持"));
    }

    // A connection with an unknown provider yields a message and a null pointer instead of an
    // exception, so callers have to test the result.
    TestDatabase embedded;
    Prompts.ExpectMessage("Provider信息无法识别（MICROSOFT.JET.OLEDB.4.0）");
    EXPECT_EQ(CreateConnectionObject(embedded), nullptr);
}

TEST_F(Dialects, SharedQueriesComeBackClosed)
{
    TVekConnection& sql = Open(SqlServerProviderName);
    EXPECT_EQ(sql.OpenCount("select * from A01"), 36);
    EXPECT_FALSE(sql.GetReadQuery().Active());
    // Left open deliberately: the next request must hand the query out closed, so a caller has to
    // read its rows before anyone asks again.
    sql.GetWorkQuery(true).Open("select * from A01");
    const TADOQuery& work = sql.GetWorkQuery(false);
    EXPECT_FALSE(work.Active());
    EXPECT_EQ(work.LockType, ltOptimistic);
}

TEST_F(Dialects, SqlFromOutsideChangesNothingOnEitherServer)
{
    // Counted through the owner and not through the connection under test, so that only changes
    // which really reached the server are seen.
    const auto courses = [&] { return Server.Owner.Scalar("select count(*) from A03"); };
    // Without a refusal the text runs, and its first answer is 1.
    const struct {
        const char* Provider;
        const char* Sql;
        // Part of the expected message, naming what stopped the text. A commit is refused by
        // itself because it would make an earlier delete permanent. So is exec with a built text
        // or a variable: 'com' + 'mit' and the name in @p are known only once the server runs
        // them.
        const char* Refusal;
    } cases[] = {
        {SqlServerProviderName, "select 1 as a; delete from A03", "delete from A03"},
        {SqlServerProviderName, "delete from A03; commit", "commit"},
        {SqlServerProviderName, "COMMIT TRANSACTION", "COMMIT"},
        {SqlServerProviderName, "set implicit_transactions off; delete from A03", "implicit_transactions"},
        {SqlServerProviderName, "exec ('delete from A03; com' + 'mit')", "exec"},
        {SqlServerProviderName, "declare @p varchar(20); set @p = 'sp_executesql'; exec @p 'commit'", "exec"},
        {OracleProviderName, "delete from A03", "delete"},
        {OracleNativeProviderName, "insert into A03 select * from A03", "insert"},
    };
    for (const auto& [provider, sql, refusal] : cases) {
        SCOPED_TRACE(sql);
        Open(provider);
        {
            const ExpectedRefusals expected(refusal != nullptr);
            const ReadOnlyScope readOnly(Connection);
            Value answer;
            // A structured binding cannot be captured by every compiler, so the lambda gets its
            // own copy of the pointer.
            const QString error = ErrorOf([&, sql = sql] { answer = Connection.Scalar(sql); });
            if (refusal)
                EXPECT_THAT(error, HasText(refusal));
            else
                EXPECT_EQ(answer, Value(1)) << error.toStdString();
        }
        // The block above has ended the read-only scope by now, so a change that slipped through
        // when the scope closed would be counted as well.
        EXPECT_EQ(courses(), Value(12));
    }
    // C2 has 3 of the 12 rows, which leaves 9.
    Connection.Execute("delete from A03 where A0301 = 'C2'");
    EXPECT_EQ(courses(), Value(9)) << "after the scope the connection writes again";
}

TEST_F(Dialects, ARefusedTextIsLoggedWithItsReason)
{
    // Where the program shows nothing of a refusal, as a chart that draws nothing, the log still names the text.
    const QString sql = "select 1 as a\r\n-- the totals\r\ndelete from A03; commit";
    Open(SqlServerProviderName);
    const ExpectedRefusals expected;
    const ReadOnlyScope readOnly(Connection);
    const QString error = ErrorOf([&] { Connection.Query(sql); });
    // An assertion, since the next lines read the first entry and would go out of range without
    // one.
    ASSERT_EQ(expected.Logged().size(), 1);
    EXPECT_THAT(expected.Logged()[0], HasText(error));
    // The whole text must be in the log, with its line breaks and its comment.
    EXPECT_THAT(expected.Logged()[0], HasText(sql));
}

TEST_F(Dialects, AnOracleTextWithParametersHoldsNoColonThatTheDriverWouldRewrite)
{
    // Qt makes every :name of a text with parameters a "?" of its own, in a comment too, so that the text sent would
    // not be the text checked. Without parameters the text goes as it is.
    Open(OracleProviderName);
    const ReadOnlyScope readOnly(Connection);
    EXPECT_EQ(Connection.Scalar("select count(*) from A03 where A0301 = ?", {"C2"}).AsInteger(), 3);
    EXPECT_EQ(Connection.Scalar("select count(*) from A03 -- 截止 17:30").AsInteger(), 12);
    const ExpectedRefusals expected;
    // Qt would take ":30" for a placeholder too, giving two of them for a single value. The same
    // comment passed above, where no parameter was given.
    EXPECT_THAT(ErrorOf([&] { Connection.Scalar("select count(*) from A03 where A0301 = ? -- 截止 17:30", {"C2"}); }),
                HasText("冒号"));
}

TEST_F(Dialects, TheStructureGenerationIsDetected)
{
    // The changes add up on one server, so their order matters: sfield can be created as a table
    // in the last step only because the step before dropped the view. The expected text is
    // version, slash, sub-version, and "/" means that neither was recognised.
    const std::pair<QString, QString> changes[] = {
        {"", "2001/2"},
        {"drop table vekst_users", "2001/1"},
        {"drop view sfield", "/"},
        {"drop view ufield; create table ufield(a int); create table sfield(a int); create table scode(a int)",
         "2000/"}};
    for (const auto& [change, version] : changes) {
        Server.Owner.Execute(change);
        // Opened anew for each step, so that the answer comes from an object that has not seen the
        // earlier structure.
        TVekConnection& sql = Open(SqlServerProviderName);
        EXPECT_EQ(sql.GetStructureVersion() + '/' + sql.GetStructureSubVersion(), version);
    }
    TVekConnection& oracle = Open(OracleProviderName);
    EXPECT_EQ(oracle.GetStructureVersion(), "2001.1");
    Server.Owner.Execute("drop table vekst_fields");
    // The same object gave "2001.1" just before, so it must look at the server again and not keep
    // its first answer.
    EXPECT_EQ(oracle.GetStructureVersion(), "");
}

TEST_F(Dialects, SqlServerListsTheTablesOfTheLogicalViewWithTheUsersRights)
{
    const QStringList columns = {"COBJID", "VOBJID", "CTABLENAME", "PTABLENAME", "PTABLEID", "USERRIGHT"};
    EXPECT_EQ(Rows(Open(SqlServerProviderName).GetTableListSQL(S), columns),
              "1,101,A01,,,3;2,102,A02,A01,1,3;3,103,A03,A01,1,3");

    // The right depends on the login: the clerk gets 2 on A02 and 1 on A01, where the
    // administrator has 3. The table name is found in lower case as well.
    TVekConnection& sql = Open(SqlServerProviderName, PersonnelDatabase::Clerk);
    EXPECT_EQ(Rows(sql.GetTableListSQLByName("a02", S), columns), "2,102,A02,A01,1,2");
    EXPECT_EQ(Rows(sql.GetTableListSQLByObjID(1, S), columns), "1,101,A01,,,1");
    EXPECT_EQ(Rows(sql.GetTableListSQLByParent(1, S), {"CTABLEJC"}), "工资;培训");
    // The quotes stay part of the name looked for, so no row matches. Were they to end the
    // literal, every table would come back.
    EXPECT_EQ(Rows(sql.GetTableListSQLByName("x' or '1'='1", S), columns), "");
    // A0203 is listed with right 0, so a field without rights is not left out and callers must
    // look at USERRIGHT.
    EXPECT_EQ(Rows(sql.GetTableFieldListSQL("A02", S), {"OBJID", "FIELDNAME", "FKEY", "USERRIGHT", "CForder"}),
              "2,A0100,F,1,1;2,A0201,P,1,2;2,A0202,,1,3;2,A0203,,0,4");
    EXPECT_EQ(Rows(sql.GetFieldListSQL(S), {"FKEY"}), "P;Y;;;;F;P;;;F;P;P");

    Server.Owner.Execute("delete from vekst_fieldvcont1 where tablename = 'A01'");
    EXPECT_EQ(Rows(sql.GetTableListSQL(S), columns), "") << "a hidden parent hides its children";
}

TEST_F(Dialects, OracleListsEveryTableAndTheFieldsOfTheLogicalView)
{
    TVekConnection& oracle = Open(OracleProviderName);
    // Z01 has no VOBJID because it is not in the logical view. The SQL Server list leaves such a
    // table out.
    EXPECT_EQ(Rows(oracle.GetTableListSQL(S), {"CTABLENAME", "VOBJID", "PTABLENAME"}),
              "A01,101,;Z01,,;A02,102,A01;A03,103,A01");
    EXPECT_EQ(Rows(oracle.GetTableListSQLByObjID(3, S), {"CTABLEJC"}), "培训");
    EXPECT_EQ(Rows(oracle.GetFieldListSQL(S), {"OBJID", "FKEY", "CLEN"}),
              "11,P,;12,Y,;13,,01;14,,;15,,02.02;21,F,;22,P,;23,,;24,,;31,F,;32,P,");
    // Oracle marks the four fields of A02 with P, P and two blanks, SQL Server with F, P and two
    // blanks, so FKEY does not mean the same in both lists.
    EXPECT_EQ(Rows(oracle.GetTableFieldListSQL("A02", S), {"TABLENAME", "displaylabel", "FKEY"}),
              "A02,编号,P;A02,月份,P;A02,基本工资,;A02,津贴,");
}

TEST_F(Dialects, BothAnswerTheCommonOperations)
{
    for (const char* provider : {SqlServerProviderName, OracleProviderName}) {
        SCOPED_TRACE(provider);
        TVekConnection& sql = Open(provider);
        EXPECT_TRUE(sql.TableHasData("A01"));
        EXPECT_FALSE(sql.TableHasData("Z01"));
        EXPECT_EQ(sql.GetCodeTableCaption("A0107"), "性别");
        TADOQuery codes = sql.NewQuery(true);
        sql.SetCodeTableSQL(codes, "B0110");
        codes.Open();
        EXPECT_EQ(codes.RecordCount(), 4);
        EXPECT_EQ(sql.TableAddFilter("A01", 7, "A0101 = '赵岚'"), "A01 where A0101 = '赵岚'");
        EXPECT_FALSE(Connection.TableExists("VEKTEMPTABLE01_1"));
        EXPECT_TRUE(sql.UserRecurUpdate("a'", "b", "c", 255, ""));
        // The quote in the first value arrives unchanged, and the empty fifth value is not passed
        // to this procedure.
        EXPECT_EQ(Server.Calls.last(), "Pr_userRecurUpdate(a'|b|c|255)");

        Connection.Execute("create table WORK(a int)");
        // The second call finds no table and still returns true: what counts is that the table is
        // gone afterwards. The second provider also needs the name free to create it again.
        EXPECT_TRUE(sql.DropTableIfExists("WORK") && sql.DropTableIfExists("WORK"));
        EXPECT_FALSE(Connection.TableExists("WORK"));

        // Cleared so that the check at the end sees only what the three calls below send. They
        // must fail on the name itself, before any statement goes out.
        Server.Statements.clear();
        const QString hostile = "A01; drop table A02";
        EXPECT_NE(ErrorOf([&] { sql.DropTableIfExists(hostile); }), "");
        EXPECT_NE(ErrorOf([&] { sql.GetTableListSQL(hostile); }), "");
        EXPECT_NE(ErrorOf([&] { sql.GetTableFieldListSQL(hostile, hostile); }), "");
        EXPECT_THAT(Server.Statements, testing::IsEmpty());
    }
}

TEST_F(Dialects, SqlServerAnswersCatalogueQuestions)
{
    TVekConnection& sql = Open(SqlServerProviderName);
    EXPECT_TRUE(sql.TableExists("a01"));
    // ufield is a view in this structure, and a view does not count as a table.
    EXPECT_FALSE(sql.TableExists("ufield"));
    EXPECT_TRUE(sql.FieldObjectExists("A01", {.Name = " A0101 "}));
    EXPECT_FALSE(sql.FieldExists("A02", "A0101"));
    EXPECT_EQ(sql.CountFields(1), 5);
    EXPECT_EQ(sql.GetTableCaption(2), "工资");
    // Three answers joined into one text: A02 for the first field, A01 for one of the two prefixed
    // names and nothing for the other.
    EXPECT_EQ(sql.FindTableOfField("A0202") + sql.FindTableOfField("hA0107") + sql.FindTableOfField("XA0107"),
              "A02A01");
    // A statement that fails gives false here, not an exception.
    EXPECT_FALSE(sql.ExecSQL("nonsense"));

    EXPECT_EQ(sql.ServerFileExists(R"( D:\data\hr.mdf )"), ServerPath::File);
    EXPECT_EQ(sql.ServerFileExists(R"(D:\data)"), ServerPath::Folder);
    // Missing means that the folder above exists and only the last part does not. On Q: the folder
    // above is absent too, which is a result of its own.
    EXPECT_EQ(sql.ServerFileExists(R"(D:\other)"), ServerPath::Missing);
    EXPECT_EQ(sql.ServerFileExists(R"(Q:\other)"), ServerPath::NoParentFolder);

    EXPECT_FALSE(sql.DropTableIfExists("  "));
    // The first round drops a table that is not there, the second one that is. If the drop
    // overlooked the temporary table, the second create would fail.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(sql.DropTableIfExists("#Tmp") && sql.ExecSQL("create table #Tmp(a int)"));

    TADOQuery query = sql.NewQuery(true);
    // The column name has blanks around it and a capital, and "name" must find it all the same.
    query.Open("select 1 as [ Name ]");
    EXPECT_TRUE(sql.DataSetHasField(query, "name"));
}

TEST_F(Dialects, SqlServerShowsTheAnswersOfProcedures)
{
    TVekConnection& sql = Open(SqlServerProviderName);
    const auto show = [&](const QString& select) {
        TADOQuery answer(&Connection, select);
        return sql.ShowResultMessage(answer);
    };
    // Without a LabelText there is nothing to show, and the answer counts as success whatever the
    // icon.
    EXPECT_TRUE(show("select 16 as ICON, null as LabelText"));
    Prompts.ExpectMessage("当心");
    EXPECT_FALSE(show("select 48 as ICON, 'Title' as Caption, '当心' as LabelText"));
    EXPECT_EQ(Prompts.Messages.last().Caption, "Title");
    EXPECT_EQ(Prompts.Messages.last().Icon, MessageIcon::Warning);
    // An answer without the expected columns is not ignored: the message lists the columns it did
    // have, and the result is false.
    Prompts.ExpectMessage("未知信息结果。列名：a,b");
    EXPECT_FALSE(show("select 1 as a, 2 as b"));
    // A select that fails is reported to the user in the same way and does not throw.
    Prompts.ExpectMessage("no such table");
    EXPECT_FALSE(show("select * from missing"));

    Prompts.ExpectMessage("已删除007");
    sql.UserRecurDelete("A0100", "007", "");
    EXPECT_EQ(Prompts.Messages.last().Caption, "警告");

    // Once the server lists this procedure, the update goes to it and takes the fifth value along.
    // Without it, the four-value Pr_userRecurUpdate is called.
    Connection.Execute("insert into sysprocedures values ('Pr_userRecurUpdateForPublic')");
    EXPECT_TRUE(sql.UserRecurUpdate("a", "b", "c", 1, "d"));
    EXPECT_EQ(Server.Calls.last(), "Pr_userRecurUpdateForPublic(a|b|c|1|d)");
    // From here on the server rejects the call, which must end in a message and false.
    Server.FailOn = "exec";
    Prompts.ExpectMessage("refused");
    EXPECT_FALSE(sql.UserRecurUpdate("a", "b", "c", 1, "d"));
}

TEST(ReadOnlyScopes, RunWhatTheLastCheckRefusedFalsely)
{
    PersonnelDatabase server;
    TADOConnection connection;
    connection.Open(LoginConnectionString(SqlServerProviderName, PersonnelDatabase::Admin));
    // Neither text is a plain select, yet both only read. The first calls a procedure by its fixed
    // name and gets 'A03,A01' back sorted, the second writes just to its own temporary table and
    // returns the 12 rows counted in A03. Their statements follow each other without semicolons,
    // so the check has to find the boundaries itself.
    const struct {
        const char* Sql;
        const char* Answer;
    } cases[] = {
        {"declare @t varchar(99) = 'A03,A01' exec Pr_sysSortTables @t output select @t as at", "A01,A03"},
        {"create table #t (a int) insert into #t select count(*) from A03 select a from #t", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sql);
        const ReadOnlyScope readOnly(connection);
        Value answer;
        EXPECT_EQ(ErrorOf([&] { answer = connection.Scalar(c.Sql); }), "");
        EXPECT_EQ(answer.AsString(), c.Answer);
    }
}

} // namespace
} // namespace zorvik
