/*
 * Checks what writing an archive stores, what it leaves out after a failure, and which messages
 * and progress it reports. Tests add files through an archive object with handlers or options set
 * beforehand, then read the result back by listing, extracting or looking at the header. An
 * archive object can be closed and used again, and adding to an existing file appends to it.
 * PackFolder, tested last, wraps the same work into one step that either replaces the target or
 * leaves it alone.
 */
#include "archive_fixture.h"

#include "exchange/archive/folder_archive.h"

#include <QtEndian>

namespace zorvik {
namespace {

class ArchiveWriter : public ArchiveTest {
protected:
    QStringList Names() const
    {
        QStringList names;
        auto archive = Archive();
        // Without this option the entries for empty folders, such as "x\empty\.", would be missing
        // from the list.
        archive->Options |= oShowEmptyFolders;
        archive->OnEnumeration = [&](const TFileEntry& entry) { names.append(entry.Name); };
        archive->EnumerateFiles();
        return names;
    }
};

TEST_F(ArchiveWriter, StoredNames)
{
    const auto names = [&](const QString& folder, const std::function<void(TExchangeArchive&)>& setUp) {
        // An archive that is still there would be added to, and the names of the earlier case
        // would come back.
        QFile::remove(Path("a.exd"));
        auto archive = Archive();
        setUp(*archive);
        EXPECT_TRUE(archive->AddDirectory(Path(folder)));
        archive->Close();
        return Names().join(' ');
    };
    Put({{"a.txt", "1"}, {"sub/b", "2"}});
    EnsureFolder(Path("in/x/empty"));
    EXPECT_EQ(names("in", [](auto&) {}), "a.txt sub\\b x\\empty\\.");
    EXPECT_EQ(names("in/x/empty", [](auto&) {}), ".");
    // Assigning the options replaces the defaults, so the empty folder is no longer stored. The
    // trailing slash does not change the starting name "in".
    EXPECT_EQ(names("in/", [](auto& a) { a.Options = oRecurseFolders | oIncludeStartingDirectory; }),
              "in\\a.txt in\\sub\\b");
    EXPECT_EQ(names("in", [](auto& a) { a.Options = oRecurseFolders, a.PathStorage = psNone; }), "a.txt b");
    EXPECT_EQ(names("in", [](auto& a) { a.Options = oRecurseFolders, a.Filter = "*.TXT"; }), "a.txt");
    // Without recursion "sub/b" stays out, and the whole path is stored with backslashes.
    EXPECT_EQ(names("in", [](auto& a) { a.Options = {}, a.PathStorage = psWhole; }),
              Path("in/a.txt").replace('/', '\\'));
    EXPECT_FALSE(Archive()->AddDirectory(Path("missing")));
    EXPECT_FALSE(Archive()->AddFile(Path("missing")));
}

TEST_F(ArchiveWriter, AFileThatFailsIsLeftOutAndTheRestStaysIntact)
{
    Put({{"a", Noise(200'000)}, {"b", "locked"}, {"c", "fine"}, {"d😀", "unspellable"}});
    const auto lock = OpenFileStream(Path("in/b"), FileAccess::ReadWrite);
    auto archive = Archive();
    int blocks = 0;
    // "a" takes four blocks, and its third fails after two have been written, so a partly written
    // entry has to be taken back. For other blocks the reported size equals the source, and "c"
    // reads back correctly although the handler fills no buffer: such blocks are stored as they
    // are.
    archive->OnCompressBlock = [&](std::span<char>, QByteArrayView source, TCompressionLevel) {
        return ++blocks == 3 ? std::nullopt : std::optional(source.size());
    };
    ExpectDialog("无法压缩区块。", idYes);
    // This answer also covers the name that can't be stored, which raises no dialog of its own.
    ExpectDialog("另一个程序", idYesToAll);
    EXPECT_TRUE(archive->AddDirectory(Path("in")));
    EXPECT_EQ(archive->SkippedAfterError(), QStringList({"a", "b", "d😀"}));
    // The total counts only "fine", the 4 bytes of "c"; the files left out have not added to it.
    EXPECT_EQ(archive->Header().SegmentInfo.Size, 4);
    archive->ExtractFiles();
    EXPECT_EQ(Out(), (FileTree{{"c", "fine"}}));
}

TEST_F(ArchiveWriter, WhatTheOffsetsCannotHoldIsRefused)
{
    Put({{"huge", ""}, {"small", Noise(1000)}});
    // 0x80000000 is 2,147,483,648, one more than a qint32 can hold.
    QFile::resize(Path("in/huge"), 0x80000000);
    auto archive = Archive();
    archive->ErrorAction = eaAbort;
    EXPECT_THROW(archive->AddFile(Path("in/huge")), EArchiverTooLarge);
    archive->Close();

    constexpr qint32 NearlyFull = 0x7FFFFFFF - 500;
    QByteArray header = ReadFileBytes(Path("a.exd"));
    // The end offset is set 500 bytes below the limit and the file is stretched to match, so 1,000
    // bytes of noise no longer fit. The refused file must leave the offset where it was.
    qToLittleEndian(NearlyFull, header.data() + 16);
    WriteFileBytes(Path("a.exd"), header);
    QFile::resize(Path("a.exd"), NearlyFull);
    EXPECT_THROW(archive->AddFile(Path("in/small")), EArchiverTooLarge);
    EXPECT_EQ(archive->Header().EndOffset, NearlyFull);
}

TEST_F(ArchiveWriter, AppendingCommentsAndReadOnly)
{
    Put({{"a", "1"}});
    auto archive = Archive();
    archive->SetComment("说明");
    archive->AddFile(Path("in/a"));
    // The comment is fixed once the first file is in, so this one has no effect.
    archive->SetComment("too late");
    archive->Close();

    QString comment;
    archive->OnShowComment = [&](const QString& text) { comment = text; };
    // Set while appending, the option still marks the finished archive as read-only, and the next
    // addition is refused.
    archive->Options |= oCreateReadOnly;
    archive->AddFile(Path("in/a"));
    archive->Close();
    EXPECT_EQ(comment, "说明");
    EXPECT_EQ(Names(), QStringList({"a", "a"}));
    EXPECT_EQ(ErrorOf([&] { Archive()->AddFile(Path("in/a")); }), "压缩文件为只读。");

    Archive(Path("b.exd"))->AddFile(Path("in/a"));
    QFile::setPermissions(Path("b.exd"), QFile::ReadOwner);
    archive = Archive(Path("b.exd"));
    archive->ExtractFiles();
    EXPECT_EQ(ErrorOf([&] { archive->AddFile(Path("in/a")); }), "压缩文件为只读。");
}

TEST_F(ArchiveWriter, AFolderIsOneOperationWithOneRunOfProgress)
{
    Put({{"a", Noise(150'000)}, {"b", Noise(50'000)}, {"sub/c", Noise(100'000)}});
    auto archive = Archive();
    std::vector<int> percents;
    QStringList events;
    archive->OnFileProgress = [&](int percent) { percents.push_back(percent); };
    archive->OnStartOperation = [&] { events.append("start"); };
    archive->OnFinishOperation = [&] { events.append("finish"); };
    archive->OnDisplayMessage = [&](const QString& text) { events.append(text); };
    archive->OnAddFile = [](TFileEntry& entry, bool& accept) { accept = entry.Name != "b"; };
    archive->AddDirectory(Path("in"));
    // The total is 300,000 bytes, with "b" included. Blocks of "a" end at 65,536, 131,072 and
    // 150,000, giving 22, 44 and 50. The refused "b" moves the count to 200,000, or 67, and "c"
    // goes on with 89 and 100.
    EXPECT_EQ(percents, std::vector({0, 22, 44, 50, 67, 89, 100}));
    EXPECT_EQ(events, QStringList({"start", "加入档案 a (150,000)", "加入档案 c (100,000)", "finish"}));
}

TEST_F(ArchiveWriter, PackingAFolderReplacesTheOldFileOnlyWhenComplete)
{
    Put({{"a", "1"}, {"b", "2"}});
    WriteFileBytes(Path("a.exd"), "old");
    {
        // Holding "b" open makes packing fail. The lock ends with the block, so the second attempt
        // can succeed.
        const auto lock = OpenFileStream(Path("in/b"), FileAccess::ReadWrite);
        EXPECT_THROW(PackFolder(Path("in"), Path("a.exd")), Error);
    }
    EXPECT_EQ(ReadFileBytes(Path("a.exd")), "old");
    // No half-written file is left beside the target either.
    EXPECT_EQ(ListFiles(Folder.Path()), QStringList("a.exd"));

    PackFolder(Path("in"), Path("a.exd"));
    EXPECT_EQ(Names(), QStringList({"a", "b"}));
}

} // namespace
} // namespace zorvik
