// Installs each line of the input as a formula, then calculates, copies and moves them. A formula that could be read
// must still be readable after its references have been rewritten.

#include "spreadsheet/model/clip.h"
#include "spreadsheet/model/document.h"
#include "spreadsheet/model/number_format.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace zorvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int MaxFormulas = 6;
    Document document;
    document.RegisterFunction({"F"}, [&](const FunctionCall& call) {
        return call.Arguments.isEmpty() ? document.CellAt({1, call.At.Row - 1, 0}).Content : call.Argument(0);
    });
    document.SetValue({2, 1, 0}, 12.5);
    document.SetValue({2, 2, 0}, QString("text"));

    int row = 0;
    for (const QString& line :
         QString::fromUtf8(reinterpret_cast<const char*>(data), size).split(u'\n').mid(0, MaxFormulas)) {
        document.SetFormula({1, ++row, 0}, line);
        if (const FormulaPtr formula = Formula::Parse(line);
            formula->Problem.isEmpty() && !ShiftFormula(formula, -1, 3)->Problem.isEmpty())
            std::abort();

        const CellStyle style{.Kind = static_cast<NumberKind>(size % 8), .Decimals = static_cast<int>(size % 32)};
        FormatValue(document.CellAt({1, row, 0}).Content, style);
        EntryText({ParseEntry(line, style)}, style);
    }
    document.UserEdit([&] {
        PasteClip(document, CopyBlock(document, 0, {1, 1, 1, row}), 0, Block::Of({3, 2}));
        document.DeleteLines(0, Lines::Rows, 2, 1);
    });
    document.Undo();
    document.RecalcAll();
    return 0;
}
