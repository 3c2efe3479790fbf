/*
 * Tests the reading of settings, the building of connection strings, debug listeners and the
 * deletion of folders. The tests that touch files work in a temporary program folder of their own,
 * writing the settings file first and then calling the readers, which look it up through the
 * program folder.
 */
#include "data/ado_connection.h"
#include "data/connection_string.h"
#include "data/database_file.h"
#include "platform/paths.h"
#include "platform/secret_settings.h"
#include "support/testing.h"
#include "workbench/core/debug_mode.h"
#include "workbench/core/directory_tree.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"

#include <QDir>
#include <QFile>

namespace zorvik {
namespace {

TEST(ProgramSettings, ReadsColoursLeniently)
{
    // Missing numbers count as 0, and the others are clamped to 0 to 255, so 999 becomes 255 and
    // -1 becomes 0.
    const std::pair<QString, QColor> cases[] = {
        {"RGB(255, 0, 128)", {255, 0, 128}},
        {"rgb(1,2,3)", {1, 2, 3}},
        {"RGB(7,,9)", {7, 0, 9}},
        {"RGB(7", {7, 0, 0}},
        {"", {0, 0, 0}},
        {"RGB(999,-1,5)", {255, 0, 5}},
    };
    for (const auto& [text, colour] : cases)
        EXPECT_EQ(ParseRgbText(text).name(), colour.name()) << text.toStdString();
}

TEST(ProgramSettings, FallsBackToDefaults)
{
    const TempProgramFolder folder;
    EXPECT_EQ(ReadStatYear(), "2001");
    EXPECT_TRUE(ReadYearChoices().isEmpty());
    EXPECT_THAT(ErrorOf([] { UnitDataConnectionString(); }), HasText("zeradov.ini"));

    // A settings file without the key yields one default year, whereas no file at all yields none.
    // 多 is not a number, so that length falls back to 8.
    folder.WriteText("zeradov.ini", "[单位信息长度]\n邮编=8\n负责人=多");
    EXPECT_EQ(ReadYearChoices(), QStringList{"2009"});
    EXPECT_EQ(ReadUnitFieldLengths().ZipCode, 8);
    EXPECT_EQ(ReadUnitFieldLengths().FuZeRen, 8);

    folder.WriteText("zeradov.ini", "[COMMON]\n统计时间范围=2008, 2009,");
    // The empty entry after the last comma is dropped, but the blank before 2009 is kept.
    EXPECT_EQ(ReadYearChoices(), (QStringList{"2008", " 2009"}));
}

TEST(ReportSets, NeitherFolderNorPasswordCanChangeTheConnectionString)
{
    const TempProgramFolder folder;
    // The folder and the password contain separators, quotes or the placeholder itself. Parsing
    // the result back shows whether a value broke out of its own option, such as a second
    // Provider.
    const QString prefix = "/a;Provider=x\"'/";
    WriteSecretSetting("Database", "Password", "p;[?]");
    for (const QString source : {"[?]data.mdf", "\"[?]data.mdf\""}) {
        folder.WriteText("zeradov.ini", "[COMMON]\nConnectionString=Provider=P;Data Source=" + source + ";Other=[?]");
        const ConnectionOptions options(FormatConnectionString(prefix));
        EXPECT_EQ(options.Get("Provider"), "P");
        EXPECT_EQ(options.Get("Data Source"), prefix + "data.mdf");
        // The placeholder is replaced in the data source but not in other options, nor inside the
        // password.
        EXPECT_EQ(options.Get("Other"), "[?]");
        EXPECT_EQ(options.Get("Jet OLEDB:Database Password"), "p;[?]");
    }
}

TEST(ReportSets, AnIdleDatabaseOpensOnlyOnceItIsUnmasked)
{
    const TempProgramFolder folder;
    folder.WriteText("zeradov.ini",
                     "[COMMON]\nConnectionString=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=[?]data.mdf");
    folder.WriteText("报表/甲/reports.CEL", "");
    const QString database = ReportSetFile("甲", SetFile::Database);
    MaskJetHeader(database);
    EXPECT_FALSE(IsUsableReportSet("甲"));
    EXPECT_THAT(ErrorOf([] { BuildConnectionString(ReportSetFolder("甲")); }), HasText("data.mdf"));

    CreateDatabase(database);
    MaskJetHeader(database);
    EXPECT_TRUE(IsUsableReportSet("甲"));
    // FormatConnectionString leaves the file masked, so opening fails. This has to be tried before
    // BuildConnectionString, which unmasks the database.
    EXPECT_THROW(TADOConnection{FormatConnectionString(ReportSetFolder("甲"))}, Error);
    EXPECT_NO_THROW(TADOConnection{BuildConnectionString(ReportSetFolder("甲"))});
}

TEST(DebugMode, TellsEveryListenerOfChangesOnly)
{
    QString heard;
    // The addresses of these two serve as keys for the listeners; their values play no part.
    const int first = 0, second = 0;
    // Throws when the mode is switched on. The second listener must hear the change all the same,
    // and SetDebugMode must not pass the error on.
    RegisterDebugListener(&first, [](bool on) {
        if (on)
            throw Error("x");
    });
    RegisterDebugListener(&second, [&](bool on) { heard += on ? '1' : '0'; });
    for (const bool value : {false, true, true, false})
        SetDebugMode(value);
    // The repeated true is no change and adds nothing.
    EXPECT_EQ(heard, "010");
    EXPECT_TRUE(UnregisterDebugListener(&first));
    // This listener holds a reference to a local variable, so it has to go before the test
    // returns.
    EXPECT_TRUE(UnregisterDebugListener(&second));
    EXPECT_FALSE(UnregisterDebugListener(&second));
}

TEST(DirectoryTree, ClearingKeepsTheFolderAndFollowsNoLink)
{
    const TempProgramFolder folder;
    const QString kept = folder.WriteText("other/kept.txt", "x");
    // The hidden file must be found too, since its folders can't be removed while it is there.
    folder.WriteText("temp/a/b/.hidden", "x");
    QFile::link(folder.Path("other"), folder.Path("temp/link"));
    QFile::link(folder.Path("other"), folder.Path("temp/a/link"));
    // The trailing slash would lead through the link into the other folder, so the call must be
    // refused.
    EXPECT_THROW(ClearDirectory(folder.Path("temp/link/")), Error);

    // The differing case is deliberate: "Temp" has to find "temp". Links at both levels are
    // removed without touching what they point to.
    EXPECT_TRUE(ClearDirectory(folder.Path("Temp")));
    EXPECT_TRUE(FolderExists(folder.Path("temp")));
    EXPECT_TRUE(QDir(folder.Path("temp")).isEmpty());
    EXPECT_TRUE(FileExists(kept));
    EXPECT_FALSE(ClearDirectory(""));
    EXPECT_TRUE(DeleteDirectoryTree(folder.Path("other"), true));
    EXPECT_FALSE(FolderExists(folder.Path("other")));
}

} // namespace
} // namespace zorvik
