/*
 * Turns a workbook into the bytes of a book file and back. Saving runs from CBOR through qCompress
 * to an optional AES-256-GCM layer, all behind a short header with signature, version and
 * protection. Loading checks that header first, then undoes the layers in reverse order, and a
 * failed check throws before the next layer sees the data. The password itself is not stored; it
 * only serves to derive the key.
 */
#include "spreadsheet/io/book_file.h"

#include "platform/error.h"
#include "platform/files.h"
#include "spreadsheet/io/book_codec.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <nettle/gcm.h>
#include <nettle/memops.h>
#include <nettle/pbkdf2.h>
#include <zlib.h>

#include <array>

namespace zorvik {

namespace {

constexpr QByteArrayView Signature = "ZVKCEL\r\n";
constexpr char Version = 1;
constexpr char Plain = 0;
constexpr char Encrypted = 1;
// 8 bytes of signature, one of version and one of protection: 10 in all.
constexpr qsizetype HeaderSize = Signature.size() + 2;

constexpr qsizetype LengthSize = sizeof(quint32);
constexpr qsizetype MaxContentSize = qsizetype{1} << 30;
constexpr qsizetype MaxCompressionRatio = 1100; // beyond what deflate can reach

constexpr qsizetype SaltSize = 16;
constexpr qsizetype PreambleSize = HeaderSize + SaltSize + GCM_IV_SIZE;
constexpr unsigned KeyRounds = 100000;

using Tag = std::array<uint8_t, GCM_DIGEST_SIZE>;

const uint8_t* Bytes(QByteArrayView data)
{
    return reinterpret_cast<const uint8_t*>(data.data());
}

uint8_t* WritableBytes(QByteArray& data)
{
    return reinterpret_cast<uint8_t*>(data.data());
}

// Written by qCompress: the length, then a zlib stream. qUncompress would trust the length and ignore trailing bytes.
QByteArray Expanded(QByteArrayView packed)
{
    if (packed.size() < LengthSize)
        ThrowDamagedBook();
    const qsizetype length = qFromBigEndian<quint32>(packed.data());
    const QByteArrayView stream = packed.sliced(LengthSize);
    // The claimed length is checked before memory is reserved for it: a stream of 1000 bytes may
    // claim at most 1,100,000.
    if (length > MaxContentSize || length > stream.size() * MaxCompressionRatio)
        ThrowDamagedBook();

    QByteArray content(length, Qt::Uninitialized);
    // uncompress2 changes both numbers to what it really wrote and consumed, which is how a short
    // result or trailing bytes show up below.
    uLong written = length, read = stream.size();
    const int status = uncompress2(WritableBytes(content), &written, Bytes(stream), &read);
    if (status != Z_OK || written != static_cast<uLong>(length) || read != static_cast<uLong>(stream.size()))
        ThrowDamagedBook();
    return content;
}

QByteArray RandomBytes(qsizetype count)
{
    QByteArray bytes;
    // Keeps the low byte of each number drawn from the system's generator.
    while (bytes.size() < count)
        bytes.append(static_cast<char>(QRandomGenerator::system()->generate()));
    return bytes;
}

// The preamble (header, salt and nonce) is authenticated along with the content.
gcm_aes256_ctx CipherFor(QByteArrayView preamble, const QString& password)
{
    // Sealing and opening share this setup, so both derive the same key from the same preamble.
    // GCM needs the key, then the nonce, then the authenticated data, all before any content
    // passes through.
    const QByteArray secret = password.toUtf8();
    const uint8_t* salt = Bytes(preamble) + HeaderSize;
    uint8_t key[AES256_KEY_SIZE];
    pbkdf2_hmac_sha256(secret.size(), Bytes(secret), KeyRounds, SaltSize, salt, sizeof(key), key);

    gcm_aes256_ctx cipher;
    gcm_aes256_set_key(&cipher, key);
    gcm_aes256_set_iv(&cipher, GCM_IV_SIZE, salt + SaltSize);
    gcm_aes256_update(&cipher, preamble.size(), Bytes(preamble));
    return cipher;
}

QByteArray Sealed(const QByteArray& header, const QByteArray& packed, const QString& password)
{
    // A new salt and nonce for each save, so saving again with the same password does not reuse a
    // key and nonce pair.
    const QByteArray preamble = header + RandomBytes(PreambleSize - HeaderSize);
    gcm_aes256_ctx cipher = CipherFor(preamble, password);
    QByteArray body(packed.size() + GCM_DIGEST_SIZE, Qt::Uninitialized);
    gcm_aes256_encrypt(&cipher, packed.size(), WritableBytes(body), Bytes(packed));
    gcm_aes256_digest(&cipher, GCM_DIGEST_SIZE, WritableBytes(body) + packed.size());
    return preamble + body;
}

QByteArray Unsealed(QByteArrayView file, const QString& password)
{
    // The shortest possible file has 10 + 16 + 12 bytes of preamble and a 16-byte tag, 54 in all;
    // the slices below rely on it.
    if (file.size() < PreambleSize + GCM_DIGEST_SIZE)
        ThrowDamagedBook();
    const QByteArrayView body = file.sliced(PreambleSize).chopped(GCM_DIGEST_SIZE);
    gcm_aes256_ctx cipher = CipherFor(file.first(PreambleSize), password);
    QByteArray packed(body.size(), Qt::Uninitialized);
    gcm_aes256_decrypt(&cipher, body.size(), WritableBytes(packed), Bytes(body));
    Tag tag;
    gcm_aes256_digest(&cipher, tag.size(), tag.data());
    // A wrong password and altered bytes both end in a different tag, hence one message for the
    // two. The decrypted bytes leave this function only after the tag matches.
    if (!memeql_sec(tag.data(), Bytes(file.last(GCM_DIGEST_SIZE)), tag.size()))
        throw Error(QStringLiteral("密码不正确，或表格文件已损坏。"));
    return packed;
}

} // namespace

QByteArray EncodeBook(const Workbook& book)
{
    const QByteArray content = BookToCbor(book);
    // Expanded refuses content above the same limit, so a larger book could be saved but not
    // opened again.
    if (content.size() > MaxContentSize)
        throw Error(QStringLiteral("表格太大，无法保存。"));
    const bool encrypted = !book.Password.isEmpty();
    const QByteArray header = Signature.toByteArray() + Version + (encrypted ? Encrypted : Plain);
    return encrypted ? Sealed(header, qCompress(content), book.Password) : header + qCompress(content);
}

Workbook DecodeBook(const QByteArray& bytes, const QString& password)
{
    if (bytes.size() < HeaderSize || !bytes.startsWith(Signature))
        throw Error(QStringLiteral("这不是本系统的表格文件。"));
    const char version = bytes[Signature.size()], protection = bytes[Signature.size() + 1];
    // Has to come before the check for damage, which would otherwise report a newer file as
    // broken.
    if (version > Version)
        throw Error(QStringLiteral("该表格文件由更新版本的程序保存，无法打开。"));
    if (version != Version || (protection != Plain && protection != Encrypted))
        ThrowDamagedBook();

    if (protection == Plain)
        return BookFromCbor(Expanded(QByteArrayView(bytes).sliced(HeaderSize)));
    Workbook book = BookFromCbor(Expanded(Unsealed(bytes, password)));
    // The content does not carry the password; putting it back makes the next save encrypt again.
    book.Password = password;
    return book;
}

Workbook LoadBookFile(const QString& fileName, const QString& password)
{
    return DecodeBook(ReadFileBytes(fileName), password);
}

void SaveBookFile(const Workbook& book, const QString& fileName)
{
    // The encoding is finished before the file is touched, so a book that is too large throws
    // without writing.
    WriteFileBytes(fileName, EncodeBook(book));
}

} // namespace zorvik
