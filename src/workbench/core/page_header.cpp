#include "workbench/core/page_header.h"

#include "data/ado_connection.h"
#include "sheet/sheet_base.h"
#include "workbench/core/parameter_sheet.h"

#include <optional>
#include <vector>

namespace zorvik {
namespace {

/// The one page whose closing date reads as the whole year.
constexpr int WholeYearPage = 12;

std::optional<QString> MarkerText(const QString& text, int page, const QString& unitName, const QString& year)
{
    if (text.startsWith(u"填报单位：") || text.startsWith(uR"(\\填报单位)"))
        return "填报单位：" + unitName;
    const bool closingDate = text == uR"(\\截止时间)";
    if (closingDate && page != WholeYearPage)
        return year + "年12月31日";
    if (closingDate || text == uR"(\\起止时间)")
        return year + "年1月1日至12月31日";
    return std::nullopt;
}

std::vector<CellPos> FieldCells(TSheetBase& sheet, int page)
{
    const int lastRow = ReadPageGeometry(sheet, page).BeginRow;
    std::vector<CellPos> cells;
    for (int col = 1; col < sheet.GetColCount(page); ++col) {
        for (int row = 1; row <= lastRow; ++row) {
            if (sheet.GetCellNote(page, col, row).trimmed().startsWith(u"--FIELD=", Qt::CaseInsensitive))
                cells.push_back({col, row});
        }
    }
    return cells;
}

QString LookupFieldNote(TADOConnection& connection, TableSet tables, int page, CellPos cell, const UnitYear& owner)
{
    if (!connection.TableExists(tables.Notes()))
        return {};
    return connection
        .Scalar("select valueStr from " + tables.Notes() +
                    " where Sheet=? and Col=? and Row=? and statUnit=? and stattime=?",
                {page, cell.Col, cell.Row, owner.UnitId, owner.Year})
        .AsTrimmed();
}

} // namespace

void FillHeaderMarkers(TSheetBase& sheet, int page, const QString& unitName, const QString& year)
{
    const PageGeometry geometry = ReadPageGeometry(sheet, page);
    for (int row = 1; row <= geometry.BeginRow; ++row) {
        for (int col = 1; col <= geometry.BeginCol + geometry.ColCount; ++col) {
            if (const std::optional<QString> text = MarkerText(sheet.GetCellText(col, row, page), page, unitName, year))
                sheet.SetCellText(col, row, page, *text, false, true);
        }
    }
}

void LoadFieldNotes(TADOConnection& connection, TableSet tables, TSheetBase& sheet, int page, const UnitYear& owner)
{
    for (const CellPos cell : FieldCells(sheet, page))
        sheet.SetCellText(cell.Col, cell.Row, page, LookupFieldNote(connection, tables, page, cell, owner), false,
                          true);
}

void SaveFieldNotes(TADOConnection& connection, TableSet tables, TSheetBase& sheet, int page, const UnitYear& owner)
{
    connection.Execute("delete from " + tables.Notes() + " where Sheet=? and stattime=? and statUnit=?",
                       {page, owner.Year, owner.UnitId});
    for (const CellPos cell : FieldCells(sheet, page)) {
        connection.Execute(
            "insert into " + tables.Notes() + " (Col,Row,Sheet,stattime,statUnit,valueStr) values (?,?,?,?,?,?)",
            {cell.Col, cell.Row, page, owner.Year, owner.UnitId, sheet.GetCellText(cell.Col, cell.Row, page)});
    }
}

} // namespace zorvik
