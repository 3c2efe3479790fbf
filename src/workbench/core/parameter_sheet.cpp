#include "workbench/core/parameter_sheet.h"

#include "platform/error.h"
#include "platform/format.h"
#include "platform/text_file.h"
#include "sheet/sheet_base.h"
#include "spreadsheet/model/address.h"

#include <algorithm>
#include <cmath>

namespace zorvik {
namespace {

constexpr int CrossPageRow = 1;

QStringList ReadLines(TSheetBase& sheet, int col, int row)
{
    QStringList lines = SplitLines(sheet.GetCellText(col, row, ParameterSheet));
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

bool Fits(int begin, int count, int limit)
{
    return begin >= 0 && count >= 0 && count < limit - begin;
}

} // namespace

int LastPage(TSheetBase& sheet)
{
    return sheet.GetSheetCount() - 1;
}

PageGeometry ReadPageGeometry(TSheetBase& sheet, int page)
{
    if (page == ParameterSheet)
        return {};
    const auto read = [&](int col) {
        return RoundHalfEven(sheet.GetCellNumber(col, ParameterRow(page), ParameterSheet));
    };
    const PageGeometry geometry{read(ParameterColumn::BeginCol), read(ParameterColumn::BeginRow),
                                read(ParameterColumn::ColCount), read(ParameterColumn::RowCount)};
    // Figures beyond the edge of the sheet could not be shown, and a save would then store them as zeros.
    if (!Fits(geometry.BeginCol, geometry.ColCount, sheet.GetColCount(page)) ||
        !Fits(geometry.BeginRow, geometry.RowCount, sheet.GetRowCount(page))) {
        throw Error("参数表中“" + sheet.GetSheetLabel(page) + "”的数据区超出了表页的范围。");
    }
    return geometry;
}

QStringList ReadPageFormulas(TSheetBase& sheet, int page)
{
    return ReadLines(sheet, ParameterColumn::Formulas, ParameterRow(page));
}

QStringList ReadPageRelations(TSheetBase& sheet, int page)
{
    return ReadLines(sheet, ParameterColumn::Relations, ParameterRow(page));
}

QStringList ReadCrossPageRelations(TSheetBase& sheet)
{
    return ReadLines(sheet, ParameterColumn::Relations, CrossPageRow);
}

int FloorOfText(const QString& text)
{
    return RoundHalfEven(std::floor(ParseNumber(text).value_or(0)));
}

void SetDataAreaZeroDisplay(TSheetBase& sheet, ZeroDisplay value)
{
    const int page = sheet.GetCurrentSheet();
    if (page == ParameterSheet)
        return;
    const auto begin = [&](int col) {
        return std::clamp(FloorOfText(sheet.GetCellText(col, ParameterRow(page), ParameterSheet)), 0, MaxRowCount);
    };
    const int firstCol = begin(ParameterColumn::BeginCol) + 1;
    for (int row = begin(ParameterColumn::BeginRow) + 1; row < sheet.GetRowCount(page); ++row)
        for (int col = firstCol; col < sheet.GetColCount(page); ++col)
            sheet.SetZeroDisplay(col, row, page, value);
    sheet.Redraw();
}

} // namespace zorvik
