// A whole book as a plain value. Copying is cheap, since copies share what neither has changed: a copy is a snapshot.
#pragma once

#include "spreadsheet/model/address.h"
#include "spreadsheet/model/sheet.h"
#include "spreadsheet/model/style.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zorvik {

struct NamedBlock {
    QString Name;
    int Sheet = 0;
    Block Area;

    bool operator==(const NamedBlock&) const = default;
};

struct CustomProperty {
    QString Name;
    QString Text;

    bool operator==(const CustomProperty&) const = default;
};

// Every reader accepts any address: outside the book there are blank cells of the default style.
struct Workbook {
    Workbook(); // one empty sheet

    QList<Sheet> Sheets; // never empty
    StyleTable Styles;
    ColorTable Colors;
    FontTable Fonts;
    QList<QByteArray> Pictures; // the bytes of image files
    QList<NamedBlock> Names;
    QList<CustomProperty> Properties;
    QString Password; // the file is encrypted under it unless it is empty
    int ActiveSheet = 0;
    bool ShowPageBreaks = false;

    int SheetCount() const { return static_cast<int>(Sheets.size()); }
    bool HasSheet(int sheet) const { return sheet >= 0 && sheet < SheetCount(); }
    bool Has(CellAddress at) const { return HasSheet(at.Sheet) && Sheets[at.Sheet].Has(at.Pos()); }
    const Sheet& SheetAt(int sheet) const;        // outside the book, a sheet of no columns and rows
    int IndexOfLabel(const QString& label) const; // -1 when no sheet has it

    const Cell& CellAt(CellAddress at) const { return SheetAt(at.Sheet).Cells.At(at.Pos()); }
    const CellStyle& StyleAt(CellAddress at) const { return Styles.At(SheetAt(at.Sheet).Cells.StyleAt(at.Pos())); }
    QString DisplayText(CellAddress at) const; // the value under the cell's number format

    // From A1 to the last cell that shows anything: content, a border, a background or a merged block. Empty when
    // there is none. Charts are not counted.
    Block UsedBlock(int sheet) const;

    std::optional<NamedBlock> FindName(const QString& name) const; // names ignore letter case
    int IndexOfProperty(const QString& name) const;                // -1 when missing
};

} // namespace zorvik
