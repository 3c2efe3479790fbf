// The colours that tell data cells, read-only cells and cells of a failed check apart.
#pragma once

#include <QColor>

namespace zorvik {

class TSheetBase;

struct CellColours {
    struct Pair {
        QColor Text;
        QColor Back;
    };
    Pair Data;
    Pair ReadOnly;
    Pair Error;
};

// Reads section [格子颜色] of the program settings.
CellColours LoadCellColours();

// Colours cells of the book that is open in a sheet when the painter is made.
class CellStatePainter {
public:
    CellStatePainter(TSheetBase& sheet, const CellColours& colours);

    // Page -1 is the current sheet.
    void PaintCellState(int col, int row, bool error, int page = -1) const;

    // Gives every data cell of a page its normal colours.
    void PaintDataArea(int page) const;

private:
    struct PaletteIndexes {
        int Text;
        int Back;
    };
    PaletteIndexes Resolve(const CellColours::Pair& pair) const;

    TSheetBase& FSheet;
    PaletteIndexes FData;
    PaletteIndexes FReadOnly;
    PaletteIndexes FError;
};

} // namespace zorvik
