// Between values and what people see and type: number formats, and the reading of typed entries.
#pragma once

#include "spreadsheet/model/cell.h"
#include "spreadsheet/model/style.h"
#include "spreadsheet/model/value.h"

#include <QString>

namespace zorvik {

// Dates are days since 30 December 1899, times fractions of a day. A hidden zero gives the empty text.
// Fixed decimals apply to every kind but Date, Time and Text.
QString FormatValue(const CellValue& value, const CellStyle& style);

QString CurrencyText(CurrencySymbol symbol);

// What the cell editor starts with: "=" and the formula, or the value in a form that reads back as itself.
QString EntryText(const Cell& cell, const CellStyle& style);

// The value that a typed text stands for. It stays a text in a cell of the text kind, after a leading apostrophe, and
// when it has more digits than a number can keep (an identity card number).
CellValue ParseEntry(const QString& text, const CellStyle& style);

} // namespace zorvik
