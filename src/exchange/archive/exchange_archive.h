// The archive of report-up files and template packages: zlib for its blocks, Blowfish for its enciphered form.
#pragma once

#include "exchange/archive/custom_archiver.h"

namespace zorvik {

class BlockCipher;

class TExchangeArchive : public TCustomArchiver {
public:
    TExchangeArchive();
    ~TExchangeArchive() override;

protected:
    int GetCompressBufferSize() const override;
    virtual int GetZlibLevel() const;
    std::optional<qsizetype> CompressBlock(std::span<char> dest, QByteArrayView source) override;
    std::optional<qsizetype> UncompressBlock(std::span<char> dest, QByteArrayView source) override;
    std::optional<qsizetype> CryptBlock(std::span<char> dest, QByteArrayView source) override;
    std::optional<qsizetype> DecryptBlock(std::span<char> dest, QByteArrayView source) override;
    bool SelectDirectory(QString& folder) override;
    bool AskFileName(const QString& prompt, QString& fileName) override;
    void FinishOperation() override;

private:
    BlockCipher& Cipher();

    /// Keyed at an operation's first enciphered block and dropped at its end.
    std::unique_ptr<BlockCipher> FCipher;
};

} // namespace zorvik
