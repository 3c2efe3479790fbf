// The content of one cell: its value, its formula and the rarer things attached to it. Its format is kept apart.
#pragma once

#include "spreadsheet/model/value.h"

#include <QString>

#include <memory>
#include <optional>

namespace zorvik {

class Formula;

// Natural: the picture's own size. Fit: as large as the cell allows, in proportion. Stretch: fills the cell.
enum class PictureFit { Natural = 0, Fit = 1, Stretch = 4 };

struct CellPicture {
    int Id = -1; // index into Workbook::Pictures
    PictureFit Fit = PictureFit::Fit;
    int OffsetX = 0; // pixels from the cell's corner
    int OffsetY = 0;

    bool operator==(const CellPicture&) const = default;
};

enum class BarcodeKind { Code128 = 0, Code39, Ean13, QrCode };

struct CellBarcode {
    BarcodeKind Kind = BarcodeKind::Code128;
    QString Text;
    bool ShowText = true;

    bool operator==(const CellBarcode&) const = default;
};

struct CellExtras {
    QString Note;
    QString Hyperlink;               // the target; the cell's value is what is shown
    std::optional<QString> CheckBox; // its caption; ticked while the cell holds the number 1
    std::optional<CellPicture> Picture;
    std::optional<CellBarcode> Barcode;

    bool operator==(const CellExtras&) const = default;
};

struct Cell {
    CellValue Content;                          // for a formula, its last result or what was written over it
    std::shared_ptr<const Formula> Calculation; // null without a formula
    std::shared_ptr<const CellExtras> Attached; // null when there are none

    bool HasFormula() const { return Calculation != nullptr; }
    QString FormulaText() const;
    const CellExtras& Extras() const;
    void SetExtras(const CellExtras& extras);
    bool IsBlank() const { return Content.IsEmpty() && !Calculation && !Attached; }

    bool operator==(const Cell& other) const;
};

} // namespace zorvik
