#include "workbench/core/page_figures.h"

#include "data/ado_connection.h"
#include "sheet/sheet_base.h"
#include "spreadsheet/model/value.h"
#include "workbench/core/parameter_sheet.h"

#include <algorithm>
#include <iterator>

namespace zorvik {
namespace {

/// How deep a chain of formulas may be for all its cells to end up showing their stored figures.
constexpr int MostShowingPasses = 16;

bool IsShown(TSheetBase& sheet, const StoredFigure& figure)
{
    const auto [col, row, page] = figure.Cell;
    return sheet.GetCellNumber(col, row, page) == figure.Number &&
           sheet.GetCellValueType(page, col, row) == ValueKind::Number;
}

} // namespace

std::vector<StoredFigure> ReadPageFigures(TADOConnection& connection, TableSet tables, TSheetBase& sheet, int page,
                                          const UnitYear& owner)
{
    const PageGeometry geometry = ReadPageGeometry(sheet, page);
    const Recordset stored = connection.Query("select * from " + tables.Page(page) + " where statunit=? and stattime=?",
                                              {owner.UnitId, owner.Year});
    std::vector<const Values*> rows(geometry.RowCount + 1); // by row number
    const int rowField = stored.IndexOf("rowno");
    for (const Record record : stored) {
        const int number = record[rowField].AsInteger();
        if (number >= 1 && number <= geometry.RowCount && !rows[number])
            rows[number] = &record.AllValues();
    }

    std::vector<StoredFigure> figures;
    for (int column = 1; column <= geometry.ColCount; ++column) {
        const int field = stored.IndexOf(DataColumnName(column));
        for (int number = 1; field >= 0 && number <= geometry.RowCount; ++number) {
            figures.push_back({{geometry.BeginCol + column, geometry.BeginRow + number, page},
                               rows[number] ? (*rows[number])[field].AsFloat() : 0});
        }
    }
    return figures;
}

void ShowFigures(TSheetBase& sheet, const std::vector<StoredFigure>& figures)
{
    for (const auto& [cell, number] : figures) {
        if (sheet.GetZeroDisplay(cell.Col, cell.Row, cell.Sheet) != ZeroDisplay::Hidden)
            sheet.SetZeroDisplay(cell.Col, cell.Row, cell.Sheet, ZeroDisplay::Hidden);
    }
    // A write wakes the formulas that refer to its cell, and they replace figures written earlier. The screen must
    // show what is stored, so those are written again.
    for (int pass = 0; pass < MostShowingPasses; ++pass) {
        std::vector<StoredFigure> missing;
        std::ranges::copy_if(figures, std::back_inserter(missing),
                             [&](const StoredFigure& figure) { return !IsShown(sheet, figure); });
        if (missing.empty())
            return;
        for (const auto& [cell, number] : missing)
            sheet.SetCellNumber(cell.Col, cell.Row, cell.Sheet, number, false);
    }
}

std::vector<CellAddress> FindTextEntries(TSheetBase& sheet, int page)
{
    std::vector<CellAddress> cells;
    ReadPageGeometry(sheet, page).ForEachDataCell([&](int col, int row) {
        // A formula's text, or a read-only dash, is the book's own and no entry.
        if (sheet.GetCellValueType(page, col, row) != ValueKind::Text || sheet.HasFormula(col, row, page) ||
            sheet.GetCellType(page, col, row) == CellType::ReadOnly)
            return;
        if (const QString text = sheet.GetCellText(col, row, page).trimmed();
            !text.isEmpty() && !ParseTypedNumber(text))
            cells.push_back({col, row, page});
    });
    return cells;
}

void SavePageFigures(TADOConnection& connection, TableSet tables, TSheetBase& sheet, int page, const UnitYear& owner)
{
    const PageGeometry geometry = ReadPageGeometry(sheet, page);
    const QString table = tables.Page(page);
    const std::vector<int> columns = StoredDataColumns(connection, table, geometry.ColCount);
    const QString assignments = columns.empty() ? "rowno=rowno" : JoinDataColumns(columns, ",%1=?").mid(1);
    const QString update = "update " + table + " set " + assignments + " where statunit=? and stattime=? and rowno=?";
    const QString insert = "insert into " + table + " (" + JoinDataColumns(columns, "%1,") +
                           "statunit,stattime,rowno) values (" + QString("?,").repeated(std::ssize(columns)) + "?,?,?)";
    Values values;
    for (int number = 1; number <= geometry.RowCount; ++number) {
        values.clear();
        for (const int column : columns)
            values.emplace_back(sheet.GetCellNumber(geometry.BeginCol + column, geometry.BeginRow + number, page));
        values.emplace_back(owner.UnitId);
        values.emplace_back(owner.Year);
        values.emplace_back(number);
        if (connection.Execute(update, values) == 0)
            connection.Execute(insert, values);
    }
}

void ClearPageFigures(TSheetBase& sheet, int page)
{
    const auto [beginCol, beginRow, cols, rows] = ReadPageGeometry(sheet, page);
    if (cols > 0 && rows > 0)
        sheet.ClearRange(beginCol + 1, beginRow + 1, beginCol + cols, beginRow + rows, page, ClearWhat::Contents);
}

} // namespace zorvik
