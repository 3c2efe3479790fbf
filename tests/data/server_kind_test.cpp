// A connection knows its server's kind from the driver, not from the provider's name, and a read-only scope sends text
// only to a server whose text the check reads.
#include "data/ado_connection.h"
#include "data/provider.h"
#include "support/data/test_database.h"
#include "support/expected_refusals.h"
#include "support/testing.h"

namespace zorvik {
namespace {

QString SqliteThroughOdbc(const QString& provider, const TempProgramFolder& folder)
{
    if (provider == OdbcProviderName)
        return QString("Provider=MSDASQL.1;Extended Properties=\"DRIVER=SQLite3;Database=%1\"")
            .arg(folder.Path("o.db"));
    // The SQL Server provider with the SQLite driver named for it, which the provider's name alone would take for
    // SQL Server.
    folder.WriteText("KOLVA.INI", "[ODBC]\nSqlServerDriver=SQLite3");
    return "Provider=SQLOLEDB.1;Initial Catalog=" + folder.Path("o.db");
}

TEST(ServerKind, SqliteThroughOdbcGetsNoReadOnlyTextWhateverTheProvider)
{
    // SQLite reads block comments without nesting and knows no q'...' literal, so that a call which both servers'
    // readings take for a comment or a literal runs: load_extension would load a library of the text's choosing
    // into the program, whatever query_only says.
    const QString hidden = "SELECT q'[x' /* /* */ , load_extension('x') -- */ , ']'\nFROM (SELECT 1 AS q)";
    for (const char* provider : {OdbcProviderName, SqlServerProviderName}) {
        SCOPED_TRACE(provider);
        const TempProgramFolder folder;
        TADOConnection db(SqliteThroughOdbc(provider, folder));
        EXPECT_EQ(db.Kind(), ServerKind::Other);
        EXPECT_EQ(db.ServerName(), "SQLite");
        db.Execute("create table t (id integer)");
        db.Execute("insert into t values (1)");
        {
            const ReadOnlyScope readOnly(db);
            const ExpectedRefusals refused;
            for (const QString& text : {QString("select count(*) from t"), hidden})
                EXPECT_THAT(ErrorOf([&] { db.Query(text); }),
                            testing::AllOf(HasText("“SQLite”"), HasText(text.left(10))));
        }
        EXPECT_EQ(db.Scalar("select count(*) from t"), Value(1));
    }
}

/// A server of a kind that the check can't read, which records what it is sent.
class OtherServer final : public Provider {
public:
    OtherServer(QString name, QStringList& sent) : FName(std::move(name)), FSent(sent) {}

    std::vector<Recordset> Query(const QString& sql, const Values&) override
    {
        FSent << sql;
        return {};
    }
    int Execute(const QString& sql, const Values&) override
    {
        FSent << sql;
        return 0;
    }
    QStringList TableNames() override { return {}; }
    void Begin(int) override {}
    void Commit(int) override {}
    void Rollback(int) override {}
    QString DbmsName() const override { return FName; }

private:
    const QString FName;
    QStringList& FSent;
};

TEST(ServerKind, AServerWhoseTextTheCheckCantReadGetsNoReadOnlyText)
{
    for (const QString name : {"PostgreSQL", "SQL Server", ""}) {
        SCOPED_TRACE(name.toStdString());
        QStringList sent;
        const ProviderRegistration other(
            OdbcProviderName, [&](const ConnectionOptions&) { return std::make_unique<OtherServer>(name, sent); });
        TADOConnection db("Provider=MSDASQL.1;Data Source=elsewhere");
        EXPECT_EQ(db.Kind(), ServerKind::Other);
        const ReadOnlyScope readOnly(db);
        const ExpectedRefusals refused;
        for (const char* text : {"select 1", "select ? from A01", "delete from A03"}) {
            EXPECT_THAT(ErrorOf([&] { db.Query(text, QString(text).contains('?') ? Values{1} : Values{}); }),
                        testing::AllOf(HasText(name.isEmpty() ? "“未知”" : "“" + name + "”"), HasText(text)));
        }
        EXPECT_THAT(sent, testing::IsEmpty());
    }
}

} // namespace
} // namespace zorvik
