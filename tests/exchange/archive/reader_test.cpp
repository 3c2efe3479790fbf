/*
 * Checks what extraction does with archives that are odd, damaged or refused, and how the settings
 * for errors and existing files steer it. Most tests pack a small archive, bend its stored names
 * or bytes, and then read it through a new archive object or UnpackArchive. ErrorAction and
 * RestoreAction must be set before extracting, and dialogs are expected before the call that
 * raises them. Results are read back from the "out" folder, which is emptied where an earlier run
 * could hide a failure.
 */
#include "archive_fixture.h"

#include "exchange/archive/folder_archive.h"

#include <QtEndian>

namespace zorvik {
namespace {

class ArchiveReader : public ArchiveTest {
protected:
    /// Writes "a.exd" with one small file for each of the stored names.
    void PackNamed(const QStringList& names, qint32 attributes = faArchive) const
    {
        // One real file serves for all entries. The handler replaces its name on the way in, so
        // the archive can hold names that no file on disk could have.
        Put({{"f", "data"}});
        auto archive = Archive();
        for (const QString& name : names) {
            // The handler refers to the loop variable, so it is set anew for each name and used at
            // once.
            archive->OnAddFile = [&](TFileEntry& entry, bool&) {
                entry.Name = name;
                entry.Attributes = attributes;
            };
            archive->AddFile(Path("in/f"));
        }
    }

    /// "a" and "b" have a bad second block; "c" is sound.
    void PackDamaged() const
    {
        QByteArray bytes = Pack({{"a", Noise(70'000)}, {"b", Noise(70'000)}, {"c", "sound"}});
        // Blocks hold 65,536 bytes. Byte 69,000 lies in the second block of "a", which ends a
        // little after 70,000, and byte 139,000 in that of "b", which starts a little after
        // 135,536. Inverting all bits makes sure that the byte differs.
        bytes[69'000] = ~bytes[69'000];
        bytes[139'000] = ~bytes[139'000];
        WriteFileBytes(Path("a.exd"), bytes);
    }
};

TEST_F(ArchiveReader, NoStoredNameLeadsOutsideTheTarget)
{
    // Drive letters, leading separators and dot parts are dropped, not resolved: "../y/./../c"
    // becomes "y/c", where resolving it would give a "c" outside the target. Names without a
    // usable last part, such as "x/..", are skipped.
    PackNamed({"C:\\x\\a", "..\\..\\b", "../y/./../c", "/etc/d", "D:e", "\\\\host\\share\\f", "..", "x/..", "x\\", ""});
    auto archive = Archive();
    archive->ErrorAction = eaContinue;
    archive->ExtractFiles();
    EXPECT_THAT(Out(),
                testing::UnorderedElementsAre(testing::Key("x/a"), testing::Key("b"), testing::Key("y/c"),
                                              testing::Key("etc/d"), testing::Key("e"), testing::Key("host/share/f")));
    EXPECT_EQ(archive->SkippedAfterError(), QStringList({"..", "x/..", "x\\", ""}));
    // Six extracted files, the source "in/f" and the archive itself: no further file has appeared
    // in the test folder.
    EXPECT_EQ(TreeOf(Folder.Path()).size(), 6 + 2);
}

TEST_F(ArchiveReader, LinksAreNotFollowedAndAttributesOnlyMakeReadOnly)
{
    Put({{"secret", "kept"}}, "elsewhere");
    EnsureFolder(Path("out"));
    QFile::link(Path("elsewhere"), Path("out/folder"));
    QFile::link(Path("elsewhere/secret"), Path("out/file"));
    // The target of this link does not exist, so a plain test for existence would follow the link
    // and report that nothing is in the way.
    QFile::link(Path("elsewhere/new"), Path("out/dangling"));
    // "FOLDER" differs from the link only in case and is refused as well, so four of the five
    // entries are skipped. The attribute value sets every bit but the sign.
    PackNamed({"folder\\secret", "FOLDER\\sub\\x", "file", "dangling", "plain"}, 0x7FFFFFFF);

    auto archive = Archive();
    archive->ErrorAction = eaContinue;
    archive->RestoreAction = raOverwrite;
    archive->ExtractFiles();
    EXPECT_EQ(archive->SkippedAfterError().size(), 4);
    EXPECT_EQ(TreeOf(Path("elsewhere")), (FileTree{{"secret", "kept"}}));
    // The tree of files would not show an empty "sub" made through the link, so folders are
    // checked separately.
    EXPECT_TRUE(ListFolders(Path("elsewhere")).isEmpty());
    EXPECT_FALSE(QFile::permissions(Path("out/plain")).testAnyFlags(QFile::WriteOwner | QFile::ExeOwner));
}

TEST_F(ArchiveReader, EveryTruncationIsAnErrorAndNoBentByteGivesWrongData)
{
    const FileTree files{{"a", QByteArray(300, 'a')}, {"b", ""}, {"c", "stored"}};
    const QByteArray sound = Pack(files);
    // Names are left out on purpose: a changed byte in a stored name may go unnoticed, while
    // changed data may not.
    const auto contents = [](const FileTree& tree) {
        std::multiset<QByteArray> all;
        for (const auto& file : tree)
            all.insert(file.second);
        return all;
    };
    const auto unpack = [&](const QByteArray& bytes) {
        QDir(Path("out")).removeRecursively();
        // The stream is a temporary, so the file is closed before UnpackArchive opens it.
        OpenFileStream(Path("bent.exd"), FileAccess::Create)->write(bytes);
        return ErrorOf([&] { UnpackArchive(Path("bent.exd"), Path("out"), UnpackQuestions::None); }).isEmpty();
    };
    for (qsizetype at = 0; at < sound.size(); ++at) {
        EXPECT_FALSE(unpack(sound.left(at))) << "cut at " << at;
        for (const int bits : {0x01, 0x04, 0x80}) {
            QByteArray bent = sound;
            bent[at] = static_cast<char>(bent[at] ^ bits);
            // Either an error or the right data will do, since some bytes of the header can change
            // without effect.
            EXPECT_TRUE(!unpack(bent) || contents(Out()) == contents(files)) << "bent at " << at;
        }
    }

    QByteArray cutAtAnEntry = sound;
    // The field at 16 is the end offset. Moving it back by 60 bytes, of which 6 are the data of
    // "stored", ends the archive before its last entry. What remains reads like a shorter archive,
    // and it must still be refused.
    qToLittleEndian<qint32>(sound.size() - (46 + 8 + 6), cutAtAnEntry.data() + 16);
    EXPECT_FALSE(unpack(cutAtAnEntry));
}

TEST_F(ArchiveReader, TheHeaderDecidesWhetherAFileOpens)
{
    const QByteArray sound = Pack({{"a", "x"}});
    // Each call starts from the sound bytes, so one field at a time is bent.
    const auto openWith = [&](int offset, qint32 value) {
        QByteArray bytes = sound;
        qToLittleEndian(value, bytes.data() + offset);
        WriteFileBytes(Path("a.exd"), bytes);
        return ErrorOf([&] { Archive()->Open(); });
    };
    EXPECT_EQ(openWith(0, 1), "无法识别： 文件 \"" + Path("a.exd") + "\" 不是一个有效的压缩文件。");
    EXPECT_EQ(openWith(4, 2), "无法得知版本号码");
    EXPECT_THAT(openWith(12, 0x7FFFFFFF), HasText("损坏"));
    EXPECT_THAT(openWith(269, 0x7FFFFFFF), HasText("损坏"));
    EXPECT_EQ(openWith(4, -1), "");
    EXPECT_EQ(openWith(20, 0x7F000001), "");

    auto archive = Archive();
    archive->Options |= oCreateReadOnly;
    // The file left by the last call above opens, so this handler is the sole reason for the
    // refusal. The option for read-only archives must not touch a file that was refused.
    archive->OnAcceptArchive = [](const TArchiveHeader&, bool& accept) { accept = false; };
    const QByteArray before = ReadFileBytes(Path("a.exd"));
    EXPECT_EQ(ErrorOf([&] { archive->Open(); }), "这个压缩文件无法使用。");
    EXPECT_FALSE(archive->IsOpen());
    EXPECT_EQ(ReadFileBytes(Path("a.exd")), before);

    TCustomExtractor reader;
    reader.SetFileName(Path("missing.exd"));
    // The missing target folder is reported before the missing archive.
    EXPECT_THAT(ErrorOf([&] { reader.ExtractFiles(); }), HasText("ExtractPath"));
    EXPECT_EQ(ErrorOf([&] { reader.Open(); }), "无法建立压缩文件");
}

TEST_F(ArchiveReader, TheContinueQuestionAndTheErrorAction)
{
    PackDamaged();
    auto archive = Archive();
    archive->RestoreAction = raOverwrite;

    // The first question is about "a" and is answered with yes, the second about "b" is cancelled,
    // so "c" is not reached.
    ExpectDialog("CRC 错误: 压缩文件损坏。", idYes);
    ExpectDialog("70,000 bytes", idCancel);
    EXPECT_THROW(archive->ExtractFiles(), SilentAbort);
    EXPECT_FALSE(Out().contains("c"));

    // One answer covers both damaged files. Each keeps its sound first block of 65,536 bytes and
    // is listed as skipped.
    ExpectDialog("您是否要继续？", idYesToAll);
    archive->ExtractFiles();
    EXPECT_EQ(Out(), (FileTree{{"a", Noise(65536)}, {"b", Noise(65536)}, {"c", "sound"}}));
    EXPECT_EQ(archive->SkippedAfterError(), QStringList({"a", "b"}));

    archive->ErrorAction = eaAbort;
    EXPECT_THROW(archive->ExtractFiles(), EArchiverBadCRC);
    // A handler that leaves the action at eaAbort counts as having told the user, so the silent
    // exception takes the place of the CRC error.
    archive->OnError = [](const std::exception&, const TFileEntry&, TErrorAction&) {};
    EXPECT_THROW(archive->ExtractFiles(), SilentAbort);
}

TEST_F(ArchiveReader, UnpackingAFolderIsAllOrAnError)
{
    PackDamaged();
    EXPECT_EQ(ErrorOf([&] { UnpackArchive(Path("a.exd"), Path("out"), UnpackQuestions::Ask); }),
              "压缩文件已损坏，其中的“a”无法读取，不能使用这个文件。");
    EXPECT_FALSE(Out().contains("b")) << "nothing is extracted after the damage";
    // The target lies beneath a regular file, so its folder can't be made.
    EXPECT_EQ(ErrorOf([&] { UnpackArchive(Path("a.exd"), Path("a.exd/out"), UnpackQuestions::Ask); }),
              "无法解压“a”：无法建立文件夹")
        << "the archive is not to blame";
    QFile::remove(Path("a.exd"));
    EXPECT_THAT(ErrorOf([&] { UnpackArchive(Path("a.exd"), Path("out"), UnpackQuestions::Ask); }), HasText("找不到"));
    // The two names differ only in case and would end up as the same file where case is ignored,
    // so the whole archive is refused.
    PackNamed({"A01", "a01"});
    EXPECT_THAT(ErrorOf([&] { UnpackArchive(Path("a.exd"), Path("out"), UnpackQuestions::Ask); }), HasText("两个"));
}

TEST_F(ArchiveReader, RestoreActions)
{
    Pack({{"missing", "A"}, {"newer", "A"}, {"older", "A"}});
    const auto extract = [&](TRestoreAction action) {
        QDir(Path("out")).removeRecursively();
        Put({{"newer", "-"}, {"older", "-"}}, "out");
        for (const auto& [name, days] : {std::pair("out/newer", 1), std::pair("out/older", -1)}) {
            OpenFileStream(Path(name), FileAccess::ReadWrite)
                ->setFileTime(QDateTime::currentDateTime().addDays(days), QFile::FileModificationTime);
        }
        auto archive = Archive();
        archive->RestoreAction = action;
        archive->ExtractFiles();
        FileTree out = Out();
        // "A" is the archive's content and "-" the file that was there before. "A|-A" reads: the
        // missing file was made, the newer kept and the older replaced. A file that was not made
        // leaves its place blank.
        return (out["missing"] + '|' + out["newer"] + out["older"]).toStdString();
    };
    EXPECT_EQ(extract(raOverwrite), "A|AA");
    EXPECT_EQ(extract(raSkip), "A|--");
    EXPECT_EQ(extract(raUpdate), "A|-A");
    EXPECT_EQ(extract(raExistingOnly), "|AA");
    EXPECT_EQ(extract(raUpdateExisting), "|-A");

    // The missing file raises no question, so the two dialogs belong to "newer" and "older", in
    // that order.
    ExpectDialog("确认文件覆盖", idNo);
    ExpectDialog("older", idYes);
    EXPECT_EQ(extract(raAsk), "A|-A");
    ExpectDialog("newer", idYesToAll);
    EXPECT_EQ(extract(raAsk), "A|AA");
    ExpectDialog("newer", idCancel);
    EXPECT_THROW(extract(raAsk), SilentAbort);
    EXPECT_EQ(Out()["older"], "-");
}

TEST_F(ArchiveReader, EntriesCanBeListedRefusedAndFetchedSingly)
{
    EnsureFolder(Path("in/empty"));
    Pack({{"a", "1"}, {"sub/b", "2"}});
    auto archive = Archive();
    archive->Options = oMaintainFileDirectory;
    QStringList listed;
    archive->OnEnumeration = [&](const TFileEntry& entry) { listed.append(entry.Name); };
    archive->OnExtractFile = [](const TFileEntry& entry, QString&, bool& accept) { accept = entry.Name != "a"; };
    archive->ExtractFiles();
    EXPECT_EQ(listed, QStringList({"a", "sub\\b"}));
    // The third entry is the empty folder. It is kept in Files but not passed to OnEnumeration,
    // since oShowEmptyFolders is not set.
    ASSERT_EQ(archive->Files().size(), 3);

    // Refusing "a" kept it from being extracted, but its entry still gives the offset needed to
    // fetch it alone.
    archive->ExtractEntryTo(1, archive->Files()[0].FileEntry.Offset, Path("out/fetched"), 0);
    EXPECT_EQ(Out(), (FileTree{{"b", "2"}, {"fetched", "1"}}));
}

} // namespace
} // namespace zorvik
