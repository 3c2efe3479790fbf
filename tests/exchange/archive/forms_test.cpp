// The forms the exchange itself never writes: spread, solid, enciphered and prefixed archives.

#include "archive_fixture.h"

namespace zorvik {
namespace {

// Thirteen characters, partly outside ASCII, so it passes the minimum of ten that the key dialog
// enforces.
const QString Key = "十个字以上的口令 0123";

class Generator : public TCustomSFXGenerator {
public:
    Generator()
    {
        // Both sizes must agree with what the two methods write, 100 bytes of code and 3 of tag,
        // and with the version strings in the round-trip test, which looks for the archive header
        // at 103.
        FDefaultSFXCodeSize = 100;
        FDefaultTagInfoSize = 3;
    }
    void WriteSFXCodeTo(QIODevice& stream) override { stream.write(QByteArray(100, 'M')); }
    void UpdateSFXTag(QIODevice& stream) override
    {
        stream.seek(100);
        stream.write("TAG");
    }
};

class ArchiveForms : public ArchiveTest {
protected:
    // The body runs after all members are built, so Files is ready although it is declared further
    // down.
    ArchiveForms() { Put(Files); }

    std::unique_ptr<TExchangeArchive> Spread(const QString& fileName = {}) const
    {
        auto archive = Archive(fileName);
        // With 150,000 bytes of noise in "a" alone, a limit of 60,000 per segment makes the sample
        // tree run over several segments, and "a" itself crosses their borders.
        archive->SetBlockSize(4096);
        archive->SetMaxSegmentSize(60'000);
        return archive;
    }

    const FileTree Files{{"a", Noise(150'000)}, {"b", ""}, {"sub/c", QByteArray(90'000, 'c') + Noise(20'001, 2)}};
    PretendDrives Drives;
};

TEST_F(ArchiveForms, EveryCombinationMakesTheRoundTripAndCanBeAddedTo)
{
    // The counter in the loop is read as a set of bits: form 5, for example, is IsSpread and
    // IsEnciphered, so it is written through Spread with a key and without a prefix.
    enum { IsSpread = 1, IsSolid = 2, IsEnciphered = 4, IsPrefixed = 8, Combinations = 16 };
    Drives.Versions = {{"SFXCodeSize", "100"}, {"TagInfoSize", "3"}};
    Generator generator;
    Put({{"later", Noise(70'000, 3)}}, "more");
    FileTree expected = Files;
    expected["later"] = Noise(70'000, 3);

    for (int form = 0; form < Combinations; ++form) {
        SCOPED_TRACE(form);
        const QString folder = Path(QString::number(form));
        const QString name = folder + (form & IsPrefixed ? "/a.exe" : "/a.exd");
        // Gives a fresh object for the same file, so that adding and extracting depend on what is
        // on disk and not on state left from writing. The key handlers are needed on each object,
        // since reading an enciphered form needs the key too.
        const auto open = [&] {
            auto archive = form & IsSpread ? Spread(name) : Archive(name);
            archive->SFXGenerator = &generator;
            archive->OnEnterCryptKey = archive->OnRequestCryptKey = [](QString& key) { key = Key; };
            return archive;
        };
        auto archive = open();
        archive->Options.setFlag(oCreateSolidArchives, form & IsSolid).setFlag(oCrypt, form & IsEnciphered);
        archive->AddDirectory(Path("in"));
        archive->Close();
        // The options for solid and enciphered are not set again here. The flags checked below
        // must therefore survive the addition by being taken from the existing file.
        archive = open();
        archive->AddFile(Path("more/later"));
        archive->Close();

        QDir(Path("out")).removeRecursively();
        // Taken before extraction, so the later comparison shows that reading changes no byte of
        // the archive.
        const FileTree written = TreeOf(folder);
        open()->ExtractFiles();
        EXPECT_TRUE(Out() == expected);
        EXPECT_TRUE(TreeOf(folder) == written);

        EXPECT_EQ(written.size() > 3, bool(form & IsSpread));
        EXPECT_EQ(ReadFileBytes(name).startsWith(QByteArray(100, 'M') + "TAG"), bool(form & IsPrefixed));
        // The flags are the byte at 24 in the header, and the header follows the prefix: index 24
        // for form 0, but 103 + 24 = 127 for form 8.
        const char flags = ReadFileBytes(name).at((form & IsPrefixed ? 103 : 0) + 24);
        EXPECT_EQ(bool(flags & afEncrypted), bool(form & IsEnciphered));
        EXPECT_EQ(bool(flags & afSolid), bool(form & IsSolid));
        for (const auto& [file, bytes] : written)
            EXPECT_TRUE(!(form & IsSpread) || bytes.size() <= 60'000) << file.toStdString();
    }
}

TEST_F(ArchiveForms, ASegmentMayEndAnywhere)
{
    EnsureFolder(Path("edge/e"));
    Put({{"z/last", Noise(1500)}}, "edge");
    // The 32 sizes from 2560 to 2777 leave between 512 and 295 bytes of the first 3,072, before
    // headers, for whatever follows "a". The segment border thus falls at a different point of the
    // later entries in each round.
    for (int size = 2560; size < 2780; size += 7) {
        Put({{"a", Noise(size)}}, "edge");
        auto archive = Archive(Path(QString("%1/a.exd").arg(size)));
        archive->SetBlockSize(1024);
        archive->SetMaxSegmentSize(3072);
        archive->AddDirectory(Path("edge"));
        archive->Close();
        QDir(Path("out")).removeRecursively();
        archive->Options |= oEnumerateAfterOpen;
        archive->ExtractFiles();
        // A FileTree maps file names to contents and has no place for a folder without files, so
        // "e" needs a check of its own.
        EXPECT_TRUE(Out() == TreeOf(Path("edge")) && FolderExists(Path("out/e"))) << size;
    }
}

TEST_F(ArchiveForms, SegmentsThatAreElsewhereAreAskedFor)
{
    // The temporary archive is destroyed at the end of the statement, which completes its segments
    // without a call to Close.
    Spread()->AddDirectory(Path("in"));
    // "in/a" exceeds the segment limit, so this archive has a second segment too, with the right
    // number but from the wrong archive.
    Spread(Path("other.exd"))->AddFile(Path("in/a"));
    QFile::rename(Path("a-002.mmm"), Path("moved"));

    User.ExpectFile(std::nullopt);
    EXPECT_THROW(Archive()->ExtractFiles(), SilentAbort);
    EXPECT_EQ(User.FileRequests[0].Caption, "指定第 2 个分割文件 (压缩文件为 a) 的位置");

    QDir(Path("out")).removeRecursively();
    // The answers are used in order: the foreign segment is refused with a message, the question
    // comes again, and the moved file is accepted.
    User.ExpectFile(Path("other-002.mmm"));
    ExpectBox("这不是第 2 个分割文件");
    User.ExpectFile(Path("moved"));
    Archive()->ExtractFiles();
    EXPECT_TRUE(Out() == Files);

    QByteArray bytes = ReadFileBytes(Path("moved"));
    // The segment is back under its expected name with one byte changed, so it is found without a
    // question and must be refused for its content.
    WriteFileBytes(Path("a-002.mmm"), bytes.replace(273 + 4, 1, "x"));
    QDir(Path("out")).removeRecursively();
    EXPECT_EQ(ErrorOf([&] { Archive()->ExtractFiles(); }), "此分割文件无法与上一个分割文件连接。");
}

TEST_F(ArchiveForms, SegmentsCanBeExtractedOneByOneInAnyOrder)
{
    Spread()->AddDirectory(Path("in"));
    for (const QString& name : ListFiles(Folder.Path())) {
        auto archive = Archive(Path(name));
        archive->Options |= oOpenSingleSegment;
        // "a" is spread over several segments, so later rounds meet a file that an earlier one
        // began. Overwriting must be allowed without a question, and still the parts must add up
        // to the whole file.
        archive->RestoreAction = raOverwrite;
        archive->ExtractFiles();
    }
    EXPECT_TRUE(Out() == Files);
}

TEST_F(ArchiveForms, RemovableDisksAreAskedForAndClearedOnlyWithConsent)
{
    const auto expectDisk = [&](const QString& prompt, const QString& disk) {
        // The handler runs after expectDisk has returned, so prompt and disk are captured by copy.
        // The disk is changed before the dialog closes, because the drive is looked at again as
        // soon as it does.
        User.ExpectModal<QDialog>([=, this](QDialog& dialog) {
            EXPECT_EQ(dialog.findChild<QLabel*>()->text(), prompt);
            Drives.Insert("A:", Path(disk));
            dialog.accept();
        });
    };
    const QString newDisk = "请插入空白磁盘(第 2 片)至 A: 磁盘驱动器中。";
    Put({{"old/junk", Noise(90'000)}}, "disk2");
    Drives.Insert("A:", Path("disk1"));
    auto archive = Archive("A:\\up.exd");
    archive->SetBlockSize(4096);
    archive->MinFreeSpace = 50'000;

    // Three attempts at the second disk: the full first disk is refused for lack of space, the
    // disk with old files is refused when the clerk will not have it cleared, and the same disk is
    // taken once he agrees.
    expectDisk(newDisk, "disk1");
    ExpectBox("磁盘空间不足");
    expectDisk(newDisk, "disk2");
    ExpectBox("是否要删除", QMessageBox::No);
    ExpectBox("磁盘空间不足");
    expectDisk(newDisk, "disk2");
    ExpectBox("是否要删除", QMessageBox::Yes);
    archive->AddDirectory(Path("in"));
    // Without its first disk the archive is still whole; readers then take the totals from the last.
    ExpectDialog("请插入第 1 片", idCancel);
    archive->Close();
    EXPECT_THAT(TreeOf(Path("disk2")), testing::ElementsAre(testing::Key("up-002.mmm")));

    Drives.Insert("A:", Path("disk1"));
    // The last disk is also the second one, yet it is asked for twice: first for the totals, then
    // for its data after disk 1.
    expectDisk("请插入最后一片至 A: 磁盘驱动器中。", "disk2");
    expectDisk("请插入第 1 片至 A: 磁盘驱动器中。", "disk1");
    expectDisk("请插入第 2 片至 A: 磁盘驱动器中。", "disk2");
    archive->ExtractFiles();
    EXPECT_TRUE(Out() == Files);
}

TEST_F(ArchiveForms, AFullFixedDiskAsksForAnotherFolderAndIsNeverCleared)
{
    Drives.Insert("C:", Path("c"));
    auto archive = Archive("C:\\up.exd");
    archive->OnNeedNewFolder = [&](int, QString& folder) { folder = Path("roomy"); };
    archive->AddDirectory(Path("in"));
    archive->Close();
    // ClearDrive returns true here although the files stay: the extraction below still needs the
    // first segment on C:.
    EXPECT_TRUE(ClearDrive("C:\\") && ClearDrive(Path("c")));

    archive->OnLocateSegment = [&](int, QString& fileName) { fileName = Path("roomy/up-002.mmm"); };
    archive->ExtractFiles();
    EXPECT_TRUE(Out() == Files);

    // Without a handler for the new folder the user is asked, and rejecting the folder picker ends
    // the operation silently.
    ExpectBox("第 2 片");
    User.ExpectModal<QDialog>([](QDialog& picker) { picker.reject(); });
    EXPECT_THROW(Archive("C:\\second.exd")->AddDirectory(Path("in")), SilentAbort);
}

TEST_F(ArchiveForms, AFailedRepackLeavesTheOldSolidArchive)
{
    EnsureFolder(Path("tmp"));
    // The guard reads the old value when it is built, so it must stand before the line that
    // changes the variable.
    const auto restore = qScopeGuard([previous = qgetenv("TMPDIR")] { qputenv("TMPDIR", previous); });
    qputenv("TMPDIR", QFile::encodeName(Path("tmp")));
    auto archive = Spread(Path("solid/a.exd"));
    archive->Options |= oCreateSolidArchives;
    archive->AddDirectory(Path("in"));
    archive->Close();
    const FileTree before = TreeOf(Path("solid"));

    archive->AddFile(Path("in/a"));
    // Attached only after AddFile has returned, so the failure strikes inside Close.
    archive->OnSegmentChanged = [] { throw Error("disk failure"); };
    EXPECT_EQ(ErrorOf([&] { archive->Close(); }), "disk failure");
    EXPECT_TRUE(TreeOf(Path("solid")) == before);
    // Temporary files go to this folder because of TMPDIR, so anything left over from the failed
    // repack would show up here.
    EXPECT_TRUE(TreeOf(Path("tmp")).empty());
    EXPECT_EQ(archive->FileName(), Path("solid/a.exd"));
}

TEST_F(ArchiveForms, TheKeyIsConfirmedAndAWrongOneIsToldApartFromDamage)
{
    auto archive = Archive();
    archive->Options |= oCrypt;
    // A key that is too short brings the first dialog back. A confirmation that differs also
    // starts again from the first dialog, not from the confirmation.
    ExpectDialog("输入加密口令：", idOk, "short");
    ExpectBox("至少要有 10 个字符");
    ExpectDialog("输入加密口令：", idOk, Key);
    ExpectDialog("确认加密口令：", idOk, "different one");
    ExpectBox("请重新输入");
    ExpectDialog("输入加密口令：", idOk, Key);
    ExpectDialog("确认加密口令：", idOk, Key);
    archive->AddDirectory(Path("in"));
    archive->Close();

    archive->ErrorAction = eaAbort;
    archive->RestoreAction = raOverwrite;
    ExpectDialog("输入解密口令：", idCancel);
    EXPECT_THROW(archive->ExtractFiles(), SilentAbort);
    for (const QString wrong : {"", "another key"}) {
        ExpectDialog("输入解密口令：", idOk, wrong);
        EXPECT_THROW(archive->ExtractFiles(), EArchiverBadKey);
        // Closing makes the next round open the archive anew and ask for the key again.
        archive->Close();
    }
    ExpectDialog("输入解密口令：", idOk, Key);
    archive->ExtractFiles();
    EXPECT_TRUE(Out() == Files);
}

} // namespace
} // namespace zorvik
