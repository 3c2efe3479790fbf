/*
 * Compresses and enciphers an archive's blocks, reverses both, and puts its folder and file
 * questions to the user through platform dialogs. Each of the four block methods hands the work to
 * the base class when the matching event is set, and otherwise uses zlib or Blowfish; an empty
 * result means that the block failed. Both cipher directions share one keyed context, which is
 * made on first use and made anew when the key differs.
 */
#include "exchange/archive/exchange_archive.h"

#include "exchange/archive/archive_dialogs.h"
#include "platform/prompts.h"
#include "platform/text_encoding.h"

#include <nettle/blowfish.h>
#include <zlib.h>

#include <algorithm>

namespace zorvik {
namespace {

constexpr qsizetype PieceSize = BLOWFISH_BLOCK_SIZE;

quint8* Bytes(std::span<char> buffer)
{
    return reinterpret_cast<quint8*>(buffer.data());
}

const quint8* Bytes(QByteArrayView data)
{
    return reinterpret_cast<const quint8*>(data.data());
}

} // namespace

class BlockCipher {
public:
    // Enciphering and deciphering must derive the same bytes from a key. A change to the choice of
    // encoding or to the cut at Blowfish's longest key would make existing archives unreadable.
    explicit BlockCipher(const QString& key) : Key(key)
    {
        // A key that the code page can't spell would turn into question marks.
        const QByteArray bytes = (FitsCp936(key) ? EncodeCp936(key) : key.toUtf8()).left(BLOWFISH_MAX_KEY_SIZE);
        blowfish_set_key(&Context, bytes.size(), Bytes(QByteArrayView(bytes)));
    }

    const QString Key;
    blowfish_ctx Context{};
};

TExchangeArchive::TExchangeArchive() = default;

TExchangeArchive::~TExchangeArchive()
{
    CloseForDestruction();
}

// One percent more than a block, as room for data that grows when compressed: 32768 gives 33095.
int TExchangeArchive::GetCompressBufferSize() const
{
    return FHeader.BlockSize + FHeader.BlockSize / 100;
}

int TExchangeArchive::GetZlibLevel() const
{
    constexpr int FastLevel = 5;
    switch (CompressionLevel) {
    case clMaximum:
        return Z_BEST_COMPRESSION;
    case clFast:
        return FastLevel;
    case clSuperFast:
        return Z_BEST_SPEED;
    case clNone:
        return Z_NO_COMPRESSION;
    case clNormal:
        break;
    }
    return Z_DEFAULT_COMPRESSION;
}

std::optional<qsizetype> TExchangeArchive::CompressBlock(std::span<char> dest, QByteArrayView source)
{
    if (OnCompressBlock)
        return TCustomArchiver::CompressBlock(dest, source);
    // Holds the room in `dest` on the way in and the bytes really written on the way out.
    uLongf length = dest.size();
    const int result = compress2(Bytes(dest), &length, Bytes(source), source.size(), GetZlibLevel());
    // With the smallest block sizes zlib's framing outgrows the buffer; such a block is simply stored.
    if (result == Z_BUF_ERROR)
        return CopyBlock(dest, source);
    return result == Z_OK ? std::optional<qsizetype>(length) : std::nullopt;
}

std::optional<qsizetype> TExchangeArchive::UncompressBlock(std::span<char> dest, QByteArrayView source)
{
    if (OnUncompressBlock)
        return TCustomArchiver::UncompressBlock(dest, source);
    uLongf length = dest.size();
    const int result = uncompress(Bytes(dest), &length, Bytes(source), source.size());
    return result == Z_OK ? std::optional<qsizetype>(length) : std::nullopt;
}

// FKey must hold a value. Setting up a Blowfish key is slow, so the context is kept from block to
// block while the key stays the same.
BlockCipher& TExchangeArchive::Cipher()
{
    if (!FCipher || FCipher->Key != *FKey)
        FCipher = std::make_unique<BlockCipher>(*FKey);
    return *FCipher;
}

void TExchangeArchive::FinishOperation()
{
    FCipher.reset();
    TCustomArchiver::FinishOperation();
}

// Fills the data up to whole Blowfish blocks with zeros and appends the number of filler bytes,
// unenciphered. 13 bytes get 3 of filler and give 16 + 1 = 17; 16 bytes get none and also give 17.
std::optional<qsizetype> TExchangeArchive::CryptBlock(std::span<char> dest, QByteArrayView source)
{
    if (OnCryptBlock)
        return TCustomArchiver::CryptBlock(dest, source);
    const qsizetype filler = (PieceSize - source.size() % PieceSize) % PieceSize;
    const qsizetype length = source.size() + filler;
    // `dest` needs one byte beyond the padded length for the count, hence `>=`.
    if (length >= std::ssize(dest) || !CopyBlock(dest, source))
        return std::nullopt;
    std::ranges::fill(dest.subspan(source.size(), filler), '\0');
    blowfish_encrypt(&Cipher().Context, length, Bytes(dest), Bytes(dest));
    dest[length] = static_cast<char>(filler);
    return length + 1;
}

std::optional<qsizetype> TExchangeArchive::DecryptBlock(std::span<char> dest, QByteArrayView source)
{
    if (OnDecryptBlock)
        return TCustomArchiver::DecryptBlock(dest, source);
    // The last byte is the count, the rest whole blocks: 17 bytes with a count of 3 give 16 - 3 =
    // 13. An empty source gives -1 here and is refused below.
    const qsizetype length = source.size() - 1;
    if (FKey->isEmpty() || length < PieceSize || length % PieceSize != 0)
        return std::nullopt;
    const qsizetype filler = Bytes(source)[length];
    // CryptBlock writes counts from 0 to 7, so a higher one shows damage.
    if (filler >= PieceSize)
        return std::nullopt;
    blowfish_decrypt(&Cipher().Context, length, Bytes(dest), Bytes(source));
    return length - filler;
}

bool TExchangeArchive::SelectDirectory(QString& folder)
{
    return ShowFolderQuery(Messages().SelectADirectory, folder);
}

bool TExchangeArchive::AskFileName(const QString& prompt, QString& fileName)
{
    const auto chosen = Prompt().ChooseFileToOpen({.Caption = prompt, .InitialPath = LocalPath(fileName)});
    // A cancelled dialog leaves the name as it was, and only the result tells.
    fileName = chosen.value_or(fileName);
    return chosen.has_value();
}

} // namespace zorvik
