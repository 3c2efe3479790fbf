/*
 * Installs a template package as a report set and checks both the result and what a refusal or
 * failure leaves behind. NameTheSet() rewrites the memo in the package, Install() receives it
 * while the wage set is the current one, and Sets() takes a snapshot of the report folder to
 * compare before and after. The questions asked on the way are answered through Prompts, so each
 * test must announce them before it installs.
 */
#include "exchange_fixture.h"

#include "data/database_file.h"
#include "exchange/template_package.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "workbench/core/report_sets.h"

#include <QDirIterator>

namespace zorvik {
namespace {

// Just the end of the question, which is the same whatever set name and notes come before it.
const QString Described = "确定接收吗？";
const QString Invalid = "此文件不是合法的下发报表文件，无法继续！";

class TemplatePackageTest : public ExchangeTest {
protected:
    void NameTheSet(const QString& line) const
    {
        Repack(Package, [&](const QString& folder) {
            // The first line carries the set's name up to a backslash, the lines after it the
            // description shown to the user.
            WriteFileBytes(folder + PackageMemoName, EncodeCp936(line + "\r\n第一行\r\n第二行"));
        });
    }

    bool Install() const { return InstallTemplatePackage(Package, Sample::WageSet); }

    /// Everything below "报表" with its size and time.
    QStringList Sets() const
    {
        // Size and time are part of each entry, so that a file rewritten with the same content
        // counts as a change too.
        QStringList entries;
        QDirIterator walk(ReportSetsFolder(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QFileInfo entry = walk.nextFileInfo();
            entries << entry.filePath() + QString::number(entry.size()) +
                           entry.lastModified().toString(Qt::ISODateWithMs);
        }
        // The iterator promises no order, and two snapshots must compare equal when nothing
        // changed.
        entries.sort();
        return entries;
    }

    const QString Package = Installation.Path(Sample::Package);
};

TEST_F(TemplatePackageTest, TheNewSetHasUnitOneWithEmptyRowsAndTheTablesItNeeds)
{
    // The new set must not show this A02 row or the Leftover table, but it must hold the rule in
    // A05.
    Master->Execute("insert into A02 (statunit) values (1)");
    Master->Execute("insert into A05 (X001) values ('规则')");
    Master->Execute("create table Leftover (a int)");
    // The second byte of "乗" is a backslash's.
    NameTheSet("新乗\\");
    Prompts.ExpectMessage("将要接收报表[新乗]\r\n\r\n[报表说明]：\r\n第一行\r\n第二行\r\n\r\n确定接收吗？",
                          Answer::Yes);
    ASSERT_TRUE(Install());

    EXPECT_EQ(ListFiles(ReportSetFolder("新乗")), QStringList({"Config.ini", "data.mdf", "Reports.cel"}));
    EXPECT_TRUE(IsDatabaseMasked(ReportSetFile("新乗", SetFile::Database)));
    const auto set = Installation.OpenSet("新乗");
    EXPECT_THAT(set->GetTableNames(),
                testing::UnorderedElementsAre("A01", "A02", "A04", "A05", "B01", "NOTETB", "T001", "T002"));
    EXPECT_EQ(
        RowsText(set->Query("select objid, (select count(*) from A02), (select count(*) from A05 where X001='规则'), "
                            "(select count(*)>0 from B01) from A01")),
        "1,0,1,1");
    EXPECT_EQ(RowsText(set->Query("select * from T002 where rowno>=4")), "1,2026,4,null,null,null,null");
    EXPECT_EQ(set->Scalar("select count(*) from T001").AsInteger(), 4);
}

TEST_F(TemplatePackageTest, ReinstallingResetsTheFiguresButKeepsTheSetsOtherFiles)
{
    Installation.WriteText("报表/" + Sample::MeritSet + "/doc/说明.doc", "kept");
    NameTheSet(Sample::MeritSet + '\\');
    Prompts.AllowMessage(Described, Answer::Yes);
    const QString warning = "发现已经存在报表[" + Sample::MeritSet + "]，\r\n继续操作将覆盖已有内容。\r\n继续吗？";
    const QStringList before = Sets();
    Prompts.ExpectMessage(warning, Answer::No);
    EXPECT_FALSE(Install());
    EXPECT_EQ(Sets(), before);

    Prompts.AllowMessage(warning, Answer::Yes);
    // While the set is open the install must fail. The reset closes it, without which the next
    // install would throw as well.
    auto set = Installation.OpenSet(Sample::MeritSet);
    EXPECT_THROW(Install(), Error);
    set.reset();

    EXPECT_TRUE(Install());
    EXPECT_TRUE(FileExists(ReportSetFile(Sample::MeritSet, "doc/说明.doc")));
    EXPECT_TRUE(FileExists(ReportSetFile(Sample::MeritSet, "Cover.cel")));
    // count(X001) skips nulls, so "4,0" means four rows are there and none has a figure.
    EXPECT_EQ(RowsText(Installation.OpenSet(Sample::MeritSet)->Query("select count(*),count(X001) from T001")), "4,0");
    EXPECT_TRUE(Sets().filter("/.receiving").isEmpty());
}

TEST_F(TemplatePackageTest, ABadPackageChangesNothing)
{
    const QStringList before = Sets();
    // The name becomes a folder below "报表", so one that is empty, starts with a dot or leads to
    // another folder or drive is refused before the user is asked anything.
    for (const QString line : {"", "\\", "..\\", "..\\x\\", "a/b\\", "C:x\\", "/tmp\\", ".x\\"}) {
        NameTheSet(line);
        Prompts.ExpectMessage(Invalid);
        EXPECT_FALSE(Install()) << line.toStdString();
    }

    NameTheSet("Wages\\");
    Prompts.ExpectMessage(Described, Answer::No);
    EXPECT_FALSE(Install());
    // Both the question and the warning about an existing set end this way, so one entry answers
    // the two of them for the rest of the test.
    Prompts.AllowMessage("吗？", Answer::Yes);
    Prompts.ExpectMessage("不能接收与当前使用报表相同的报表文件！");
    // The current set is recognised whatever the case of its name: "WAGES" equals "Wages".
    EXPECT_FALSE(InstallTemplatePackage(Package, "WAGES"));

    // A late failure must leave no folder for the new name and the old content for the existing
    // one.
    for (const QString& name : {QString("新报表"), Sample::MeritSet}) {
        NameTheSet(name + '\\');
        Faults.FailWriteContaining("insert into T002");
        EXPECT_THROW(Install(), Error);
    }
    Repack(Package, [](const QString& folder) { WriteFileBytes(folder + SetFile::Reports, "junk"); });
    EXPECT_THAT(ErrorOf([&] { Install(); }), HasText("无法打开报表文件"));
    // The damage adds up from here on. The junk report file is still inside, yet the missing memo
    // is what gets reported, so the memo is checked first.
    Repack(Package, [](const QString& folder) { QFile::remove(folder + PackageMemoName); });
    Prompts.ExpectMessage(Invalid);
    EXPECT_FALSE(Install());
    QByteArray bytes = ReadFileBytes(Package);
    // Inverting the byte changes it whatever its value was.
    bytes.back() = ~bytes.back();
    WriteFileBytes(Package, bytes);
    EXPECT_THAT(ErrorOf([&] { Install(); }), HasText("压缩文件已损坏"));

    EXPECT_EQ(Sets(), before);
    EXPECT_TRUE(QDir(TempFolderPath()).isEmpty());
}

} // namespace
} // namespace zorvik
