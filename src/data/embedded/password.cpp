/*
 * Keeps one row of salt, iteration count and PBKDF2-HMAC-SHA256 hash, and checks a password by
 * hashing it again with the stored salt and count. Storing and checking share one hash function,
 * so equal input gives equal bytes. The table's presence alone decides whether a password is asked
 * for.
 */
#include "data/embedded/password.h"

#include <QRandomGenerator>

#include <nettle/memops.h>
#include <nettle/pbkdf2.h>
#include <nettle/sha2.h>

#include <array>

namespace zorvik {
namespace {

// Used for new passwords only; checking takes the count from the row, so a change here leaves
// stored passwords valid.
constexpr int Iterations = 10'000;
/// Keeps a damaged file from holding up the connection.
constexpr int MaxIterations = 10'000'000;

// Needs at least one iteration, which PasswordMatches checks before it passes on a stored count.
QByteArray Hash(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray hash(SHA256_DIGEST_SIZE, '\0');
    pbkdf2_hmac_sha256(secret.size(), reinterpret_cast<const uint8_t*>(secret.constData()), iterations, salt.size(),
                       reinterpret_cast<const uint8_t*>(salt.constData()), hash.size(),
                       reinterpret_cast<uint8_t*>(hash.data()));
    return hash;
}

} // namespace

void StorePassword(SqliteDatabase& database, const QString& password)
{
    std::array<quint32, 4> random{};
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    const QByteArray salt(reinterpret_cast<const char*>(random.data()), sizeof random);
    database.Run(QString("CREATE TABLE %1 (salt BLOB, iterations INTEGER, hash BLOB)").arg(PasswordTable));
    database.Run(QString("INSERT INTO %1 VALUES (?, ?, ?)").arg(PasswordTable),
                 {salt, Iterations, Hash(password, salt, Iterations)});
}

bool PasswordMatches(SqliteDatabase& database, const QString& password)
{
    if (database.Run("SELECT 1 FROM sqlite_master WHERE name = ?", {PasswordTable}).IsEmpty())
        return true;
    const Recordset stored = database.Run(QString("SELECT * FROM %1").arg(PasswordTable));
    // A table without its row gives 0 and so refuses every password.
    const int iterations = stored.IsEmpty() ? 0 : stored[0]["iterations"].AsInteger();
    if (iterations < 1 || iterations > MaxIterations)
        return false;
    const QByteArray expected = stored[0]["hash"].AsBytes();
    const QByteArray actual = Hash(password, stored[0]["salt"].AsBytes(), iterations);
    // The sizes must agree first, as the comparison reads the same number of bytes from both. Its
    // time doesn't depend on where they differ.
    return actual.size() == expected.size() && memeql_sec(actual.constData(), expected.constData(), actual.size());
}

} // namespace zorvik
