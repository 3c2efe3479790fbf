/*
 * Speaks enough of the TDS protocol on a loopback socket for a client to log in, send batches,
 * call procedures and use transactions, with results that the test supplies. An acceptor thread
 * starts one thread per connection, whose Serve loop reads a message, lets Handle build a Reply
 * and sends it. Batches and procedure calls that execute SQL meet in Run, which looks up the
 * scripted answer and scans the text for statements that act on the Session. A Session belongs to
 * its connection's thread, while answers, script and recorded requests are shared under one mutex.
 */
#include "support/tds/tds_endpoint.h"

#include "platform/text_encoding.h"

#include <QDateTime>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zorvik {
namespace {

// The first byte of a packet header, by which Handle chooses how to read the message. ReplyPacket
// is the type that Send puts on the server's own packets.
enum PacketType : quint8 {
    BatchPacket = 0x01,
    CallPacket = 0x03,
    ReplyPacket = 0x04,
    AttentionPacket = 0x06,
    TransactionPacket = 0x0E,
    LoginPacket = 0x10,
    PreLoginPacket = 0x12,
};

// The byte that begins each part of a reply. Rows carry no length of their own, so a client can
// read them only by the column description sent before; errors, notices, environment changes and
// the login acknowledgement go through Writer::Sized, which adds one.
enum TokenType : quint8 {
    ReturnStatusToken = 0x79,
    ColumnsToken = 0x81,
    ErrorToken = 0xAA,
    InfoToken = 0xAB,
    ReturnValueToken = 0xAC,
    LoginAckToken = 0xAD,
    RowToken = 0xD1,
    EnvChangeToken = 0xE3,
    DoneToken = 0xFD,
    DoneProcToken = 0xFE,
    DoneInProcToken = 0xFF,
};

// DoneMore is set by Reply::Finish alone, once it is known which DONE is the last. DoneCount tells
// the client that the row count in the token is valid.
enum DoneStatus : quint16 { DoneMore = 0x01, DoneError = 0x02, DoneCount = 0x10, DoneAttention = 0x20 };

enum EnvChangeType : quint8 {
    DatabaseChange = 1,
    LanguageChange = 2,
    PacketSizeChange = 4,
    CollationChange = 7,
    BeginTransactionChange = 8,
    CommitTransactionChange = 9,
    RollbackTransactionChange = 10,
};

enum TypeCode : quint8 {
    IntN = 0x26,
    BitN = 0x68,
    FloatN = 0x6D,
    NVarChar = 0xE7,
    NChar = 0xEF,
    NText = 0x63,
};

/// Chinese_PRC_CI_AS: code page 936 for text that isn't Unicode.
const QByteArray Collation("\x04\x08\xD0\x00\x00", 5);
const int PacketHeaderSize = 8;
const int SelectCommand = 0xC1;
const QString ServerName = "LOOPBACK";

/// A request that the server can't read; it answers with an error and waits for the next.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a request from front to back, lowest byte first. Each read that moves the position goes
// through Bytes, so a request that is too short ends as Malformed and not as a read past the
// buffer.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : FBytes(bytes) {}

    bool AtEnd() const { return FPosition >= FBytes.size(); }
    qsizetype Left() const { return FBytes.size() - FPosition; }

    QByteArray Bytes(qint64 count)
    {
        // A negative count can come from SkipHeaders, when the total that the client sent is below
        // 4.
        if (count < 0 || count > Left())
            throw Malformed("request ends early");
        const QByteArray bytes = FBytes.mid(FPosition, count);
        FPosition += count;
        return bytes;
    }

    quint64 Unsigned(int size)
    {
        const QByteArray bytes = Bytes(size);
        quint64 value = 0;
        // Starts at the last byte because the first is the lowest: 39 30 gives 0x30 << 8 | 0x39 =
        // 12345.
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | quint8(bytes[i]);
        return value;
    }
    qint64 Signed(int size)
    {
        const quint64 value = Unsigned(size);
        // Shifting the sign bit up to bit 63 and back again fills the upper bits with it. For one
        // byte 0xFF, unused is 56 and the result is -1; eight bytes need no shift. The size must
        // be 1 to 8, as a shift by 64 is undefined.
        const int unused = 64 - 8 * size;
        return unused == 0 ? qint64(value) : qint64(value << unused) >> unused;
    }
    quint8 U8() { return quint8(Unsigned(1)); }
    quint16 U16() { return quint16(Unsigned(2)); }
    quint32 U32() { return quint32(Unsigned(4)); }
    quint64 U64() { return Unsigned(8); }

    // The count is in UTF-16 units, hence twice as many bytes. The length prefixes read by
    // ByteText and ShortText count the same way.
    QString Text(qint64 characters) { return Utf16(Bytes(2 * characters)); }
    QString ByteText() { return Text(U8()); }
    QString ShortText() { return Text(U16()); }

    static QString Utf16(const QByteArray& bytes)
    {
        QString text(bytes.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
        return text;
    }

private:
    // Shares the data with the array passed in, so the reader stays valid when that array goes
    // away.
    const QByteArray FBytes;
    qsizetype FPosition = 0;
};

class Writer {
public:
    QByteArray Bytes;

    // Writes the lowest byte first and drops what doesn't fit in the size: 300 written as one byte
    // becomes 44. A length must therefore fit the width of its field.
    void Unsigned(quint64 value, int size)
    {
        for (int i = 0; i < size; ++i)
            Bytes += char(value >> 8 * i & 0xFF);
    }
    void U8(quint64 value) { Unsigned(value, 1); }
    void U16(quint64 value) { Unsigned(value, 2); }
    void U32(quint64 value) { Unsigned(value, 4); }
    void U64(quint64 value) { Unsigned(value, 8); }
    void Utf16(const QString& text)
    {
        for (const QChar c : text)
            U16(c.unicode());
    }
    // The length counts UTF-16 units, while ByteBytes counts bytes. With one byte for it, the text
    // may have at most 255 units.
    void ByteText(const QString& text)
    {
        U8(text.size());
        Utf16(text);
    }
    void ShortText(const QString& text)
    {
        U16(text.size());
        Utf16(text);
    }
    void ByteBytes(const QByteArray& bytes)
    {
        U8(bytes.size());
        Bytes += bytes;
    }
    /// A token whose length follows its type.
    void Sized(quint8 token, const Writer& body)
    {
        U8(token);
        // The body is collected in a Writer of its own because its length stands in front of it.
        // It may have at most 65535 bytes.
        U16(body.Bytes.size());
        Bytes += body.Bytes;
    }
};

// The form in which the client is told of a transaction: eight bytes, lowest first. Begin numbers
// the transactions of a connection from 1.
QByteArray Descriptor(quint64 number)
{
    Writer out;
    out.U64(number);
    return out.Bytes;
}

/// The tokens of one answer. Every DONE but the last says that more follows.
class Reply {
public:
    Writer Out;

    void EnvChange(quint8 type, const QString& now, const QString& before)
    {
        Writer body;
        body.U8(type);
        body.ByteText(now);
        body.ByteText(before);
        Out.Sized(EnvChangeToken, body);
    }
    // For changes whose values are bytes and not text: the collation and the transaction
    // descriptors. An empty array stands for no value, as before a BEGIN or after a COMMIT.
    void EnvChange(quint8 type, const QByteArray& now, const QByteArray& before)
    {
        Writer body;
        body.U8(type);
        body.ByteBytes(now);
        body.ByteBytes(before);
        Out.Sized(EnvChangeToken, body);
    }
    // Errors and notices share this layout, and the token alone tells them apart. It adds no DONE,
    // so the caller must see to one.
    void Message(quint8 token, int number, int state, int level, const QString& text, const QString& procedure = {})
    {
        Writer body;
        body.U32(quint32(number));
        body.U8(state);
        body.U8(level);
        body.ShortText(text);
        body.ByteText(ServerName);
        body.ByteText(procedure);
        // The line number, which is 1 for each message whatever the text was.
        body.U32(1);
        Out.Sized(token, body);
    }
    /// An error of level 16, and the DONE of its statement.
    void Failure(quint8 done, int number, int state, const QString& text, const QString& procedure = {})
    {
        Message(ErrorToken, number, state, 16, text, procedure);
        Done(done, DoneError);
    }
    void Done(quint8 token, quint16 status, int command = 0, quint64 rows = 0)
    {
        // The start of the token is remembered so that Finish can still change its status.
        FDones.push_back(Out.Bytes.size());
        Out.U8(token);
        Out.U16(status);
        Out.U16(command);
        Out.U64(rows);
    }
    bool HasDone() const { return !FDones.empty(); }

    QByteArray Finish()
    {
        // The low byte of the status follows the token byte, hence + 1. A DONE takes 13 bytes, so
        // with two in a row at 0 and 13 the byte at 1 gets DoneMore and the second token stays as
        // it is. Writing i + 1 < size() also covers an empty list, where size() - 1 would wrap
        // around.
        for (size_t i = 0; i + 1 < FDones.size(); ++i)
            Out.Bytes[FDones[i] + 1] = char(Out.Bytes[FDones[i] + 1] | DoneMore);
        return Out.Bytes;
    }

private:
    std::vector<qsizetype> FDones;
};

// ---- Values of parameters and columns

struct TypeInfo {
    quint8 Code = 0;
    /// Bytes of a fixed-size type; the largest length of others.
    quint32 Size = 0;
    // Digits after the point of a decimal, or of the seconds of a time.
    quint8 Scale = 0;
    /// Sent in chunks (the types of MAX and XML).
    bool Chunked = false;
    /// Of a text type: how the server reads the bytes of one that isn't Unicode.
    QByteArray Collation;
};

// What stands before a value that isn't chunked: nothing, or a length of one, two or four bytes.
enum class Sizing { Fixed, ByteLength, ShortLength, LongLength };

// The default is right only because ReadTypeInfo has already refused unknown codes; ReadValue
// handles chunked types before it asks here.
Sizing SizingOf(quint8 code)
{
    switch (code) {
    case 0x1F:
    case 0x30:
    case 0x32:
    case 0x34:
    case 0x38:
    case 0x3A:
    case 0x3B:
    case 0x3C:
    case 0x3D:
    case 0x3E:
    case 0x7A:
    case 0x7F:
        return Sizing::Fixed;
    case 0xA5:
    case 0xA7:
    case 0xAD:
    case 0xAF:
    case 0xE7:
    case 0xEF:
        return Sizing::ShortLength;
    case 0x22:
    case 0x23:
    case 0x63:
        return Sizing::LongLength;
    default:
        return Sizing::ByteLength;
    }
}

// Text whose bytes need a code page. For 0x27 and 0x2F no collation is read, so DecodeText gets an
// empty one and takes them as Latin-1.
bool IsCharacterType(quint8 code)
{
    return code == 0xA7 || code == 0xAF || code == 0x27 || code == 0x2F || code == 0x23;
}

bool IsUnicodeType(quint8 code)
{
    return code == NVarChar || code == NChar || code == NText;
}

// Must consume exactly the bytes of the type's description. The value follows at once, so one byte
// too many or too few would shift the rest of the request.
TypeInfo ReadTypeInfo(Reader& in)
{
    // Types whose size follows from the code, so that nothing more is read for them. 0x1F has no
    // value at all, and ReadValue answers null for it.
    static const std::map<quint8, quint32> FixedSizes = {{0x1F, 0}, {0x30, 1}, {0x32, 1}, {0x34, 2},
                                                         {0x38, 4}, {0x3A, 4}, {0x3B, 4}, {0x3C, 8},
                                                         {0x3D, 8}, {0x3E, 8}, {0x7A, 4}, {0x7F, 8}};
    TypeInfo type{.Code = in.U8()};
    switch (type.Code) {
    case 0x24:
    case 0x25:
    case 0x26:
    case 0x27:
    case 0x2D:
    case 0x2F:
    case 0x68:
    case 0x6D:
    case 0x6E:
    case 0x6F:
        type.Size = in.U8();
        break;
    case 0x37:
    case 0x3F:
    case 0x6A:
    case 0x6C:
        type.Size = in.U8();
        in.U8(); // precision
        type.Scale = in.U8();
        break;
    case 0x28:
        break;
    case 0x29:
    case 0x2A:
    case 0x2B:
        type.Scale = in.U8();
        break;
    case 0xA5:
    case 0xAD:
    case 0xA7:
    case 0xAF:
    case 0xE7:
    case 0xEF:
        type.Size = in.U16();
        // 0xFFFF as the largest length marks a MAX type, whose value comes in chunks and not
        // behind a two-byte length.
        type.Chunked = type.Size == 0xFFFF;
        // Binary types share this layout except for the collation, which only text has. The same
        // goes for 0x22 below.
        if (type.Code != 0xA5 && type.Code != 0xAD)
            type.Collation = in.Bytes(Collation.size());
        break;
    case 0x22:
    case 0x23:
    case 0x63:
        type.Size = in.U32();
        if (type.Code != 0x22)
            type.Collation = in.Bytes(Collation.size());
        break;
    case 0xF1:
        // A nonzero byte announces a schema named by three texts. They are read only to get past
        // them.
        if (in.U8() != 0) {
            in.ByteText();
            in.ByteText();
            in.ShortText();
        }
        type.Chunked = true;
        break;
    default:
        if (!FixedSizes.contains(type.Code))
            throw Malformed(QString("parameter of type 0x%1").arg(type.Code, 2, 16, QChar('0')).toStdString());
        type.Size = FixedSizes.at(type.Code);
    }
    return type;
}

// Gives the number as text and not as a double, which would lose digits of a long decimal.
QString DecimalText(const QByteArray& magnitude, bool positive, int scale)
{
    unsigned __int128 value = 0;
    // The magnitude is a whole number, lowest byte first, without its point: 39 30 is 12345, which
    // scale 2 turns into 123.45.
    for (qsizetype i = magnitude.size() - 1; i >= 0; --i)
        value = value << 8 | quint8(magnitude[i]);
    QString digits;
    // Runs at least once, so that zero gives the digit 0 and not an empty text.
    do {
        digits.prepend(QChar('0' + int(value % 10)));
        value /= 10;
    } while (value != 0);
    if (scale > 0) {
        // Keeps a digit before the point: 5 with scale 2 is padded to 005 and becomes 0.05.
        digits = digits.rightJustified(scale + 1, '0');
        digits.insert(digits.size() - scale, '.');
    }
    return positive ? digits : '-' + digits;
}

/// Text that isn't Unicode, as the server reads it in its collation: by the code page of the collation's locale, or
/// as UTF-8 under a collation that says so.
QString DecodeText(const QByteArray& bytes, const QByteArray& collation)
{
    // The first four bytes hold the locale in the low 20 bits and flags above them. The server's
    // own Collation reads as 0x00D00804, and its low 20 bits are 0x0804, so such text goes through
    // code page 936. A missing collation counts as 0 and falls to Latin-1.
    const quint32 info = collation.size() < 4 ? 0 : qFromLittleEndian<quint32>(collation.constData());
    const quint32 ChineseLocale = 0x0804;
    const quint32 Utf8Flag = 1u << 26;
    if (info & Utf8Flag)
        return QString::fromUtf8(bytes);
    return (info & 0xFFFFF) == ChineseLocale ? DecodeCp936(bytes) : QString::fromLatin1(bytes);
}

// Takes the bytes of a value that isn't null; ReadValue has dealt with null and with the length.
// Bytes too short for the type raise Malformed through the Reader.
QVariant Decode(const TypeInfo& type, const QByteArray& bytes)
{
    Reader in(bytes);
    const int size = int(bytes.size());
    switch (type.Code) {
    case 0x30:
        return int(in.U8());
    case 0x34:
    case 0x38:
    case 0x7F:
    case IntN:
        // One byte is a tinyint, which has no sign: FF is 255, whereas FF FF in two bytes is -1.
        return size == 1 ? QVariant(int(in.U8())) : QVariant(in.Signed(size));
    case 0x32:
    case BitN:
        return in.U8() != 0;
    case 0x3B:
    case 0x3E:
    case FloatN:
        if (size == 4) {
            const quint32 bits = in.U32();
            float value;
            // The bits are taken over as they are; a cast would convert them as a whole number.
            std::memcpy(&value, &bits, 4);
            return double(value);
        } else {
            const quint64 bits = in.U64();
            double value;
            std::memcpy(&value, &bits, 8);
            return value;
        }
    case 0x37:
    case 0x3F:
    case 0x6A:
    case 0x6C: {
        // The sign stands in a byte of its own, 1 for positive, and the rest is the magnitude.
        const bool positive = in.U8() == 1;
        return DecimalText(in.Bytes(size - 1), positive, type.Scale);
    }
    case 0x3A:
    case 0x3D:
    case 0x6F: {
        const QDateTime epoch(QDate(1900, 1, 1), QTime(0, 0));
        if (size == 4) {
            // The short form holds two unsigned 16-bit numbers, days since 1900 and minutes of the
            // day. The days are read in a statement of their own, which fixes the order of the two
            // reads.
            const int days = in.U16();
            return epoch.addDays(days).addSecs(60 * in.U16());
        }
        const qint64 days = in.Signed(4);
        // The time counts in units of 1/300 second, so 300 of them give 300 * 10 / 3 = 1000
        // milliseconds. The days are signed, since this form also reaches back before 1900.
        return epoch.addDays(days).addMSecs(qint64(in.U32()) * 10 / 3);
    }
    case 0x28:
        return QDate(1, 1, 1).addDays(qint64(in.Unsigned(3)));
    case 0x29:
    case 0x2A:
    case 0x2B: {
        // The scale sets how many bytes the time takes: three up to 2, four up to 4, five above. A
        // date, where there is one, follows directly after.
        const int timeSize = type.Scale <= 2 ? 3 : type.Scale <= 4 ? 4 : 5;
        qint64 ticks = qint64(in.Unsigned(timeSize));
        // Brings each scale to units of 100 nanoseconds: 1500 at scale 3 is multiplied by 10 four
        // times to 15000000, and dividing by 10000 gives 1500 milliseconds.
        for (int i = type.Scale; i < 7; ++i)
            ticks *= 10;
        const QTime time = QTime(0, 0).addMSecs(ticks / 10000);
        if (type.Code == 0x29)
            return time;
        return QDateTime(QDate(1, 1, 1).addDays(qint64(in.Unsigned(3))), time);
    }
    default:
        if (IsUnicodeType(type.Code) || type.Code == 0xF1)
            return Reader::Utf16(bytes);
        if (IsCharacterType(type.Code))
            return DecodeText(bytes, type.Collation);
        return bytes;
    }
}

QVariant ReadValue(Reader& in, const TypeInfo& type)
{
    if (type.Chunked) {
        // A total length of all ones means null. Another total is not relied on: chunks are read
        // until one of length zero.
        if (in.U64() == ~quint64(0))
            return {};
        QByteArray bytes;
        while (const quint32 chunk = in.U32())
            bytes += in.Bytes(chunk);
        return Decode(type, bytes);
    }
    // Null is written differently by each sizing: as length 0 for one-byte lengths, except for
    // text, where 0 is an empty text, and as a length of all ones for the two wider ones.
    qint64 size = 0;
    switch (SizingOf(type.Code)) {
    case Sizing::Fixed:
        if (type.Code == 0x1F)
            return {};
        return Decode(type, in.Bytes(type.Size));
    case Sizing::ByteLength:
        size = in.U8();
        if (size == 0 && !IsCharacterType(type.Code))
            return {};
        break;
    case Sizing::ShortLength:
        size = in.U16();
        if (size == 0xFFFF)
            return {};
        break;
    case Sizing::LongLength:
        size = in.U32();
        if (size == 0xFFFFFFFF)
            return {};
        break;
    }
    QVariant value = Decode(type, in.Bytes(size));
    // An empty text is not a null one.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        value = QString("");
    return value;
}

// ---- Reading the statements of a text, as far as the server acts on them

/// Words, numbers and punctuation outside comments, words in upper case unless `asWritten`; a literal or quoted name
/// is one token that no word matches. Block comments nest, as the server reads them.
QStringList Tokens(const QString& text, bool asWritten = false)
{
    QStringList tokens;
    const qsizetype end = text.size();
    // With @, # and $ as parts of a word, @P1, #temp and @@TRANCOUNT are one token each.
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == '_' || c == '@' || c == '#' || c == '$'; };
    for (qsizetype i = 0; i < end;) {
        const QChar c = text[i];
        const QChar next = i + 1 < end ? text[i + 1] : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == '-' && next == '-') {
            while (i < end && text[i] != '\n')
                ++i;
        } else if (c == '/' && next == '*') {
            int depth = 0;
            do {
                if (text.mid(i, 2) == "/*") {
                    ++depth;
                    i += 2;
                } else if (text.mid(i, 2) == "*/") {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            } while (depth > 0 && i < end);
        } else if (c == '\'' || c == '"' || c == '[') {
            const QChar close = c == '[' ? ']' : c;
            const qsizetype start = i++;
            // A doubled closing mark belongs to the content: in 'a''b' the pair is stepped over in
            // one go and the token ends at the last quote.
            while (i < end && !(text[i] == close && (i + 1 >= end || text[i + 1] != close)))
                i += text[i] == close ? 2 : 1;
            // The increment takes in the closing mark. If there is none, it goes one past the end,
            // where mid stops by itself.
            tokens << text.mid(start, ++i - start);
        } else if (wordChar(c)) {
            const qsizetype start = i;
            while (i < end && wordChar(text[i]))
                ++i;
            tokens << (asWritten ? text.mid(start, i - start) : text.mid(start, i - start).toUpper());
        } else {
            tokens << QString(c);
            ++i;
        }
    }
    return tokens;
}

using Arguments = std::vector<TdsParameter>;

// What sp_prepare or sp_prepexec stores under a handle. It is kept as text, so Execute takes the
// declarations apart at each run.
struct Prepared {
    QString Declarations;
    QString Statement;
};

/// What one connection holds between its requests.
struct Session {
    // The nesting depth that @@TRANCOUNT reports. Only the outermost level has a descriptor.
    int Transactions = 0;
    // The number of the open transaction, or 0 for none. LastDescriptor goes on counting, so that
    // a number isn't given twice on one connection.
    quint64 Descriptor = 0;
    quint64 LastDescriptor = 0;
    // Unquoted names are in upper case, both from a transaction request and from a text, so that
    // either can name a savepoint of the other.
    QStringList Savepoints;
    bool NoCount = false;
    bool Implicit = false;
    std::map<int, Prepared> Statements;
    int LastHandle = 0;
    // Holds until Login sets the size that the client asked for.
    int PacketSize = 4096;
};

} // namespace

TdsAnswer TdsAnswer::Table(QStringList columns, std::vector<QVariantList> rows)
{
    return {.Columns = std::move(columns), .Rows = std::move(rows)};
}

// A negative count makes Emit send a DONE that carries no count.
TdsAnswer TdsAnswer::Changed(int rows)
{
    return {.RowsAffected = rows};
}

TdsAnswer TdsAnswer::Failure(int number, QString message)
{
    return {.ErrorNumber = number, .ErrorMessage = std::move(message)};
}

// Owns the listening socket, the client sockets and the threads that use them. Client sockets and
// threads are collected until the destructor, even when a client has long hung up.
class TdsEndpoint::Server {
public:
    Server()
    {
        FListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port in the address is 0, so the system picks a free one, and getsockname reads it
        // back. Test programs can thus run side by side.
        if (FListener < 0 || bind(FListener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(FListener, 8) != 0 || getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("the loopback server can't listen");
        FPort = ntohs(address.sin_port);
        // Comes last because the thread needs a listening socket at once. The members are
        // initialised before this body runs, although they are declared further down.
        FAcceptor = std::thread([this] { Accept(); });
    }

    ~Server()
    {
        // Shutting the sockets down wakes the threads that wait on them.
        shutdown(FListener, SHUT_RDWR);
        // Once the acceptor has ended, no client or thread is added any more, which lets the loops
        // below walk the lists without the lock.
        FAcceptor.join();
        {
            const std::lock_guard lock(FMutex);
            FStopping = true;
            for (const int client : FClients)
                shutdown(client, SHUT_RDWR);
        }
        // Joined without holding FMutex: a connection thread may still need it to finish its
        // request, and waiting for it under the lock would never end.
        for (std::thread& thread : FThreads)
            thread.join();
        for (const int client : FClients)
            close(client);
        close(FListener);
    }

    int Port() const { return FPort; }

    void Answer(const QString& text, TdsAnswer answer)
    {
        const std::lock_guard lock(FMutex);
        // The text must equal what the client sends, character for character. A second answer for
        // the same text replaces the first.
        FAnswers[text] = std::move(answer);
    }
    void SetScript(Script script)
    {
        const std::lock_guard lock(FMutex);
        FScript = std::move(script);
    }
    std::vector<TdsRequest> Requests() const
    {
        const std::lock_guard lock(FMutex);
        // Returns a copy made under the lock, so that the test can look at it while connections go
        // on recording.
        return FRequests;
    }
    QStringList Texts() const
    {
        const std::lock_guard lock(FMutex);
        return FTexts;
    }
    void ClearRequests()
    {
        const std::lock_guard lock(FMutex);
        FRequests.clear();
        FTexts.clear();
    }

private:
    void Accept()
    {
        for (;;) {
            const int client = accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
            // A failed accept ends the thread. The destructor brings this about by shutting the
            // listener down.
            if (client < 0)
                return;
            const std::lock_guard lock(FMutex);
            if (FStopping) {
                close(client);
                return;
            }
            FClients.push_back(client);
            // The socket is closed only when the server stops, so that its number can't be another's by then.
            FThreads.emplace_back([this, client] {
                Serve(client);
                // Tells the client that the connection is over, although the descriptor itself
                // stays open.
                shutdown(client, SHUT_RDWR);
            });
        }
    }

    // ---- Packets

    static bool ReadExactly(int socket, char* into, qsizetype size)
    {
        // TCP keeps no packet boundaries, so recv may give fewer bytes than asked. 0 means that
        // the other side has closed.
        while (size > 0) {
            const ssize_t got = recv(socket, into, size_t(size), 0);
            if (got <= 0)
                return false;
            into += got;
            size -= got;
        }
        return true;
    }

    // Joins the data of packets until one is marked as the last, and leaves out their headers.
    // False means that the connection ended or that a header can't be right; the caller then gives
    // the connection up.
    static bool ReadMessage(int socket, quint8& type, QByteArray& message)
    {
        message.clear();
        for (;;) {
            char header[PacketHeaderSize];
            if (!ReadExactly(socket, header, PacketHeaderSize))
                return false;
            type = quint8(header[0]);
            // The length is big-endian, unlike the data, and counts the header: 00 0B is 11 bytes,
            // of which 3 follow. Anything below 8 would make the remaining size negative.
            const int length = qFromBigEndian<quint16>(header + 2);
            if (length < PacketHeaderSize)
                return false;
            const qsizetype start = message.size();
            message.resize(start + length - PacketHeaderSize);
            if (!ReadExactly(socket, message.data() + start, length - PacketHeaderSize))
                return false;
            if (header[1] & 0x01)
                return true;
        }
    }

    static bool Send(int socket, const QByteArray& message, int packetSize)
    {
        // The packet size includes the header. At 4096 there is room for 4088 bytes, so an answer
        // of 5000 goes out as 4088 and 912.
        const qsizetype room = packetSize - PacketHeaderSize;
        quint8 number = 1;
        for (qsizetype at = 0; at < message.size() || at == 0; at += room) {
            const QByteArray part = message.mid(at, room);
            const bool last = at + room >= message.size();
            QByteArray packet(PacketHeaderSize, '\0');
            packet[0] = char(ReplyPacket);
            packet[1] = char(last ? 0x01 : 0x00);
            qToBigEndian<quint16>(quint16(PacketHeaderSize + part.size()), packet.data() + 2);
            qToBigEndian<quint16>(51, packet.data() + 4);
            packet[6] = char(number++);
            packet += part;
            for (qsizetype sent = 0; sent < packet.size();) {
                // May send a part only, hence the loop. Without MSG_NOSIGNAL a client that has
                // hung up would end the whole test process by SIGPIPE.
                const ssize_t done =
                    send(socket, packet.constData() + sent, size_t(packet.size() - sent), MSG_NOSIGNAL);
                if (done <= 0)
                    return false;
                sent += done;
            }
            if (last)
                return true;
        }
        return true;
    }

    void Serve(int socket)
    {
        // Local to this thread, so the requests of a connection use it without a lock.
        Session session;
        quint8 type = 0;
        QByteArray message;
        while (ReadMessage(socket, type, message)) {
            Reply reply;
            try {
                Handle(type, message, session, reply);
            } catch (const Malformed& fault) {
                // Drops the tokens written before the fault, so that the client gets the error
                // alone. The session keeps what was changed so far, and the connection stays open.
                reply = {};
                reply.Failure(DoneToken, 4002, 1,
                              QString("The incoming tabular data stream (TDS) protocol stream is incorrect: %1.")
                                  .arg(fault.what()));
            }
            const QByteArray answer = reply.Finish();
            if (!answer.isEmpty() && !Send(socket, answer, session.PacketSize))
                return;
        }
    }

    void Record(TdsRequest request)
    {
        const std::lock_guard lock(FMutex);
        FRequests.push_back(std::move(request));
    }

    void Handle(quint8 type, const QByteArray& message, Session& session, Reply& reply)
    {
        Reader in(message);
        switch (type) {
        case PreLoginPacket:
            return PreLogin(reply);
        case LoginPacket:
            return Login(in, session, reply);
        case BatchPacket: {
            SkipHeaders(in);
            const QString text = Reader::Utf16(in.Bytes(in.Left()));
            Record({.What = TdsRequest::Kind::Batch, .Text = text});
            Run(text, {}, session, reply, DoneToken);
            // A text without a scripted answer and without a statement that Run knows leaves no
            // DONE, but the client waits for one.
            if (!reply.HasDone())
                reply.Done(DoneToken, 0);
            return;
        }
        case CallPacket:
            SkipHeaders(in);
            return Call(in, session, reply);
        case TransactionPacket:
            SkipHeaders(in);
            return TransactionRequest(in, session, reply);
        case AttentionPacket:
            // Requests of a connection are handled one after another, so the request to be
            // cancelled has already been answered when this is read. The client still needs the
            // acknowledgement.
            Record({.What = TdsRequest::Kind::Attention});
            return reply.Done(DoneToken, DoneAttention);
        default:
            throw Malformed(QString("packet of type %1").arg(type).toStdString());
        }
    }

    static void SkipHeaders(Reader& in)
    {
        // The total counts its own four bytes: 22 leaves 18 to skip.
        const quint32 total = in.U32();
        in.Bytes(qint64(total) - 4);
    }

    // ---- Logging in

    static void PreLogin(Reply& reply)
    {
        // Version 13.0, no encryption, no instance, no MARS.
        const std::vector<std::pair<quint8, QByteArray>> options = {
            {0, QByteArray("\x0D\x00\x0F\xA1\x00\x00", 6)},
            {1, QByteArray(1, '\x02')},
            {2, QByteArray(1, '\x00')},
            {4, QByteArray(1, '\x00')},
        };
        Writer out;
        // The table has five bytes per option and one to end it, so with four options the data
        // begins at 4 * 5 + 1 = 21. The sizes 6, 1, 1 and 1 then give the offsets 21, 27, 28 and
        // 29.
        quint16 offset = quint16(options.size() * 5 + 1);
        for (const auto& [option, data] : options) {
            out.U8(option);
            // Numbers in this table are big-endian, so the Writer's U16 doesn't fit here.
            out.Bytes += char(offset >> 8);
            out.Bytes += char(offset & 0xFF);
            out.Bytes += char(data.size() >> 8);
            out.Bytes += char(data.size() & 0xFF);
            offset += quint16(data.size());
        }
        out.U8(0xFF);
        for (const auto& [option, data] : options)
            out.Bytes += data;
        // This answer isn't made of tokens. It has no DONE, so Finish passes it on unchanged.
        reply.Out = out;
    }

    void Login(Reader& in, Session& session, Reply& reply)
    {
        const QByteArray login = in.Bytes(in.Left());
        Reader fixed(login);
        // Skips the total length and the protocol version, four bytes each, to reach the packet
        // size.
        fixed.Bytes(8);
        // Send takes the header off this size and needs room left over, so a request for 0 becomes
        // 512. The new size already holds for the answer to this login.
        session.PacketSize = std::clamp(int(fixed.U32()), 512, 32767);
        // An entry holds an offset from the start of the login data and a length in characters. A
        // Reader moves only forward, so each jump starts a new one.
        const auto field = [&](int at) {
            Reader place(login);
            place.Bytes(at);
            const quint16 offset = place.U16();
            const quint16 characters = place.U16();
            Reader text(login);
            text.Bytes(offset);
            return text.Text(characters);
        };
        const QString user = field(40);
        const QString database = field(68).isEmpty() ? QString("master") : field(68);
        // Any user is let in. The login is recorded with the user as its Procedure, the database
        // and the application as parameters, and without the password.
        Record({.What = TdsRequest::Kind::Login,
                .Procedure = user,
                .Parameters = {{.Name = "database", .Value = database}, {.Name = "application", .Value = field(48)}}});

        reply.EnvChange(DatabaseChange, database, QString("master"));
        reply.Message(InfoToken, 5701, 2, 0, QString("Changed database context to '%1'.").arg(database));
        reply.EnvChange(CollationChange, Collation, QByteArray());
        reply.EnvChange(LanguageChange, QString("us_english"), QString());
        reply.Message(InfoToken, 5703, 1, 0, "Changed language setting to us_english.");
        Writer acknowledgement;
        acknowledgement.U8(1);                                      // T-SQL
        acknowledgement.Bytes += QByteArray("\x74\x00\x00\x04", 4); // TDS 7.4
        acknowledgement.ByteText("Microsoft SQL Server");
        acknowledgement.Bytes += QByteArray("\x0D\x00\x0F\xA1", 4);
        reply.Out.Sized(LoginAckToken, acknowledgement);
        const QString packetSize = QString::number(session.PacketSize);
        // Reports the size after the clamp, which may differ from the one the client asked for.
        reply.EnvChange(PacketSizeChange, packetSize, packetSize);
        reply.Done(DoneToken, 0);
    }

    // ---- Transactions

    static void Begin(Session& session, Reply& reply)
    {
        // Only the step from depth 0 to 1 opens a transaction and tells the client. A nested BEGIN
        // just counts.
        if (session.Transactions++ == 0) {
            session.Descriptor = ++session.LastDescriptor;
            reply.EnvChange(BeginTransactionChange, Descriptor(session.Descriptor), QByteArray());
        }
    }

    static void End(Session& session, Reply& reply, bool commit)
    {
        // A commit closes one level and a rollback all of them: from depth 3 the one leaves 2, the
        // other 0. Callers must have made sure that the depth isn't 0, or a commit would make it
        // negative.
        session.Transactions = commit ? session.Transactions - 1 : 0;
        if (session.Transactions == 0) {
            reply.EnvChange(commit ? CommitTransactionChange : RollbackTransactionChange, QByteArray(),
                            Descriptor(session.Descriptor));
            // Reset only after the message above, which names the descriptor of the transaction
            // that ended.
            session.Descriptor = 0;
            session.Savepoints.clear();
        }
    }

    static void NoTransaction(Reply& reply, quint8 done, bool commit)
    {
        if (commit)
            reply.Failure(done, 3902, 1, "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.");
        else
            reply.Failure(done, 3903, 1, "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.");
    }

    void TransactionRequest(Reader& in, Session& session, Reply& reply)
    {
        const quint16 request = in.U16();
        static const std::map<quint16, QString> Verbs = {{5, "BEGIN"}, {7, "COMMIT"}, {8, "ROLLBACK"}, {9, "SAVE"}};
        if (!Verbs.contains(request))
            throw Malformed(QString("transaction request %1").arg(request).toStdString());
        Record({.What = TdsRequest::Kind::Transaction, .Procedure = Verbs.at(request)});
        if (request == 5) {
            in.U8(); // isolation level
            in.ByteText();
            Begin(session, reply);
        } else if (request == 9) {
            const QString name = in.ByteText();
            if (session.Transactions == 0)
                return reply.Failure(DoneToken, 628, 1,
                                     "Cannot issue SAVE TRANSACTION when there is no active transaction.");
            session.Savepoints << name.toUpper();
        } else {
            in.ByteText();
            // The client may ask for a new transaction right after the old one. The flag can be
            // absent, so the end of the request is checked first.
            const bool beginAgain = !in.AtEnd() && (in.U8() & 0x01) != 0;
            if (session.Transactions == 0)
                return NoTransaction(reply, DoneToken, request == 7);
            End(session, reply, request == 7);
            // After a nested commit the outer transaction is still open, and no new one begins.
            if (beginAgain && session.Transactions == 0)
                Begin(session, reply);
        }
        reply.Done(DoneToken, 0);
    }

    // ---- Running a text

    std::optional<TdsAnswer> Scripted(const QString& text) const
    {
        Script script;
        {
            const std::lock_guard lock(FMutex);
            if (const auto found = FAnswers.find(text); found != FAnswers.end())
                return found->second;
            // An exact answer goes before the script. The script is copied and called after the
            // lock is released, so it may itself call the endpoint without a deadlock. It runs on
            // the connection's thread, so two connections can be in it at once.
            script = FScript;
        }
        return script ? script(text) : std::nullopt;
    }

    static void Emit(const TdsAnswer& answer, const Session& session, Reply& reply, quint8 done)
    {
        if (answer.ErrorNumber != 0)
            return reply.Failure(done, answer.ErrorNumber, 1, answer.ErrorMessage);
        // With NOCOUNT on, the number still stands in the token, but the status doesn't declare it
        // valid.
        const quint16 counted = session.NoCount ? 0 : DoneCount;
        if (answer.Columns.isEmpty())
            return reply.Done(done, answer.RowsAffected < 0 ? 0 : counted, 0,
                              quint64(std::max(answer.RowsAffected, 0)));
        Table(answer, reply);
        reply.Done(done, counted, SelectCommand, answer.Rows.size());
    }

    // The order matters, since Table gives a column the greatest kind among its values: 1 and
    // 5000000000 make Big, 1 and a word make Text.
    enum class Column { Integer, Big, Double, Boolean, Text, LongText };

    static void Table(const TdsAnswer& answer, Reply& reply)
    {
        // A column with nothing but nulls, or of a table without rows, stays Integer.
        std::vector<Column> columns(answer.Columns.size(), Column::Integer);
        for (qsizetype c = 0; c < answer.Columns.size(); ++c) {
            bool seen = false;
            for (const QVariantList& row : answer.Rows) {
                // A row shorter than the list of columns gives an invalid value here, which counts
                // as null.
                const QVariant& value = row.value(c);
                if (value.isNull())
                    continue;
                Column kind = Column::Text;
                if (value.typeId() == QMetaType::Bool)
                    kind = Column::Boolean;
                else if (value.typeId() == QMetaType::Double)
                    kind = Column::Double;
                else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
                    kind = value.toLongLong() == value.toInt() ? Column::Integer : Column::Big;
                // 4000 characters are 8000 bytes, the most that an nvarchar with a stated length
                // holds. One longer text turns the whole column into a chunked one.
                if (kind == Column::Text && value.toString().size() > 4000)
                    kind = Column::LongText;
                if (!seen || columns[c] < kind)
                    columns[c] = kind;
                seen = true;
            }
        }
        Writer& out = reply.Out;
        out.U8(ColumnsToken);
        out.U16(columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            out.U32(0);
            out.U16(0x0001); // nullable
            switch (columns[c]) {
            case Column::Integer:
            case Column::Big:
                out.U8(IntN);
                out.U8(columns[c] == Column::Integer ? 4 : 8);
                break;
            case Column::Double:
                out.U8(FloatN);
                out.U8(8);
                break;
            case Column::Boolean:
                out.U8(BitN);
                out.U8(1);
                break;
            case Column::Text:
            case Column::LongText:
                out.U8(NVarChar);
                // The length is in bytes. 0xFFFF declares the MAX type, so the rows must use
                // chunks for this column.
                out.U16(columns[c] == Column::Text ? 8000 : 0xFFFF);
                out.Bytes += Collation;
                break;
            }
            out.ByteText(answer.Columns[c]);
        }
        for (const QVariantList& row : answer.Rows) {
            out.U8(RowToken);
            for (size_t c = 0; c < columns.size(); ++c) {
                const QVariant value = row.value(c);
                if (columns[c] == Column::Text) {
                    const QString text = value.toString();
                    // 0xFFFF marks null, so that an empty text, with length 0, stays distinct from
                    // it.
                    out.U16(value.isNull() ? 0xFFFF : 2 * text.size());
                    out.Utf16(text);
                } else if (columns[c] == Column::LongText) {
                    if (value.isNull()) {
                        out.U64(~quint64(0));
                        continue;
                    }
                    const QString text = value.toString();
                    // The total in bytes, then the text as one chunk, then a zero length as the
                    // end. An empty text has the end mark only: a chunk of length 0 would itself
                    // end the value, and the client would take the second zero for the next
                    // column.
                    out.U64(2 * text.size());
                    if (!text.isEmpty()) {
                        out.U32(2 * text.size());
                        out.Utf16(text);
                    }
                    out.U32(0);
                } else if (value.isNull()) {
                    out.U8(0);
                } else if (columns[c] == Column::Double) {
                    const double number = value.toDouble();
                    quint64 bits;
                    std::memcpy(&bits, &number, 8);
                    out.U8(8);
                    out.U64(bits);
                } else {
                    const int size = columns[c] == Column::Integer ? 4 : columns[c] == Column::Big ? 8 : 1;
                    out.U8(size);
                    // The cast keeps the two's complement and Unsigned cuts it to the size: -2 in
                    // four bytes is FE FF FF FF.
                    out.Unsigned(quint64(value.toLongLong()), size);
                }
            }
        }
    }

    /// Runs each statement of the text that acts on the session, and answers the text as scripted. `variables` are
    /// the parameters that the text may name.
    void Run(const QString& text, const Arguments& variables, Session& session, Reply& reply, quint8 done)
    {
        {
            const std::lock_guard lock(FMutex);
            FTexts << text;
        }
        const std::optional<TdsAnswer> answer = Scripted(text);
        if (answer) {
            // A query reads tables, and in implicit mode the first one begins a transaction.
            if (session.Implicit && session.Transactions == 0 && answer->ErrorNumber == 0)
                Begin(session, reply);
            // The scripted answer comes before the tokens of the statements found by the scan
            // below, wherever these stand in the text.
            Emit(*answer, session, reply, done);
        }
        // The scan also runs for a text with a scripted answer, so that its BEGIN, COMMIT or SET
        // still takes effect. Only EXEC and SELECT are left to the script then.
        const QStringList tokens = Tokens(text);
        const auto is = [&](qsizetype at, const char* word) { return at < tokens.size() && tokens[at] == word; };
        const auto isTransaction = [&](qsizetype at) { return is(at, "TRAN") || is(at, "TRANSACTION"); };
        // What may follow SELECT and a number for it to be a statement of its own: SELECT 1 is
        // answered, SELECT 1 FROM t is not.
        static const QStringList Leaders = {"SELECT", "BEGIN", "COMMIT", "ROLLBACK", "SAVE", "SET", "EXEC", ";"};
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            const QString& word = tokens[i];
            // BEGIN without TRAN or TRANSACTION opens a block and is passed over.
            if (word == "BEGIN" && isTransaction(i + 1)) {
                Begin(session, reply);
                reply.Done(done, 0);
            } else if (word == "COMMIT" || word == "ROLLBACK") {
                const bool commit = word == "COMMIT";
                // TRAN, TRANSACTION and WORK may be left out, so a savepoint's name stands one or
                // two tokens on: in ROLLBACK TRAN P1 it is at i + 2.
                const qsizetype name = isTransaction(i + 1) || is(i + 1, "WORK") ? i + 2 : i + 1;
                // Going back to a savepoint ends no transaction, so the depth stays and the client
                // hears of no change.
                if (!commit && name < tokens.size() && session.Savepoints.contains(tokens[name]))
                    reply.Done(done, 0);
                else if (session.Transactions == 0)
                    NoTransaction(reply, done, commit);
                else {
                    End(session, reply, commit);
                    reply.Done(done, 0);
                }
            } else if (word == "SAVE" && isTransaction(i + 1) && i + 2 < tokens.size()) {
                if (session.Transactions == 0) {
                    reply.Failure(done, 628, 1, "Cannot issue SAVE TRANSACTION when there is no active transaction.");
                } else {
                    session.Savepoints << tokens[i + 2];
                    reply.Done(done, 0);
                }
            } else if (word == "SET" && (is(i + 1, "NOCOUNT") || is(i + 1, "IMPLICIT_TRANSACTIONS")) &&
                       (is(i + 2, "ON") || is(i + 2, "OFF"))) {
                (is(i + 1, "NOCOUNT") ? session.NoCount : session.Implicit) = is(i + 2, "ON");
                reply.Done(done, 0);
            } else if ((word == "EXEC" || word == "EXECUTE") && !answer &&
                       (is(i + 1, "SP_EXECUTESQL") ||
                        (is(i + 1, "SYS") && is(i + 2, ".") && is(i + 3, "SP_EXECUTESQL")))) {
                // Steps past the name: two tokens for EXEC SP_EXECUTESQL, four for EXEC SYS .
                // SP_EXECUTESQL.
                i += is(i + 1, "SYS") ? 4 : 2;
                Arguments arguments;
                if (!ReadArguments(tokens, i, variables, arguments, reply, done))
                    continue;
                // ReadArguments stops at the first token behind the arguments, which the loop's
                // own increment would otherwise skip.
                --i;
                // The inner statement comes back to Run, so it is listed in Texts and can be given
                // an answer of its own.
                ExecuteSql("sp_executesql", arguments, session, reply);
            } else if (word == "SELECT" && !answer) {
                if (tokens.mid(i + 1, 5) == QStringList{"@@TRANCOUNT", ",", "@@OPTIONS", "&", "512"}) {
                    // 512 is the NOCOUNT bit of @@OPTIONS: inside one transaction with NOCOUNT on,
                    // the row is 1 and 512.
                    Emit(TdsAnswer::Table({"", ""}, {{session.Transactions, session.NoCount ? 512 : 0}}), session,
                         reply, done);
                } else if (bool number = false; i + 1 < tokens.size() && (tokens[i + 1].toInt(&number), number) &&
                                                (i + 2 == tokens.size() || Leaders.contains(tokens[i + 2]))) {
                    Emit(TdsAnswer::Table({""}, {{tokens[i + 1].toInt()}}), session, reply, done);
                }
            }
        }
    }

    /// The arguments of an EXEC from tokens[at]: variables, literals and numbers, by position or by name. Moves `at`
    /// past them; answers false, with the server's error, for a variable that isn't declared.
    static bool ReadArguments(const QStringList& tokens, qsizetype& at, const Arguments& variables,
                              Arguments& arguments, Reply& reply, quint8 done)
    {
        while (at < tokens.size()) {
            TdsParameter argument;
            // A name counts only with = behind it; otherwise the same token is a variable used as
            // the value.
            if (at + 1 < tokens.size() && tokens[at].startsWith('@') && tokens[at + 1] == "=") {
                argument.Name = tokens[at];
                at += 2;
            }
            if (at >= tokens.size())
                break;
            const QString& token = tokens[at];
            // The N of N'text' is a token by itself, since the quote begins a new one.
            const bool unicode = token == "N" && at + 1 < tokens.size() && tokens[at + 1].startsWith('\'');
            if (unicode || token.startsWith('\'')) {
                const QString literal = tokens[at + (unicode ? 1 : 0)];
                // The type matters later: ExecuteSql refuses a statement that isn't Unicode, so a
                // literal without its N gets the server's error.
                argument.Type = unicode ? NVarChar : 0xA7;
                // Takes off the quotes and undoes the doubling: 'it''s' becomes it's.
                argument.Value = literal.mid(1, literal.size() - 2).replace("''", "'");
                at += unicode ? 2 : 1;
            } else if (token.startsWith('@')) {
                const auto found = std::ranges::find_if(variables, [&](const TdsParameter& variable) {
                    // Case is ignored because the token is in upper case, while the variable is
                    // named as it was declared.
                    return variable.Name.compare(token, Qt::CaseInsensitive) == 0;
                });
                if (found == variables.end()) {
                    reply.Failure(done, 137, 2, QString("Must declare the scalar variable \"%1\".").arg(token));
                    return false;
                }
                argument.Type = found->Type;
                argument.Value = found->Value;
                ++at;
            } else if (bool number = false; token.toLongLong(&number), number) {
                argument.Type = IntN;
                argument.Value = token.toLongLong();
                ++at;
            } else {
                break;
            }
            arguments.push_back(argument);
            // Without a comma the list is over, and the index is left on the token that follows
            // it.
            if (at >= tokens.size() || tokens[at] != ",")
                break;
            ++at;
        }
        return true;
    }

    // ---- Remote procedure calls

    static QString ProcedureOf(quint16 number)
    {
        // A client may send one of these numbers in place of a name. Turning it into the name lets
        // Call compare names only.
        static const std::map<quint16, QString> Names = {
            {1, "sp_cursor"},         {2, "sp_cursoropen"},      {3, "sp_cursorprepare"}, {4, "sp_cursorexecute"},
            {5, "sp_cursorprepexec"}, {6, "sp_cursorunprepare"}, {7, "sp_cursorfetch"},   {8, "sp_cursoroption"},
            {9, "sp_cursorclose"},    {10, "sp_executesql"},     {11, "sp_prepare"},      {12, "sp_execute"},
            {13, "sp_prepexec"},      {14, "sp_prepexecrpc"},    {15, "sp_unprepare"}};
        const auto found = Names.find(number);
        return found == Names.end() ? QString("procedure %1").arg(number) : found->second;
    }

    static Arguments ReadParameters(Reader& in)
    {
        Arguments parameters;
        while (!in.AtEnd()) {
            TdsParameter& parameter = parameters.emplace_back();
            parameter.Name = in.ByteText();
            parameter.Output = (in.U8() & 0x01) != 0;
            // The type must be read before the value, whose length and form depend on it.
            const TypeInfo type = ReadTypeInfo(in);
            parameter.Type = type.Code;
            parameter.Value = ReadValue(in, type);
        }
        return parameters;
    }

    /// The names that a list of declarations such as "@P1 int,@P2 nvarchar(10) OUTPUT" declares.
    static QStringList Declared(const QString& declarations)
    {
        QStringList names;
        // A comma inside parentheses, as in decimal(10,2), doesn't start a new declaration.
        int depth = 0;
        bool atStart = true;
        // Read as written, so that the names keep their case in error messages.
        for (const QString& token : Tokens(declarations, true)) {
            if (token == "(")
                ++depth;
            else if (token == ")")
                --depth;
            else if (token == "," && depth == 0)
                atStart = true;
            else if (atStart && token.startsWith('@')) {
                names << token;
                atStart = false;
            }
        }
        return names;
    }

    /// The argument of that name, or else the one at that position when it has no name.
    static const TdsParameter* ArgumentOf(const Arguments& arguments, size_t position, const QString& name)
    {
        for (const TdsParameter& argument : arguments)
            if (argument.Name.compare(name, Qt::CaseInsensitive) == 0)
                return &argument;
        // An argument that has another name doesn't count by its position, so a misnamed one is
        // reported as missing.
        return position < arguments.size() && arguments[position].Name.isEmpty() ? &arguments[position] : nullptr;
    }

    void Call(Reader& in, Session& session, Reply& reply)
    {
        const quint16 nameLength = in.U16();
        // A name length of 0xFFFF means that a procedure number follows instead of a name.
        const QString procedure = nameLength == 0xFFFF ? ProcedureOf(in.U16()) : in.Text(nameLength);
        in.U16(); // options
        TdsRequest request{.What = TdsRequest::Kind::Call, .Procedure = procedure, .Parameters = ReadParameters(in)};
        const Arguments& arguments = request.Parameters;
        const QString name = procedure.toLower();
        // The handle of sp_execute and sp_unprepare. Handles begin at 1, so the 0 for a missing or
        // unreadable one finds no statement.
        const int handle = arguments.empty() ? 0 : arguments[0].Value.toInt();
        if (name == "sp_executesql" || name == "sp_prepexec" || name == "sp_prepare") {
            // sp_prepexec and sp_prepare have the handle and the declarations in front of the
            // statement, hence position 2.
            if (const TdsParameter* statement = ArgumentOf(arguments, name == "sp_executesql" ? 0 : 2, "@stmt"))
                request.Text = statement->Value.toString();
            Record(request);
            return ExecuteSql(name, arguments, session, reply);
        }
        if (name == "sp_execute") {
            const auto found = session.Statements.find(handle);
            if (found != session.Statements.end())
                request.Text = found->second.Statement;
            // Recorded before the handle is checked, so a call with an unknown one is listed too,
            // without a text.
            Record(request);
            if (found == session.Statements.end())
                return reply.Failure(DoneProcToken, 8179, 4,
                                     QString("Could not find prepared statement with handle %1.").arg(handle));
            // The values begin behind the handle, at argument 1.
            return Execute(found->second, arguments, 1, session, reply, std::nullopt);
        }
        Record(request);
        if (name == "sp_unprepare") {
            // An unknown handle is ignored, and the call succeeds all the same.
            session.Statements.erase(handle);
            return EndProcedure(reply, std::nullopt);
        }
        reply.Failure(DoneProcToken, 2812, 62, QString("Could not find stored procedure '%1'.").arg(procedure));
    }

    /// sp_executesql, sp_prepexec or sp_prepare (`procedure` in lower case), with its arguments.
    void ExecuteSql(const QString& procedure, const Arguments& arguments, Session& session, Reply& reply)
    {
        const bool direct = procedure == "sp_executesql";
        const TdsParameter* statement = ArgumentOf(arguments, direct ? 0 : 2, "@stmt");
        const TdsParameter* declarations = ArgumentOf(arguments, 1, "@params");
        // Both types are checked before anything is stored, so a refused call uses up no handle.
        if (!statement || !IsUnicodeType(statement->Type))
            return ProcedureFailure(reply, procedure,
                                    "Procedure expects parameter '@statement' of type 'ntext/nchar/nvarchar'.");
        if (declarations && !declarations->Value.isNull() && !IsUnicodeType(declarations->Type))
            return ProcedureFailure(reply, procedure,
                                    "Procedure expects parameter '@parameters' of type 'ntext/nchar/nvarchar'.");
        const Prepared prepared{.Declarations = declarations ? declarations->Value.toString() : QString(),
                                .Statement = statement->Value.toString()};
        std::optional<int> handle;
        if (!direct) {
            // Counts up and is not given again after sp_unprepare, so an old handle can't reach a
            // newer statement.
            handle = ++session.LastHandle;
            session.Statements[*handle] = prepared;
        }
        // sp_prepare ends here without running the statement; sp_prepexec goes on and returns its
        // handle after the results.
        if (procedure == "sp_prepare")
            return EndProcedure(reply, handle);
        // The values follow the statement and its declarations, and for sp_prepexec the handle as
        // well: from 2 or from 3.
        Execute(prepared, arguments, direct ? 2 : 3, session, reply, handle);
    }

    static void ProcedureFailure(Reply& reply, const QString& procedure, const QString& message)
    {
        reply.Message(ErrorToken, 214, 2, 16, message, procedure);
        reply.Done(DoneProcToken, DoneError);
    }

    // Ends each procedure call that wasn't refused: the status, then the handle for a call that
    // prepared one, and the DONE last, because Finish marks the one at the end as final.
    static void EndProcedure(Reply& reply, std::optional<int> handle, int status = 0)
    {
        reply.Out.U8(ReturnStatusToken);
        reply.Out.U32(quint32(status));
        if (handle) {
            reply.Out.U8(ReturnValueToken);
            reply.Out.U16(0);
            reply.Out.ByteText("@handle");
            reply.Out.U8(0x01);
            reply.Out.U32(0);
            reply.Out.U16(0x0001);
            reply.Out.U8(IntN);
            // The first 4 is the largest size of the type, the second the length of this value.
            reply.Out.U8(4);
            reply.Out.U8(4);
            reply.Out.U32(quint32(*handle));
        }
        reply.Done(DoneProcToken, 0);
    }

    /// Runs a statement of sp_executesql or a prepared one, given the values of its parameters from `first` on.
    void Execute(const Prepared& prepared, const Arguments& arguments, size_t first, Session& session, Reply& reply,
                 std::optional<int> handle)
    {
        Arguments variables;
        const QStringList declared = Declared(prepared.Declarations);
        for (qsizetype i = 0; i < declared.size(); ++i) {
            // Looked up by name, else by position counted from first: with first = 2, the second
            // declared parameter takes arguments[3] if that has no name.
            const TdsParameter* value = ArgumentOf(arguments, first + size_t(i), declared[i]);
            // All three texts go into one call of arg, which doesn't search the inserted text, so
            // a %1 inside the statement stays as it is.
            if (!value)
                return reply.Failure(DoneProcToken, 8178, 1,
                                     QString("The parameterized query '(%1)%2' expects the parameter '%3', which "
                                             "was not supplied.")
                                         .arg(prepared.Declarations, prepared.Statement.left(100), declared[i]));
            variables.push_back(*value);
            // A value that came by position gets its declared name here, by which an EXEC inside
            // the text finds it.
            variables.back().Name = declared[i];
        }
        // The SET options that the text changes last only as long as the text, as in a procedure.
        const Session outer = session;
        // Statements inside a procedure end with a token of their own, so that the client doesn't
        // take one for the end of the call.
        Run(prepared.Statement, variables, session, reply, DoneInProcToken);
        session.NoCount = outer.NoCount;
        session.Implicit = outer.Implicit;
        // The depth isn't put back: a transaction that the text left open stays open, and the
        // client gets this error beside the results. It needs no DONE, since EndProcedure sends
        // one.
        if (session.Transactions != outer.Transactions)
            reply.Message(ErrorToken, 266, 2, 16,
                          QString("Transaction count after EXECUTE indicates a mismatching number of BEGIN and COMMIT "
                                  "statements. Previous count = %1, current count = %2.")
                              .arg(outer.Transactions)
                              .arg(session.Transactions));
        EndProcedure(reply, handle);
    }

    // Guards the answers, the script and the recorded requests and texts, as well as the lists of
    // clients and threads while the acceptor runs. It is mutable because const methods lock it
    // too.
    mutable std::mutex FMutex;
    int FListener = -1;
    int FPort = 0;
    std::thread FAcceptor;
    bool FStopping = false;
    std::vector<int> FClients;
    std::vector<std::thread> FThreads;
    std::map<QString, TdsAnswer> FAnswers;
    Script FScript;
    std::vector<TdsRequest> FRequests;
    QStringList FTexts;
};

TdsEndpoint::TdsEndpoint() : FServer(std::make_unique<Server>()) {}

// Defined here because unique_ptr needs the complete Server to delete it.
TdsEndpoint::~TdsEndpoint() = default;

int TdsEndpoint::Port() const
{
    return FServer->Port();
}

QString TdsEndpoint::ConnectionString(const QString& provider) const
{
    const QString login = "User ID=zorvik;Password=secret";
    // MSDASQL goes through an ODBC driver, so server and port stand in the driver's own string.
    // The other providers take address and port as one value, joined by a comma.
    if (provider.startsWith("MSDASQL", Qt::CaseInsensitive))
        return QString("Provider=%1;Extended Properties=\"DRIVER=FreeTDS;SERVER=127.0.0.1;PORT=%2;TDS_Version=7.4;"
                       "ClientCharset=UTF-8;DATABASE=hr\";%3")
            .arg(provider)
            .arg(Port())
            .arg(login);
    return QString("Provider=%1;Data Source=127.0.0.1,%2;Initial Catalog=hr;%3").arg(provider).arg(Port()).arg(login);
}

void TdsEndpoint::Answer(const QString& text, TdsAnswer answer)
{
    FServer->Answer(text, std::move(answer));
}

void TdsEndpoint::SetScript(Script script)
{
    FServer->SetScript(std::move(script));
}

std::vector<TdsRequest> TdsEndpoint::Requests() const
{
    return FServer->Requests();
}

QStringList TdsEndpoint::Texts() const
{
    return FServer->Texts();
}

void TdsEndpoint::ClearRequests()
{
    FServer->ClearRequests();
}

} // namespace zorvik
