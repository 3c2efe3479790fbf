/*
 * Pins the archive format down to single bytes, then checks the helpers around it. One archive is
 * written out by hand, extracted, packed again and compared with the original, so that reader and
 * writer can't agree on a common mistake. Further tests read block headers at fixed offsets in
 * archives with a single file, for stored, compressed and enciphered data. The rest cover number
 * encoding, segment names, shortened paths, message languages and version resources, mostly as
 * tables of input and expected result.
 */
#include "archive_fixture.h"

#include "exchange/archive/archive_stream.h"

#include <QBuffer>
#include <QtEndian>

namespace zorvik {
namespace {

using ArchiveLayout = ArchiveTest;

/// "工资" holds "abc", "乗\z" a hundred zeros and "空" is an empty folder. The second byte of "乗" is a backslash's.
QByteArray LaidOutByHand()
{
    // The sums of the entries below: 3 + 100 + 0 bytes of content, and 11 + 20 + 0 stored, where
    // each block adds 8 bytes for its length and checksum.
    const QByteArray totals = QByteArray::fromHex("03000000"               // entries
                                                  "00000000000000ce0540"   // 103 bytes
                                                  "00000000000000f80340"); // 31 stored
    const QByteArray noon = QByteArray::fromHex("000000000080ecb00e40");   // 45292.5 is 1 January 2024
    // The offsets follow from the lengths. The header takes 273 bytes, so the first entry starts
    // at 0x111. With 49 bytes of its own and 11 of data it ends at 333 (0x14d), the second at 402
    // (0x192) and the third at 451 (0x1c3), the length given in the header.
    return QByteArray::fromHex("38120000 01000000 78563412 00000100 c3010000 01000000 12") + totals + totals +
           QByteArray(132 + 64 + 4, 0) +
           // name, date; attributes, segment, offset, data offset, flags, four sizes; one stored block
           QByteArray::fromHex("04000000 b9a4d7ca") + noon +
           QByteArray::fromHex("20000000 0100 11010000 00000000 05 03000000 0b000000 03000000 0b000000"
                               "fdffffff 06c62b93 616263") +
           // the same with one compressed block
           QByteArray::fromHex("04000000 815c5c7a") + noon +
           QByteArray::fromHex("21000000 0100 4d010000 00000000 05 64000000 14000000 64000000 14000000"
                               "0c000000 8dc1d547 78da6360a03d000000640001") +
           QByteArray::fromHex("04000000 bfd55c2e 00000000000000000000"
                               "10000000 0100 92010000 00000000 06 00000000 00000000 00000000 00000000");
}

TEST_F(ArchiveLayout, AnArchiveLaidOutByHandIsReadAndMatchedByTheWriter)
{
    WriteFileBytes(Path("hand.exd"), LaidOutByHand());
    Archive(Path("hand.exd"))->ExtractFiles();
    // The separator becomes a folder, while the equal byte inside the character must not split the
    // name.
    EXPECT_EQ(Out(), (FileTree{{"工资", "abc"}, {"乗/z", QByteArray(100, 0)}}));
    EXPECT_TRUE(FolderExists(Path("out/空")));
    EXPECT_EQ(QFileInfo(Path("out/工资")).lastModified(), QDateTime({2024, 1, 1}, {12, 0}));
    // The attributes 0x21 of this entry contain the read-only bit; the 0x20 of the first doesn't.
    EXPECT_FALSE(QFileInfo(Path("out/乗/z")).permission(QFile::WriteOwner));

    auto archive = Archive();
    // The compressed block above begins with 78da, zlib's mark for its strongest level, so a lower
    // one wouldn't give the same bytes.
    archive->CompressionLevel = clMaximum;
    ASSERT_TRUE(archive->AddDirectory(Path("out")));
    archive->Close();
    // The four bytes of the id are overwritten with those of the handmade archive, which leaves
    // them out of the comparison.
    constexpr int ArchiveIdAt = 8;
    EXPECT_EQ(ReadFileBytes(Path("a.exd")).replace(ArchiveIdAt, 4, "\x78\x56\x34\x12").toHex().toStdString(),
              LaidOutByHand().toHex().toStdString());
}

TEST_F(ArchiveLayout, AnEmptyArchiveIsOnlyItsHeader)
{
    Archive()->Open();
    const QByteArray bytes = ReadFileBytes(Path("a.exd"));
    EXPECT_EQ(bytes.size(), 273);
    // From offset 16: the length 0x111, which is 273, then 5 more bytes and 248 zeros for the two
    // empty totals of 24 bytes and the 200 bytes after them.
    EXPECT_EQ(bytes.mid(16), QByteArray::fromHex("11010000 01000000 12") + QByteArray(248, 0));
    Archive()->ExtractFiles();
    EXPECT_TRUE(Out().empty());
}

TEST_F(ArchiveLayout, BlocksAreCompressedOnlyWhenThatShortensThem)
{
    // Answers the length field of the first block and the stored size of the archive. A negative
    // length marks a block that isn't compressed.
    const auto firstBlock = [&](const QByteArray& content, TCompressionLevel level, int blockSize = 65536) {
        // An entry added to an existing archive would not be the first, and the fixed offset below
        // would read another block.
        QFile::remove(Path("a.exd"));
        Put({{"f", content}});
        auto archive = Archive();
        archive->CompressionLevel = level;
        archive->SetBlockSize(blockSize);
        archive->AddFile(Path("in/f"));
        // An entry whose name has one byte takes 46 bytes before its data: 5 for the name, 10 for
        // the date, 15 for the fields up to the flags and 16 for the sizes.
        return std::pair(qFromLittleEndian<qint32>(ReadFileBytes(Path("a.exd")).constData() + 273 + 46),
                         archive->Header().ArchiveInfo.StoredSize);
    };
    EXPECT_EQ(firstBlock(Noise(65536), clMaximum), std::pair(-65536, 65536.0 + 8));
    // One byte more needs a second block, and so 8 more bytes of block header.
    EXPECT_EQ(firstBlock(Noise(65537), clMaximum), std::pair(-65536, 65537.0 + 16));
    EXPECT_EQ(firstBlock(Noise(1024), clNormal, 1024).first, -1024);
    // Without compression the block size asked for has no effect here: the first block holds
    // 65,536 bytes, not 512.
    EXPECT_EQ(firstBlock(QByteArray(65536, 0), clNone, 512).first, -65536);
    EXPECT_THAT(firstBlock(QByteArray(65536, 0), clSuperFast).first, testing::AllOf(testing::Gt(0), testing::Lt(500)));
}

TEST_F(ArchiveLayout, EncipheredBlocksAreBlowfishWithAFillerCount)
{
    // The cipher's published test value for the key "abcdefghijklmnopqrstuvwxyz".
    Put({{"f", "BLOWFISH"}});
    auto archive = Archive();
    archive->Options |= oCrypt;
    archive->OnEnterCryptKey = [](QString& key) { key = "abcdefghijklmnopqrstuvwxyz"; };
    archive->AddFile(Path("in/f"));
    const QByteArray block = ReadFileBytes(Path("a.exd")).mid(273 + 46);
    // Eight enciphered bytes and one for the filler count; negative because the text isn't
    // compressed.
    EXPECT_EQ(qFromLittleEndian<qint32>(block.constData()), -9);
    // The checksum is that of the plain text, not of the enciphered bytes.
    EXPECT_EQ(qFromLittleEndian<quint32>(block.constData() + 4), BlockChecksum("BLOWFISH"));
    // The text fills the cipher's 8-byte block exactly, so the last byte counts 0 fillers.
    EXPECT_EQ(block.mid(8).toHex(), "324ed0fef413a20300");
}

TEST(ArchiveCodecs, ExtendedFloats)
{
    // Ten bytes, lowest first: a 64-bit mantissa with its leading 1 written out, then sign and
    // exponent, biased by 16383. For -2.5 the mantissa a0... is 1.25 and c000 is the sign with
    // exponent 1. The mantissa of 0.1 ends in zeros because a double has fewer bits, so it is read
    // back unchanged.
    const std::pair<double, const char*> cases[] = {{0, "00000000000000000000"},
                                                    {1, "0000000000000080ff3f"},
                                                    {-2.5, "00000000000000a000c0"},
                                                    {0.1, "00d0ccccccccccccfb3f"},
                                                    {HUGE_VAL, "0000000000000080ff7f"}};
    for (const auto& [value, hex] : cases) {
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        WriteExtended(stream, value);
        EXPECT_EQ(stream.data().toHex(), hex);
        stream.seek(0);
        EXPECT_EQ(ReadExtended(stream), value);
    }
}

TEST(ArchiveCodecs, SegmentNames)
{
    // A number after '_' belongs to the name and stays; one after '-' is the segment and is
    // replaced. Numbers are filled up to three digits but may have more, and a dot in a folder's
    // name isn't taken for an extension.
    EXPECT_EQ(SplitArchiveName("D:\\up\\2011_001.exd").FurtherSegment(2), "D:\\up\\2011_001-002.mmm");
    EXPECT_EQ(SplitArchiveName("/a.b/up-007.mmm").FurtherSegment(1234), "/a.b/up-1234.mmm");
}

TEST(ArchiveSupport, PathsAreShortenedByBytes)
{
    const QString a(20, 'a'), b(20, 'b'), n(20, 'n');
    // A path of 49 bytes stays, one of 50 is shortened. A Chinese character counts as two, so 26
    // make 52, and 23 with the dots make 49. Folders give way before the file name does.
    const std::pair<QString, QString> cases[] = {
        {"C:\\" + QString(46, 'n'), "C:\\" + QString(46, 'n')},
        {"C:\\" + a + "bbbbbb\\" + n, "C:\\...\\" + n},
        {QString(51, 'n'), QString(47, 'n') + "..."},
        {QString(26, u'表'), QString(23, u'表') + "..."},
        {"C:\\f\\" + a + '\\' + b + "\\l\\x", "C:\\f\\...\\l\\x"},
        {"C:\\" + a + "\\m\\" + b + '\\' + n, "C:\\...\\" + b + '\\' + n},
        {"C:\\f\\" + a + b + '\\' + n, "C:\\f\\...\\" + n},
    };
    for (const auto& [path, shortened] : cases)
        EXPECT_EQ(ShortenPath(path, 50), shortened);
}

TEST_F(ArchiveTest, TheLanguageFollowsTheUserAndDecidesTheSharedCaptions)
{
    // Constructing the messages is what sets the shared captions, so this object is needed
    // although it isn't read.
    const TArchMessages chinese;
    EXPECT_EQ(SharedCaptions().YesToAll, "全部都是(&A)");
    EXPECT_EQ(SharedCaptions().ConfirmFileOverwrite, "确认文件覆盖");

    QLocale::setDefault(QLocale(QLocale::Japanese));
    // Created after the locale has changed, because the language is chosen at construction.
    // Japanese falls back to English.
    TExchangeArchive archive;
    EXPECT_EQ(ErrorOf([&] { archive.Open(); }), "\"Archiver\" needs property \"FileName\"");
    EXPECT_EQ(SharedCaptions().AFile, "File");

    TExtrMessages german;
    german.SetLanguage(lgGerman);
    archive.SetMessages(german);
    EXPECT_EQ(archive.Messages().BadCRC, german.BadCRC);
    // The extractor's messages replace only their own part, so a text about compressing stays
    // English.
    EXPECT_EQ(archive.Messages().CouldNotCompressBlock, "Could not compress Block");
}

TEST_F(ArchiveTest, VersionStringsComeFromAProgramsResource)
{
    const auto wide = [](const QString& text) {
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), 2 * (text.size() + 1));
    };
    const auto padded = [](const QByteArray& bytes) { return bytes.leftJustified((bytes.size() + 3) / 4 * 4, '\0'); };
    // Builds a node of a version resource: length, value length and type in 6 bytes, then key,
    // value and children, padded to multiples of 4. "SFXCodeSize" with "4096" takes 30 bytes
    // padded to 32, then 10 padded to 12: length 44, value length 10.
    const auto node = [&](const QString& key, const QByteArray& value, const QByteArray& children = {}) {
        QByteArray bytes = padded(QByteArray(6, 0) + wide(key)) + padded(value) + children;
        qToLittleEndian<quint16>(bytes.size(), bytes.data());
        qToLittleEndian<quint16>(value.size(), bytes.data() + 2);
        return bytes;
    };
    // Two languages give different sizes. The Translation entry below names 0804 and 03A8, low
    // bytes first, so the second table has to be chosen.
    const QByteArray tables = node("040904B0", {}, node("SFXCodeSize", wide("1"))) +
                              node("080403A8", {}, node("SFXCodeSize", wide("4096")) + node("TagInfoSize", wide("x")));
    WriteFileBytes(Path("p.exe"),
                   "MZ.." + node("VS_VERSION_INFO", QByteArray(52, 1),
                                 node("StringFileInfo", {}, tables) +
                                     node("VarFileInfo", {}, node("Translation", QByteArray::fromHex("0408a803")))));
    TCustomSFXGenerator generator;
    generator.LoadSizes(Path("p.exe"));
    EXPECT_EQ(generator.SFXCodeSize, 4096);
    // The text "x" is no number and leaves a size of 0.
    EXPECT_EQ(generator.TagInfoSize, 0);
}

} // namespace
} // namespace zorvik
