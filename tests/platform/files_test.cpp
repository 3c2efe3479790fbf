/*
 * Checks path lookup, folder containment, file saving, text encoding, INI files and secret
 * settings against real files on disk. Every test has a temporary program folder of its own,
 * writes into it, and reads back bytes, text or parsed values. Functions that take no folder, such
 * as ProgramPath and SecretSettings, work in that folder while the fixture lives. The size limit
 * set in one test holds for the whole process and has to be lifted again there.
 */
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/secret_settings.h"
#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "support/testing.h"

#include <QFile>

#include <csignal>
#include <sys/resource.h>

namespace zorvik {
namespace {

class Files : public testing::Test {
protected:
    TempProgramFolder Folder;
};

TEST_F(Files, ExistingNamesAreFoundInAnyCaseWithEitherSeparator)
{
    const QString path = Folder.WriteText("System/报表/Reports.cel", "x");
    EXPECT_EQ(ProgramPath("system\\报表\\REPORTS.CEL"), path);
    // The part that exists takes its spelling from the disk, so SYSTEM becomes System; the rest
    // stays as it was asked for.
    EXPECT_EQ(ProgramPath("SYSTEM\\New\\File.txt"), Folder.Path() + "/System/New/File.txt");
    EXPECT_EQ(ListFiles(FolderOf(path), "*.CEL"), QStringList{"Reports.cel"});
    // The last part of the path alone counts: the dot in the folder "a.sql" is left as it is, and
    // a name without an extension gets one.
    EXPECT_EQ(WithExtension("a.sql\\b.sql", ".cll"), "a.sql\\b.cll");
    EXPECT_EQ(WithExtension("a.sql/b", ".cll"), "a.sql/b.cll");
}

TEST_F(Files, ContainmentSeesThroughDotsCaseAndLinks)
{
    const QString temp = Folder.Path("Temp");
    EnsureFolder(temp + "/sub");
    // The first argument is the target and the second the link, so "in" leads into Temp/sub and
    // "Temp/out" leads back up to the program folder.
    ASSERT_TRUE(QFile::link(temp + "/sub", Folder.Path("in")));
    ASSERT_TRUE(QFile::link(Folder.Path(), temp + "/out"));
    // In "in/../x" the link must be followed before the dots: Temp/sub and one up is Temp, which
    // is inside. Shortening the text first would give "x", outside.
    for (const char* inside : {"Temp", "temp\\sub\\new.exd", "in/new.exd", "other/../Temp/x", "in/../x"})
        EXPECT_TRUE(IsWithinFolder(Folder.Path() + '/' + inside, temp)) << inside;
    // "Temp2/x" shares its first letters with the folder but isn't in it, and "Temp/out/x" leaves
    // it through the link.
    for (const char* outside : {"Temp2/x", "Temp/../x", "Temp/out/x"})
        EXPECT_FALSE(IsWithinFolder(Folder.Path() + '/' + outside, temp)) << outside;
}

TEST_F(Files, AWriteThatFailsOrIsNotCommittedLeavesTheOldFile)
{
    const QString path = Folder.WriteText("a.txt", "old");
    // The temporary saver is destroyed at the end of this statement without a commit.
    FileSaver(path).Write("abandoned");

    // A size limit makes writes fail as a full disk does; a short text fails only when it is flushed.
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    // Lowers the soft limit to 4 bytes and keeps the hard one, so that the process may raise it
    // again.
    const rlimit tiny{4, unlimited.rlim_max};
    // By default this signal ends the process; when it is ignored, the write returns an error
    // instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const QString shortError = ErrorOf([&] { WriteFileBytes(path, "0123456789"); });
    const QString longError = ErrorOf([&] { WriteFileBytes(path, QByteArray(1 << 20, 'x')); });
    // Restored before the expectations, whose output may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &unlimited);

    EXPECT_THAT(shortError, HasText("a.txt"));
    EXPECT_THAT(longError, HasText("a.txt"));
    EXPECT_EQ(ReadFileBytes(path), "old");
    // No half-written file is left beside the old one.
    EXPECT_EQ(ListFiles(Folder.Path()), QStringList{"a.txt"});
}

TEST_F(Files, TextKeepsItsEncodingAndLosesNoCharacter)
{
    const QString path = Folder.Path("a.txt");
    // A new file is written in code page 936 with CRLF line ends.
    WriteTextFile(path, "工资\n");
    EXPECT_EQ(ReadFileBytes(path), EncodeCp936("工资\r\n"));

    // These bytes are UTF-8, and the text written over them must stay UTF-8.
    WriteFileBytes(path, "单位");
    WriteTextFile(path, ReadTextFile(path) + "名称");
    EXPECT_EQ(ReadFileBytes(path), "单位名称");

    // The first is beyond the code page; the bytes of the second are by chance valid UTF-8.
    for (const QString text : {"𠮷", "联通", "统计"})
        EXPECT_EQ(ReadTextFile(Folder.WriteText(text + ".txt", text)), text);
}

TEST_F(Files, IniReadsIgnoreCaseAndFallBack)
{
    // Spaces around a key and its value are dropped, but those inside quotes are kept. The first
    // "=" parts key from value, so Text is "a=b;c".
    const TIniFile ini(Folder.WriteText("a.ini", "; 注释=1\n[Common]\n 统计时间 = 2009 \nName=\" x \"\nEmpty=\n"
                                                 "Text=a=b;c\nFlag=0\n[其他]\nName=y\n"));
    EXPECT_EQ(ini.ReadInteger("COMMON", "统计时间", 1), 2009);
    EXPECT_EQ(ini.ReadString("common", "NAME"), " x ");
    // A key that is present but empty gives an empty text, not the fallback.
    EXPECT_EQ(ini.ReadString("common", "Empty", "fallback"), "");
    EXPECT_EQ(ini.ReadString("common", "Text"), "a=b;c");
    EXPECT_EQ(ini.ReadInteger("common", "Text", 7), 7);
    EXPECT_FALSE(ini.ReadBool("common", "Flag", true));
    EXPECT_TRUE(ini.ReadBool("common", "Missing", true));
    EXPECT_EQ(ini.ReadSection("其他"), QStringList{"Name"});
    EXPECT_EQ(TIniFile(Folder.Path("none.ini")).ReadString("a", "b", "c"), "c");
}

TEST_F(Files, IniWritesKeepCommentsAndOrder)
{
    const TIniFile ini(Folder.WriteText("a.ini", "; 说明\n[A]\nKey=1\n\n; 第二节\n[B]\n"));
    // Read before the writes, so that the 2 read below shows that the same object sees its own
    // changes.
    EXPECT_EQ(ini.ReadInteger("A", "Key", 0), 1);
    ini.WriteInteger("a", "KEY", 2);
    // Reading strips one pair of outer quotes, so a value that has quotes at both ends is written
    // with a further pair.
    ini.WriteString("a", "New", R"("x y","z w")");
    ini.WriteString("C", "K", "值");
    // The line break would turn the rest of the value into a section, so the write is refused and
    // K keeps its value.
    EXPECT_THROW(ini.WriteString("C", "K", "a\n[D]"), Error);

    EXPECT_EQ(ini.ReadInteger("A", "Key", 0), 2);
    EXPECT_EQ(ini.ReadString("A", "New"), R"("x y","z w")");
    EXPECT_EQ(SplitLines(ReadTextFile(ini.FileName())),
              QStringList({"; 说明", "[A]", "Key=2", R"(New=""x y","z w"")", "", "; 第二节", "[B]", "[C]", "K=值"}));
}

TEST_F(Files, SecretsAreReadableByTheirOwnerOnly)
{
    const QString path = Folder.Path(SecretSettingsFileName);
    WriteSecretSetting("Database", "Password", "p");
    EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));

    // Opens the file to others, to show that merely reading a setting takes the permission away
    // again.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther);
    EXPECT_EQ(SecretSettings().ReadString("Database", "Password"), "p");
    EXPECT_FALSE(QFile::permissions(path) & QFile::ReadOther);
}

} // namespace
} // namespace zorvik
