/*
 * Drives the ODBC side through an installed SQLite3 driver and checks how connection strings are
 * translated. The first two tests open a database file in a temporary folder and follow values,
 * edits and nested transactions through the driver. The others look at text: which driver and
 * attributes a provider's string becomes, and that a password never shows in an error.
 */
#include "data/ado_query.h"
#include "data/odbc/odbc_settings.h"
#include "support/data/test_database.h"
#include "support/testing.h"

namespace zorvik {
namespace {

TEST(Odbc, QueriesEditsAndNestedTransactionsThroughARealDriver)
{
    const TempProgramFolder folder;
    TADOConnection db(
        QString("Provider=MSDASQL.1;Extended Properties=\"DRIVER=SQLite3;Database=%1\"").arg(folder.Path("o.db")));
    db.Execute("create table t (id integer, name varchar(20), pay double, ok bit, since timestamp)");
    // The second row has nulls in three types and an empty name, which must come back the same as
    // they went in.
    const std::vector<Values> rows = {{1, "张三", 1234.56, true, QDateTime({2024, 5, 6}, {7, 8, 9})},
                                      {2, QString(), nullptr, nullptr, nullptr}};
    for (const Values& row : rows)
        EXPECT_EQ(db.Execute("insert into t values (?,?,?,?,?)", row), 1);
    EXPECT_TRUE(db.TableExists("T"));

    TADOQuery query(&db);
    query.Open("select * from t where id > ?", {0});
    EXPECT_EQ(query.Data().Rows, rows);
    EXPECT_EQ(query.Fields()[0].DataType, ftInteger);
    EXPECT_EQ(query.Fields()[1].Size, 20);
    EXPECT_EQ(query.Fields()[2].DataType, ftFloat);
    EXPECT_EQ(query.Fields()[4].DataType, ftDateTime);

    Transaction outer(db);
    query.Edit();
    query.SetField("name", "李四");
    query.Post();
    {
        const Transaction abandoned(db);
        // Undone when the inner scope ends, while the edit made before it in the outer transaction
        // is kept by the commit.
        db.Execute("delete from t");
    }
    outer.Commit();
    db.BeginTrans();
    db.Execute("delete from t");
    // Closing with a transaction open must give up the deletion; the next query opens the
    // connection again and still finds both rows.
    db.Close();
    EXPECT_EQ(RowsText(db.Query("select id, name from t")), "1,李四;2,");
    EXPECT_THAT(ErrorOf([&] { db.Query("select * from missing"); }), HasText("missing"));
}

TEST(Odbc, AnInnerRollbackUndoesItsOwnWorkWhateverSavepointsTheTextMade)
{
    const TempProgramFolder folder;
    TADOConnection db(
        QString("Provider=MSDASQL.1;Extended Properties=\"DRIVER=SQLite3;Database=%1\"").arg(folder.Path("o.db")));
    db.Execute("create table t (id integer)");
    db.Execute("insert into t values (1)");
    Transaction outer(db);
    {
        const Transaction inner(db);
        // Had the level's savepoint this name, its rollback would end at the text's, after the delete.
        db.Execute("delete from t");
        db.Execute("savepoint level2");
    }
    outer.Commit();
    // The row is back because the inner rollback reached past the savepoint that the text made
    // after the delete.
    EXPECT_EQ(db.Scalar("select count(*) from t"), Value(1));
}

TEST(Odbc, DriverNamesAreSettingsAndValuesCannotAddAttributes)
{
    const TempProgramFolder folder;
    const auto translated = [](const QString& text) { return OdbcConnectionString(ConnectionOptions(text)); };
    // The password a};b is put in braces with its closing brace doubled. Otherwise the brace would
    // end the value, and what follows the semicolon would be read as a further attribute.
    EXPECT_EQ(translated("Provider=sqloledb.1;Password='a};b';User ID=sa;Initial Catalog=hr;Data Source=."),
              "DRIVER=FreeTDS;SERVER=localhost;DATABASE=hr;ClientCharset=UTF-8;TDS_Version=7.4;UID=sa;PWD={a}};b}");

    // The drivers' names are read from this file, so the same provider now gives another driver.
    folder.WriteText("KOLVA.INI", "[ODBC]\nSqlServerDriver=SQLite3\nOracleDriver=Ora 21");
    EXPECT_EQ(translated("Provider=MSDAORA.1;User ID=u;Data Source=orcl"), "DRIVER=Ora 21;DBQ=orcl;UID=u");
    // With the SQL Server driver set to SQLite3 the catalog is simply a file, and the query proves
    // that the setting is used for connecting too.
    TADOConnection db("Provider=SQLOLEDB.1;Initial Catalog=" + folder.Path("o.db"));
    EXPECT_EQ(db.Scalar("select 41 + 1").AsInteger(), 42);
}

TEST(Odbc, NoErrorTextHoldsThePassword)
{
    // The driver manager quotes the name of a driver that it can't find.
    const TempProgramFolder folder;
    // The password stands where the driver's name belongs, once given as a password of its own and
    // once only within the extended properties. Both must be starred out of the message.
    for (const QString text : {"Password=hunter2;Extended Properties='DRIVER=hunter2'",
                               "Extended Properties='DRIVER=hunter2;pwd={hunter2}'"})
        EXPECT_THAT(ErrorOf([&] { TADOConnection connection("Provider=MSDASQL.1;" + text); }),
                    testing::AllOf(HasText("无法连接"), HasText("***"), testing::Not(HasText("hunter2"))));
}

} // namespace
} // namespace zorvik
