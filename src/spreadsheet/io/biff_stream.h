// The record layer of the binary Excel format (BIFF8): little-endian fields, records and the shared string table.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace zorvik {

enum class BiffId : std::uint16_t {
    Eof = 0x000A,
    DateMode = 0x0022,
    LeftMargin = 0x0026,
    RightMargin = 0x0027,
    TopMargin = 0x0028,
    BottomMargin = 0x0029,
    Font = 0x0031,
    Continue = 0x003C,
    BookWindow = 0x003D,
    CodePage = 0x0042,
    ColInfo = 0x007D,
    SheetOptions = 0x0081,
    CenterHorizontally = 0x0083,
    CenterVertically = 0x0084,
    BoundSheet = 0x0085,
    Palette = 0x0092,
    PageSetup = 0x00A1,
    Xf = 0x00E0,
    MergedCells = 0x00E5,
    SharedStrings = 0x00FC,
    StringCell = 0x00FD,
    Dimensions = 0x0200,
    BlankCell = 0x0201,
    NumberCell = 0x0203,
    ErrorCell = 0x0205,
    Row = 0x0208,
    DefaultRowHeight = 0x0225,
    SheetWindow = 0x023E,
    Style = 0x0293,
    Format = 0x041E,
    Bof = 0x0809,
};

// The fields of one record, appended in order.
class BiffFields {
public:
    BiffFields& U8(unsigned value);
    BiffFields& U16(unsigned value);
    BiffFields& U32(std::uint32_t value);
    BiffFields& F64(double value);
    // The characters alone, as UTF-16.
    BiffFields& Chars(QStringView text);
    // A text behind a one-byte or a two-byte length.
    BiffFields& ShortText(QStringView text);
    BiffFields& Text(QStringView text);

    const QByteArray& Bytes() const { return FBytes; }
    bool operator==(const BiffFields&) const = default;

private:
    QByteArray FBytes;
};

class BiffStream {
public:
    static constexpr int MaxRecordSize = 8224;

    void Add(BiffId id, const BiffFields& fields = {});
    void Append(const BiffStream& other) { FBytes += other.FBytes; }
    const QByteArray& Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

// Every cell text of a workbook, stored once and referred to by index.
class BiffStringTable {
public:
    static constexpr int MaxTextLength = 32767;

    std::uint32_t IndexOf(const QString& text);
    void WriteTo(BiffStream& stream) const;

private:
    QStringList FTexts;
    QHash<QString, std::uint32_t> FIndexes;
    std::uint32_t FUses = 0;
};

} // namespace zorvik
