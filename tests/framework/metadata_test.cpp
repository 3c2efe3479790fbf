#include "framework/metadata/database_object.h"

#include "support/data/test_database.h"
#include "support/personnel/personnel_database.h"
#include "support/testing.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTreeWidget>

namespace zorvik {
namespace {

using testing::ElementsAre;

TEST(MetadataLists, KeepDuplicatesUnlessUniqueAndFreeFromTheLast)
{
    QString freed;
    const auto item = [&](QChar name) {
        return std::make_unique<QScopeGuard<std::function<void()>>>([&freed, name] { freed += name; });
    };
    {
        TVekList<QScopeGuard<std::function<void()>>> list;
        list.Add("c", item('1'));
        const auto& first = list.Add("a", item('2'));
        list.Add("A", item('3'));
        list.Sort();
        EXPECT_EQ(list.FindItem("A"), &first);
        EXPECT_EQ(list.FindItem("b"), nullptr);
        list.Add("B", item('4'));
        list.Unique = true;
        const auto& replacement = list.Add("C", item('5'));
        EXPECT_EQ(list.FindItem("c"), &replacement);
        EXPECT_THAT(list.Names(), ElementsAre("a", "A", "B", "c"));
    }
    EXPECT_EQ(freed, "54321");
}

TEST(Indicators, CodeLengthSumsTheLevels)
{
    for (const auto& [levels, length] : {std::pair{"02.02.03", 7}, {"2", 2}, {"", 0}, {"02.03     ", 5}})
        EXPECT_EQ(CodeLength(levels), length) << levels;
    EXPECT_THAT(ErrorOf([] { CodeLength("02.xx"); }), HasText("xx"));
}

class Metadata : public testing::Test {
protected:
    void Connect(const QString& provider = SqlServerProviderName)
    {
        Connection.Open(LoginConnectionString(provider, PersonnelDatabase::Clerk));
        ASSERT_TRUE(InitDatabaseObject(Connection, "HR1", "Personnel", "clerk"));
    }

    QString Stages() const
    {
        const bool done[] = {Database.IsInitialized(), Database.CodeTables() != nullptr,
                             Database.Indicators() != nullptr, Database.Physical() != nullptr,
                             Database.Logical() != nullptr};
        QString stages;
        for (int i = 0; i < 5; ++i)
            stages += done[i] ? QString::number(i + 1) : "";
        return stages;
    }

    ScriptedPrompts Prompts;
    TADOConnection Connection;
    PersonnelDatabase Server;
    TVekDatabase& Database = DatabaseObject() = TVekDatabase();
};

TEST_F(Metadata, TheLastStageLoadsEverythingInBothDialects)
{
    for (const char* provider : {SqlServerProviderName, OracleProviderName}) {
        SCOPED_TRACE(provider);
        Connect(provider);
        ASSERT_TRUE(TableStructure().Init(Connection, "HR1", "Personnel", "clerk"));
        EXPECT_EQ(Stages(), "12345");
        EXPECT_THAT(Database.CodeTables()->Names(), ElementsAre("AX", "UN"));

        const TVekZhiBiao& unit = *Database.Indicators()->FindItem("b0110");
        EXPECT_EQ(unit.Kind, IndicatorKind::Coded);
        EXPECT_EQ(unit.Length, 4) << "from the code table's levels";
        EXPECT_EQ(unit.CodeTable.Get()->CJc, "单位");
        EXPECT_EQ(Database.Indicators()->FindItem("A0107")->Length, 8);
        EXPECT_EQ(Database.Indicators()->FindItem("A0101")->Kind, IndicatorKind::Text);

        EXPECT_TRUE(TableStructure().IsKnownTable("a02"));
        EXPECT_FALSE(TableStructure().IsKnownTable("A0"));
        EXPECT_EQ(TableStructure().SimpleTableList().first(), "A01=人员");
        TVEKTable& pay = *Database.Physical()->TableList.FindItem("A02");
        EXPECT_EQ(pay.PTableName, "A01");
        EXPECT_THAT(pay.Fields.Names(), ElementsAre("A0100", "A0201", "A0202", "A0203"));
        EXPECT_EQ(pay.Fields.FindItem("A0202")->Indicator.Get()->Decimals, 2);

        EXPECT_THAT(Database.Logical()->LabelList.Names(), ElementsAre("105", "A01", "A02", "A03"));
        EXPECT_EQ(Database.Logical()->FieldList.FindItem("A0203")->DisplayLabel, "津贴");
    }
}

TEST_F(Metadata, TablesLoadOnceOnDemandOrAllAtOnce)
{
    Connect();
    TVEKTableList& tables = Database.GetPhysicalStructure()->TableList;
    EXPECT_EQ(TableStructure().TableList().Count(), 0);
    TVEKTable& people = *tables.FindItem("A01");
    Server.Statements.clear();
    EXPECT_EQ(tables.FindItem("a01"), &people);
    EXPECT_THAT(Server.Statements, testing::IsEmpty());
    EXPECT_EQ(tables.FindItem("Z01"), nullptr);
    EXPECT_THAT(TableStructure().TableList().Names(), ElementsAre("A01"));

    EXPECT_EQ(people.Right, 2);
    QList<std::pair<int, FieldKeyKind>> fields;
    for (const auto& [name, field] : people.Fields.Entries())
        fields.append({field->Right, field->KeyKind});
    EXPECT_THAT(fields.first(3), ElementsAre(std::pair(1, FieldKeyKind::Primary), std::pair(2, FieldKeyKind::Secondary),
                                             std::pair(2, FieldKeyKind::None)));
    EXPECT_EQ(tables.FindItem("A03")->Fields.FindItem("A0100")->KeyKind, FieldKeyKind::Inherited);

    Database.TableCreateMode = vekBegin;
    ASSERT_TRUE(Database.Reconnect(Connection));
    EXPECT_THAT(TableStructure().TableList().Names(), ElementsAre("A01", "A02", "A03"));
    EXPECT_FALSE(Database.Physical()->OnDemand());
}

TEST_F(Metadata, ReconnectRebuildsTheStagesReached)
{
    Connect();
    ASSERT_TRUE(Database.Reconnect(Server.Owner));
    EXPECT_EQ(Stages(), "1");
    ASSERT_TRUE(Database.InitIndicators());
    Server.Owner.Execute("update vekst_codes set cjc = '机构' where cname = 'UN'");
    ASSERT_TRUE(Database.Reconnect(Connection));
    EXPECT_EQ(Stages(), "123");
    EXPECT_EQ(Database.ServerName + '/' + GetDatabaseConnectionObject()->GetUserName(), "HR1/clerk");
    const TVekZhiBiao& unit = *Database.Indicators()->FindItem("B0110");
    EXPECT_EQ(unit.CodeTable.Get()->CJc, "机构");

    Server.Owner.Execute("update vekst_codes set cjc = '部门' where cname = 'UN'");
    ASSERT_TRUE(Database.InitCodeTables());
    EXPECT_EQ(unit.CodeTable.Get()->CJc, "部门") << "a stage that is redone is seen by the later ones";
}

TEST_F(Metadata, EachStageReportsItsOwnFailure)
{
    Prompts.ExpectMessage("尚未进行连接对象的初始化工作");
    EXPECT_FALSE(HasConnectionObject());
    TestDatabase embedded;
    Prompts.ExpectMessage("无法识别");
    Prompts.ExpectMessage("初始化数据库连接对象时出现异常。信息如下：\r\n创建返回值为空。");
    EXPECT_FALSE(Database.Init(embedded, {}, {}, {}));

    const struct {
        QString FailOn;
        QStringList Subjects;
        QString StagesDone;
    } cases[] = {{"VEKST_CODES WHERE", {"Kodrevo", "指标体系"}, "145"},
                 {"ORDER BY OBJNAME", {"指标体系"}, "1245"},
                 {"COBJID", {"数据库物理结构", "数据库逻辑结构"}, "123"},
                 {"FieldEditor", {"数据库逻辑结构"}, "1234"}};
    for (const auto& [failOn, subjects, stagesDone] : cases) {
        Connect();
        Server.FailOn = failOn;
        for (const QString& subject : subjects)
            Prompts.ExpectMessage("初始化" + subject + "时出现异常。信息如下：\r\n");
        EXPECT_EQ(Database.InitLogicalStructure(), stagesDone.endsWith('5'));
        EXPECT_EQ(Stages(), stagesDone);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        Prompts.Verify();
    }
}

TEST_F(Metadata, OddRowsAreReportedAndTheRestLoads)
{
    Server.Owner.Execute("insert into vekst_codes(cname, cjc) values ('', '无名');"
                         "insert into vekst_fieldvcont1(objid, parentid) values (777, 0);"
                         "delete from vekst_fields where objname = 'A0111';"
                         "update vekst_fields set fcode = 'GONE' where objname = 'A0107'");
    Connect();
    Prompts.ExpectMessage("初始化代码表[]失败。");
    Prompts.ExpectMessage("（OBJID=777）");
    ASSERT_TRUE(Database.InitLogicalStructure());
    EXPECT_EQ(Database.Logical()->LabelList.FindItem("777")->Kind, LabelKind::Unknown);
    EXPECT_EQ(Database.Indicators()->FindItem("A0107")->CodeTable.Get(), nullptr);
    EXPECT_EQ(Database.Physical()->TableList.FindItem("A01")->Fields.FindItem("A0111")->Indicator.Get(), nullptr);

    Server.Owner.Execute("drop table vekst_fieldcont0");
    Connect();
    EXPECT_FALSE(TableStructure().Init(Connection, {}, {}, {}));
    EXPECT_EQ(Stages(), "1");
}

class CodePicker : public Metadata {
protected:
    TVekCodeTableObject& Table(const QString& name, const QString& provider = SqlServerProviderName)
    {
        Connect(provider);
        Database.InitCodeTables();
        return *Database.CodeTables()->FindItem(name);
    }

    /// What the picker shows, children indented.
    static QStringList Shown(TVekCodeTableObject& table)
    {
        QStringList lines;
        auto* view = static_cast<QTreeWidget*>(table.GetPickerWindow().findChild<QStackedWidget*>()->currentWidget());
        for (QTreeWidgetItemIterator item(view); *item; ++item)
            lines.append(((*item)->parent() ? " " : "") + (*item)->text(0));
        return lines;
    }
};

TEST_F(CodePicker, HandsTheChosenEntryToTheForm)
{
    TVekCodeTableObject& units = Table("UN");
    QWidget form;
    std::optional<TVekCodeItem> chosen;
    int scrolls = 0;
    units.OnScroll = [&] { ++scrolls; };
    units.AttachToForm(form, [&] {
        chosen = units.GetSelectedItem();
        units.Detach();
    });
    units.SetSearchText("");
    EXPECT_THAT(Shown(units), testing::IsEmpty()) << "the entries are not opened for this";

    units.ShowAt({10, 10, 80, 20});
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(units.GetPickerWindow().windowTitle(), "[UN]单位");
    EXPECT_THAT(Shown(units), ElementsAre("01 - 总厂", " 0101 - 一车间", " 0102 - 二车间", "02 - O'Neil 研究所"));
    for (const auto& [text, count] : {std::pair{"'", 1}, {"yc", 1}, {"01", 3}, {"1", 0}, {"车间", 2}}) {
        units.SetSearchText(text);
        EXPECT_EQ(Shown(units).size(), count) << text;
    }
    units.KeyDown(Qt::Key_Down);
    units.KeyPress(Qt::Key_Return);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->ObjName + chosen->ObjJc, "0102二车间");
    EXPECT_THAT(chosen->AutoFill, ElementsAre("DWMC=青岭二车间"));
    EXPECT_FALSE(units.IsPickerVisible());
    EXPECT_EQ(units.AttachCount(), 0);
}

TEST_F(CodePicker, FindsEntriesAndStartsTheEditor)
{
    TVekCodeTableObject& sexes = Table("AX");
    EXPECT_EQ(sexes.FindItem("2")->ObjJc, "女");
    EXPECT_THAT(Shown(sexes), ElementsAre("男 - 1", "女 - 2"));
    EXPECT_EQ(sexes.GetSelectedItem()->ObjName, "2");
    EXPECT_FALSE(sexes.FindItem("9"));
    EXPECT_TRUE(sexes.LocateText("男", {}, false));
    EXPECT_THAT(sexes.LookupByCode("2", "objpy"), ElementsAre(Value("NV")));

    sexes.GetPickerWindow().actions().first()->trigger();
    EXPECT_THAT(Prompts.Started.value(0),
                ElementsAre(HasText("/Kodrevo.exe"), Connection.ConnectionString(), "1", "AX", "0"));
}

TEST_F(CodePicker, ReadsTheEntriesInBothDialects)
{
    for (const char* provider : {SqlServerProviderName, OracleProviderName}) {
        SCOPED_TRACE(provider);
        TVekCodeTableObject& units = Table("UN", provider);
        EXPECT_EQ(units.FindItem("01")->ObjJc, "总厂") << "without the blanks it is stored with";
        EXPECT_THAT(units.GetSelectedItem()->AutoFill, ElementsAre("DWMC=青岭总厂"));
        EXPECT_THAT(units.LookupByCode("0101", "objpy;objexplain"), ElementsAre(Value("YCJ"), Value("铸造")));
    }
}

TEST_F(CodePicker, SurvivesBadCatalogues)
{
    Server.Owner.Execute("update UN set parentid = 3 where objid = 1; update UN set parentid = 99 where objid = 4;"
                         "update vekst_codes set cname = 'AX; drop table A01' where cname = 'AX'");
    TVekCodeTableObject& units = Table("UN");
    units.ShowAt({});
    EXPECT_EQ(Shown(units).size(), 4) << "a cycle and an orphan";

    TVekCodeTableObject& hostile = Table("AX; drop table A01");
    Server.Statements.clear();
    EXPECT_NE(ErrorOf([&] { hostile.ShowAt({}); }), "");
    EXPECT_THAT(Server.Statements, testing::IsEmpty());
}

TEST(CodePickerPlace, StaysOnTheScreen)
{
    const auto place = [](QRect rect) {
        return TVekCodeTableObject::PickerPosition(rect, {150, 200}, {0, 0, 800, 300});
    };
    EXPECT_EQ(place({10, 10, 80, 20}), QPoint(10, 30));
    EXPECT_EQ(place({700, 250, 80, 20}), QPoint(650, 50));
    EXPECT_EQ(place({10, 150, 80, 20}), QPoint(10, 170)) << "no room above either";
}

} // namespace
} // namespace zorvik
