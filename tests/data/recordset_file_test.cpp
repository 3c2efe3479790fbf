/*
 * Encodes one sample recordset and expects it back unchanged, then damages the bytes and expects
 * an Error each time. Resealed renews the trailing checksum after a patch, so that the refusal
 * must come from the patched field itself.
 */
#include "data/recordset_file.h"

#include "support/data/test_database.h"
#include "support/testing.h"

#include <QtEndian>

#include <zlib.h>

namespace zorvik {
namespace {

// The second row sets an empty string beside nulls, which must stay distinct. The blob states its
// length because a bare literal would end at its zero byte.
const Recordset Sample = {
    {{"名称", ftString, 20},
     {"n", ftLargeint},
     {"x", ftBCD, 2, 10},
     {"b", ftBoolean},
     {"d", ftDateTime},
     {"p", ftBlob}},
    {{"甲𠀀", -(qint64{1} << 62), 5e-324, true, QDateTime({1999, 12, 31}, {1, 2, 3, 4}), QByteArray("\0a", 2)},
     {"", nullptr, nullptr, nullptr, nullptr, nullptr}}};

QByteArray Resealed(QByteArray bytes)
{
    // The last four bytes hold the CRC-32 of all before them, little-endian, so the input needs at
    // least four.
    const auto size = static_cast<uInt>(bytes.size() - 4);
    qToLittleEndian<quint32>(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), size), bytes.data() + size);
    return bytes;
}

TEST(RecordsetFiles, KeepFieldsAndValuesExactly)
{
    const Recordset read = DecodeRecordset(EncodeRecordset(Sample));
    EXPECT_EQ(read.Rows, Sample.Rows);
    EXPECT_EQ(read.FieldNames(), Sample.FieldNames());
    EXPECT_EQ(std::tuple(read.Fields[2].DataType, read.Fields[2].Size, read.Fields[2].Precision),
              std::tuple(ftBCD, 2, 10));
    EXPECT_THROW(EncodeRecordset({{{"x", ftFloat}}, {{"text"}}}), Error);
}

TEST(RecordsetFiles, EveryTruncationAndEveryFlippedByteIsRefused)
{
    const QByteArray bytes = EncodeRecordset(Sample);
    for (int at = 0; at < bytes.size(); ++at) {
        QByteArray bent = bytes;
        bent[at] = static_cast<char>(bent[at] ^ 0x40);
        EXPECT_THROW(DecodeRecordset(bent), Error) << at;
        EXPECT_THROW(DecodeRecordset(bytes.left(at)), Error) << at;
    }
}

TEST(RecordsetFiles, ARightChecksumDoesNotMakeLengthsTrusted)
{
    const QByteArray bytes = EncodeRecordset(Sample);
    // Offsets follow Sample: the first name's length is at 12, its text at 16, and since 名称 takes
    // six UTF-8 bytes, its type is at 22.
    const std::pair<int, QByteArray> patches[] = {
        {4, "\x02"},                 // a later version
        {6, QByteArray(2, '\0')},    // no fields
        {8, QByteArray(4, '\xff')},  // four billion rows
        {8, "\x01"},                 // a row left over
        {12, QByteArray(4, '\xff')}, // a name of four gigabytes
        {16, "\xff"},                // a name that is no UTF-8
        {22, "\x7f"},                // an unknown type
    };
    for (const auto& [at, patch] : patches)
        EXPECT_THROW(DecodeRecordset(Resealed(QByteArray(bytes).replace(at, patch.size(), patch))), Error) << at;
    // Resealing alone must not cause a refusal.
    EXPECT_NO_THROW(DecodeRecordset(Resealed(bytes)));
}

} // namespace
} // namespace zorvik
