// Feeds arbitrary bytes to the book reader, as a whole file and, to get past the checksum, as a file's content.
// A book that opens must survive being shown, calculated and edited, and must then save and open again.

#include "platform/error.h"
#include "spreadsheet/io/book_codec.h"
#include "spreadsheet/io/book_file.h"
#include "spreadsheet/model/document.h"

#include <cstdint>
#include <optional>

using namespace zorvik;

namespace {

std::optional<Workbook> Read(const QByteArray& bytes)
{
    try {
        return bytes.startsWith("ZVK") ? DecodeBook(bytes, {}) : BookFromCbor(bytes);
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<Workbook> book = Read(QByteArray(reinterpret_cast<const char*>(data), size));
    if (!book)
        return 0;
    for (int sheet = 0; sheet < book->SheetCount(); ++sheet) {
        book->SheetAt(sheet).Cells.ForEach(book->UsedBlock(sheet), [&](CellPos pos, const Cell&) {
            book->DisplayText({pos.Col, pos.Row, sheet});
        });
    }

    Document document;
    document.Load(*book);
    document.RecalcAll();
    for (const Lines lines : {Lines::Cols, Lines::Rows}) {
        document.DeleteLines(0, lines, 2, 2);
        document.InsertLines(0, lines, 1, 1);
    }
    BookFromCbor(BookToCbor(document.Book()));
    return 0;
}
