// Translates a book's cell formats into the font, number format, palette and XF tables of an Excel workbook.
#pragma once

#include "spreadsheet/io/biff_stream.h"
#include "spreadsheet/model/workbook.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <utility>

namespace zorvik {

class ExcelStyles {
public:
    explicit ExcelStyles(const Workbook& book);

    // The XF that shows this value as the style does. Throws Error when Excel's table is full.
    int XfFor(StyleId style, const CellValue& value);
    void WriteTo(BiffStream& stream) const;

private:
    BiffFields MakeXf(const CellStyle& style, const QString& numberFormat);
    int FontFor(const CellStyle& style);
    int FormatFor(const QString& numberFormat);
    unsigned ColorFor(int color, unsigned automatic);

    const Workbook& FBook;
    QHash<std::pair<StyleId, int>, int> FKnown; // by style and decimals shown
    QList<BiffFields> FXfs;
    QList<BiffFields> FFonts;
    QStringList FFormats;
    QList<QRgb> FPalette;
};

} // namespace zorvik
