// Feeds arbitrary bytes to the recordset reader. It may refuse them, but must not crash, and what it accepts must
// survive being written and read again.

#include "data/recordset_file.h"
#include "platform/error.h"

#include <QtEndian>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(QByteArrayView bytes)
{
    using namespace zorvik;
    Recordset read;
    try {
        read = DecodeRecordset(bytes);
    } catch (const Error&) {
        return;
    }
    const QByteArray written = EncodeRecordset(read);
    if (written.size() != bytes.size() || DecodeRecordset(written).Rows != read.Rows)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView input(data, static_cast<qsizetype>(size));
    Check(input);

    // Again behind a good beginning and with a good checksum, which chance would never supply.
    QByteArray sealed = QByteArray("ZVRS\x01\0", 6).append(input);
    const auto checksum =
        qToLittleEndian<quint32>(crc32_z(0, reinterpret_cast<const Bytef*>(sealed.constData()), sealed.size()));
    Check(sealed.append(reinterpret_cast<const char*>(&checksum), sizeof checksum));
    return 0;
}
