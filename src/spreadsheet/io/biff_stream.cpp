/*
 * Packs fields into little-endian records and gathers the cell texts of a workbook in one shared
 * table. BiffFields builds the body of a record, and BiffStream::Add puts the id and the byte
 * count in front of it. BiffStringTable hands out indices while cells are written, so WriteTo has
 * to run after the last IndexOf, when the count of uses and the list of texts are complete.
 */
#include "spreadsheet/io/biff_stream.h"

#include <algorithm>
#include <bit>

namespace zorvik {
namespace {

constexpr unsigned Utf16Flag = 1;

// Fills a record and goes on in CONTINUE records when it is full.
class ContinuedRecord {
public:
    ContinuedRecord(BiffStream& stream, BiffId id) : FStream(stream), FId(id) {}

    BiffFields& Fields() { return FFields; }
    qsizetype Room() const { return BiffStream::MaxRecordSize - FFields.Bytes().size(); }

    void Flush()
    {
        FStream.Add(FId, FFields);
        FId = BiffId::Continue;
        FFields = {};
    }

private:
    BiffStream& FStream;
    BiffId FId;
    BiffFields FFields;
};

// A text's length, flag and first character stay together; each continuation repeats the flag.
void WriteSharedText(ContinuedRecord& record, QStringView text)
{
    // Two bytes of length, one of flag and two UTF-16 units: 7 bytes, so that a surrogate pair at
    // the start still fits whole.
    constexpr int HeadSize = 3 + 2 * sizeof(char16_t);
    if (record.Room() < HeadSize)
        record.Flush();
    record.Fields().U16(text.size());
    for (;;) {
        record.Fields().U8(Utf16Flag);
        // In an empty record, length and flag leave 8224 - 3 = 8221 bytes, which hold 4110
        // characters; the odd byte stays unused.
        qsizetype count = std::min(text.size(), record.Room() / 2);
        // A cut in front of a low surrogate would tear the pair apart, so its high half moves to
        // the next record too.
        if (count < text.size() && text[count].isLowSurrogate())
            --count;
        record.Fields().Chars(text.first(count));
        text = text.sliced(count);
        if (text.isEmpty())
            return;
        record.Flush();
    }
}

} // namespace

BiffFields& BiffFields::U8(unsigned value)
{
    FBytes.append(static_cast<char>(value));
    return *this;
}

BiffFields& BiffFields::U16(unsigned value)
{
    return U8(value).U8(value >> 8);
}

BiffFields& BiffFields::U32(std::uint32_t value)
{
    return U16(value).U16(value >> 16);
}

BiffFields& BiffFields::F64(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return U32(static_cast<std::uint32_t>(bits)).U32(static_cast<std::uint32_t>(bits >> 32));
}

BiffFields& BiffFields::Chars(QStringView text)
{
    for (const QChar character : text)
        U16(character.unicode());
    return *this;
}

BiffFields& BiffFields::ShortText(QStringView text)
{
    // The length byte keeps only the low 8 bits, so the text must not exceed 255 units.
    return U8(text.size()).U8(Utf16Flag).Chars(text);
}

BiffFields& BiffFields::Text(QStringView text)
{
    return U16(text.size()).U8(Utf16Flag).Chars(text);
}

void BiffStream::Add(BiffId id, const BiffFields& fields)
{
    FBytes += BiffFields().U16(static_cast<unsigned>(id)).U16(fields.Bytes().size()).Bytes();
    FBytes += fields.Bytes();
}

std::uint32_t BiffStringTable::IndexOf(const QString& text)
{
    // Repeats count as well: the texts a, b, a make 3 uses but 2 entries, with indices 0, 1, 0.
    ++FUses;
    auto found = FIndexes.constFind(text);
    if (found == FIndexes.constEnd()) {
        found = FIndexes.insert(text, FTexts.size());
        FTexts.append(text);
    }
    return *found;
}

void BiffStringTable::WriteTo(BiffStream& stream) const
{
    ContinuedRecord record(stream, BiffId::SharedStrings);
    record.Fields().U32(FUses).U32(FTexts.size());
    for (const QString& text : FTexts)
        WriteSharedText(record, text);
    record.Flush();
}

} // namespace zorvik
