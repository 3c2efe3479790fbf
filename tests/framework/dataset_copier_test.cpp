#include "framework/dataset_copier.h"

#include "data/provider.h"
#include "framework/session.h"
#include "framework/wait_form.h"
#include "support/data/test_database.h"
#include "support/data/write_faults.h"
#include "support/personnel/personnel_database.h"
#include "support/testing.h"

#include <QProgressBar>
#include <QScopeGuard>

namespace zorvik {
namespace {

QString Shape(const FieldDefs& fields)
{
    QString shape;
    for (const TFieldDef& field : fields)
        shape += QString("%1:%2(%3,%4) ").arg(field.Name).arg(field.DataType).arg(field.Precision).arg(field.Size);
    return shape;
}

/// A server that only writes down what it is asked.
class RecordingProvider final : public Provider {
public:
    explicit RecordingProvider(QStringList& log) : FLog(log) {}

    int Execute(const QString& sql, const Values& parameters) override
    {
        FLog << (parameters.empty() ? sql : RowsText({{}, {parameters}}));
        return 1;
    }
    std::vector<Recordset> Query(const QString&, const Values&) override { return {}; }
    QStringList TableNames() override { return {}; }
    void Begin(int) override { FLog << "begin"; }
    void Commit(int) override { FLog << "commit"; }
    void Rollback(int) override { FLog << "rollback"; }

private:
    QStringList& FLog;
};

class DatasetCopier : public testing::Test {
protected:
    DatasetCopier()
    {
        Source.OpenRecordset(
            {{{"name", ftString, 8}, {"pay", ftBCD, 2, 9}}, {{"甲", 1.5}, {"", nullptr}, {nullptr, 3.0}}});
    }

    TempProgramFolder Folder;
    WriteFaults Faults;
    TestDatabase Db;
    TADOQuery Source;
    QStringList Log;
    ProviderRegistration Recording{"Server.1", [this](auto&) { return std::make_unique<RecordingProvider>(Log); }};
    TADOConnection Server{"Provider=Server.1"};
};

TEST_F(DatasetCopier, EveryFieldTypePassesThroughQueryFileAndCopyUnchanged)
{
    Db.Execute("create table t (a char(4), 名称 varchar(50), c memo, d int, e smallint, f numeric(10,2), g currency,"
               "h datetime, i bit, j float)");
    const std::vector<Values> rows = {
        {"0024", "工资 ", "一\r\n二", -7, 3, 12.0, 0.1234, QDateTime({2024, 1, 2}, {3, 4, 5}), false, 0.1 + 0.2},
        Values(10)};
    for (const Values& row : rows)
        Db.Execute("insert into t values (?,?,?,?,?,?,?,?,?,?)", row);

    TestDatabase target;
    for (const auto& [table, condition] : {std::pair{"whole", "1=1"}, std::pair{"empty", "0<>0"}}) {
        TADOQuery query(&Db);
        query.Open(QString("select * from t where ") + condition);
        query.SaveToFile(Folder.Path(table));
        Source.LoadFromFile(Folder.Path(table));
        CopyDataSetToTableDefault(Source, table, &target);
        EXPECT_EQ(Shape(target.GetFieldDefs(table)), Shape(Db.GetFieldDefs("t")));
    }
    EXPECT_EQ(target.Query("select * from whole").Rows, rows);
    EXPECT_EQ(FormWait().ProgressBar1->maximum(), 0);
}

TEST_F(DatasetCopier, AnEmbeddedCopyIsAllOrNothing)
{
    for (int n = 1;; ++n) {
        EXPECT_THAT(Db.GetTableNames(), testing::IsEmpty());
        Faults.FailWrite(n);
        if (ErrorOf([&] { CopyDataSetToTable(Source, "t", Db); }).isEmpty())
            break;
        ASSERT_TRUE(Faults.Fired());
    }
    Faults.Disarm();
    EXPECT_EQ(FormWait().ProgressBar1->maximum(), 4);
    EXPECT_EQ(FormWait().ProgressBar1->value(), 3);
    EXPECT_THROW(CopyDataSetToTable(Source, "T", Db), Error);
    EXPECT_EQ(RowsText(Db.Query("select * from t")), "甲,1.5;,null;null,3");
}

TEST_F(DatasetCopier, BadNamesAndTypesAreRefusedBeforeAnythingRuns)
{
    EXPECT_THROW(CopyDataSetToTable(Source, "t;drop table x", Server), Error);
    EXPECT_THROW(CopyDataSetToTable(Source, "#t", Db), Error);
    EXPECT_THROW(CopyDataSetToTableDefault(Source, "t", nullptr), Error);
    for (const TFieldDef& field : {TFieldDef{"a int)--"}, TFieldDef{"picture", ftBlob}}) {
        Source.OpenRecordset({{field}, {}});
        EXPECT_THAT(ErrorOf([&] { CopyDataSetToTable(Source, "t", Db); }), HasText(field.Name));
    }
    Source.OpenRecordset({{{" x ", ftInteger}, {"X", ftInteger}}, {}});
    EXPECT_THAT(ErrorOf([&] { CopyDataSetToTable(Source, "t", Server, true, false, false); }), HasText("[X]"))
        << "nothing may be dropped for a table that can't be made";
    EXPECT_THAT(Log + Faults.TakeStatements(), testing::IsEmpty());
}

TEST_F(DatasetCopier, ServerColumnsAreOfSizesThatTheServerTakes)
{
    constexpr char SqlServer[] = "SQLOLEDB.1", Oracle[] = "MSDAORA.1";
    const struct {
        const char* Provider;
        TFieldDef Field;
        int CharWidth;
        QString Column;
    } cases[] = {
        {SqlServer, {"a", ftString, 0}, OwnCharWidth, "[a] VARCHAR(1)"},
        {SqlServer, {"a", ftWideString, 20}, 0, "[a] VARCHAR(1)"},
        {SqlServer, {"a", ftString, 8000}, OwnCharWidth, "[a] VARCHAR(8000)"},
        {SqlServer, {"a", ftString, 8001}, OwnCharWidth, "[a] VARCHAR(MAX)"},
        {SqlServer, {"a", ftFixedChar, 4}, 9000, "[a] VARCHAR(MAX)"},
        {SqlServer, {"a", ftBCD, 2, 0}, OwnCharWidth, "[a] NUMERIC(38,2)"},
        {SqlServer, {"a", ftBCD, 4, 3}, OwnCharWidth, "[a] NUMERIC(4,4)"},
        {SqlServer, {"a", ftBCD, 40, 50}, 10, "[a] NUMERIC(38,38)"},
        {Oracle, {"a", ftString, 3999}, OwnCharWidth, "\"A\" VARCHAR(4000)"},
        {Oracle, {"a", ftString, 4000}, OwnCharWidth, "\"A\" CLOB"},
        {Oracle, {"a", ftFixedChar, 0}, OwnCharWidth, "\"A\" CHAR(1)"},
        {Oracle, {"a", ftFixedChar, 2001}, OwnCharWidth, "\"A\" CLOB"},
        {Oracle, {"a", ftBCD, 4, 0}, OwnCharWidth, "\"A\" NUMBER(38,4)"},
    };
    for (const auto& [provider, field, charWidth, column] : cases) {
        Folder.WriteText("KOLVA.INI", QString("[LOGIN]\nProvider=") + provider);
        Log.clear();
        Source.OpenRecordset({{field}, {}});
        CopyDataSetToTable(Source, "t", Server, true, false, true, charWidth);
        EXPECT_THAT(Log, testing::Contains("CREATE TABLE t(\r\n" + column + "\r\n)"))
            << provider << ' ' << field.Size << ',' << field.Precision << ' ' << charWidth;
    }
}

TEST_F(DatasetCopier, ReservedWordsCanNameTheColumnsOnBothServers)
{
    PersonnelDatabase personnel;
    Source.OpenRecordset({{{"order", ftString, 6}, {"Select", ftInteger}}, {{"甲", 1}, {"", nullptr}}});
    for (const auto& [provider, rows] : {std::pair{"SQLOLEDB.1", "甲,1;,null"}, {"MSDAORA.1", "甲,1; ,null"}}) {
        Folder.WriteText("KOLVA.INI", QString("[LOGIN]\nProvider=") + provider);
        TADOConnection target(LoginConnectionString(provider, PersonnelDatabase::Admin));
        CopyDataSetToTable(Source, "work", target);
        EXPECT_EQ(RowsText(personnel.Owner.Query("select * from work")), rows) << provider;
    }
}

TEST_F(DatasetCopier, SqlServerDropsFirstAndBatchesUnlessTheTableIsWide)
{
    SessionConnection = &Server;
    const auto logOut = qScopeGuard([] { SessionConnection = nullptr; });
    CopyDataSetToTableDefault(Source, "#Work", nullptr, false, false, true, 50);
    EXPECT_THAT(Log, testing::ElementsAre("IF (object_id('tempdb..#Work') IS not Null) drop table #Work",
                                          "CREATE TABLE #Work(\r\n[name] VARCHAR(50),\r\n[pay] NUMERIC(9,2)\r\n)",
                                          "begin", "甲,1.5", ",null", "null,3", "commit"));
    EXPECT_EQ(FormWait().ProgressBar1->value(), 4);

    Log.clear();
    Source.Insert();
    Source.SetField("name", "新");
    CopyDataSetToTable(Source, "t", Server);
    EXPECT_THAT(Log.mid(2), testing::ElementsAre("begin", "新,null", "commit"));

    for (const auto& [fields, force, batched] : {std::tuple{80, false, true}, {81, false, false}, {81, true, true}}) {
        Log.clear();
        FieldDefs defs;
        for (int i = 0; i < fields; ++i)
            defs.append({QString(" x%1 ").arg(i), ftInteger});
        Source.OpenRecordset({defs, {Values(fields)}});
        CopyDataSetToTable(Source, "t", Server, force, false, false);
        EXPECT_EQ(Log.contains("begin"), batched) << fields;
    }
}

TEST_F(DatasetCopier, OracleKeepsEmptyTextApartFromNull)
{
    Folder.WriteText("KOLVA.INI", "[LOGIN]\nProvider=MSDAORA.1");
    CopyDataSetToTable(Source, "work", Server);
    EXPECT_THAT(Log, testing::ElementsAre(HasText("table_name = 'WORK'"),
                                          "CREATE TABLE work(\r\n\"NAME\" VARCHAR(9),\r\n\"PAY\" NUMBER(9,2)\r\n)",
                                          "甲,1.5", " ,null", "null,3"));
}

TEST_F(DatasetCopier, CopiesTheCurrentRecordToAnOdbcTarget)
{
    TADOConnection target("Provider=MSDASQL.1;Extended Properties='DRIVER=SQLite3;Database=" + Folder.Path("o") + "'");
    Source.SetRecNo(3);
    CopyDataSetToTable(Source, "t", target, true, true);
    EXPECT_EQ(RowsText(target.Query("select name, cast(pay as integer) from t")), ",3");
}

} // namespace
} // namespace zorvik
