/*
 * Extends the plain walk so that a result set of any length finds room below its template row.
 * Prepare adds the sheets and rows before the first value is written, and NextRecord then moves
 * through them by the same arithmetic on RecordCount and RowsPerPage, so the two must agree.
 * BeforeRecord reads the record's directive into FLayout, from which WriteFieldHook sets row
 * formats, cell colours and the settings that the base class's writers use. AfterFill comes last,
 * filling the template's formulas down and merging equal cells where that applies.
 */
#include "reports/query/query_out_much_data.h"

#include "platform/comma_text.h"
#include "reports/query/merge_cells.h"
#include "sheet/sheet_base.h"
#include "spreadsheet/view/cell5.h"

#include <algorithm>
#include <array>

namespace zorvik {
namespace {

constexpr int NoSpecialWidth = -1;

int FontBitsOf(int styleNumber)
{
    using namespace FontBits;
    // A number from 0 to 7 is a position in this table, so 4 gives bold italic. Any other number
    // is taken as the font bits themselves.
    constexpr std::array Styles{
        0, Bold, Italic, Underline, Bold | Italic, Bold | Underline, Italic | Underline, Bold | Italic | Underline};
    return styleNumber >= 0 && styleNumber < std::ssize(Styles) ? Styles[static_cast<size_t>(styleNumber)]
                                                                : styleNumber;
}

/// Puts the row formats that the directive gives into `info`, and answers their mask.
int ReadRowFormats(const Directive& layout, TSheetBase& sheet, TCellInfo& info)
{
    // Gains a flag only for a key that is present, so the formats that the directive leaves out
    // stay as they are in the row.
    int mask = 0;
    if (const QString name = layout.Text("RowFontName"); !name.isEmpty()) {
        info.FontIndex = sheet.GetFontIndex(name);
        mask |= CellMask::FontIndex;
    }
    if (const auto size = layout.Integer("RowFontSize")) {
        info.FontSize = static_cast<float>(*size);
        mask |= CellMask::FontSize;
    }
    if (const auto style = layout.Integer("RowFontStyle")) {
        info.FontStyle = FontBitsOf(*style);
        mask |= CellMask::FontStyle;
    }
    if (const auto color = layout.Color("RowFontColor")) {
        info.TextColor = sheet.GetColorIndex(*color);
        mask |= CellMask::TextColor;
    }
    if (const auto color = layout.Color("RowBKColor")) {
        info.BackColor = sheet.GetColorIndex(*color);
        mask |= CellMask::BackColor;
    }
    return mask;
}

} // namespace

void TQueryOutMuchData::Prepare(CellAddress& at)
{
    // The base goes first: it throws when the format area is missing, and nothing has been cleared
    // or inserted by then.
    TQueryOutBusiness::Prepare(at);
    // Done before the sheet is copied for further pages, so that the copies don't start with the
    // old notes.
    OutSheet.ClearNotes(SheetIndex, StartCol, StartRow, StartCol + Query.FieldCount() - 1, StartRow);
    InsertPagesAndRows();
    CopyMergedTemplateRow();
}

// Copied before anything is written, so that the colours of the first record don't spread to the others.
void TQueryOutMuchData::CopyMergedTemplateRow()
{
    const int lastCol = FormatSheet.GetColCount(CurrentSheetIndex) - 1;
    FTemplateRowMerged = false;
    for (int col = 1; col <= lastCol && !FTemplateRowMerged; ++col)
        FTemplateRowMerged = FormatSheet.IsMergedCell(col, StartRow);
    if (FTemplateRowMerged)
        FormatSheet.CopyRange(StartCol, StartRow, lastCol, StartRow);
}

void TQueryOutMuchData::InsertPagesAndRows()
{
    // With 10 rows to a page, 25 records need 24 / 10 = 2 more sheets, and 20 records need 19 / 10
    // = 1, not 2. The count is at least 1 here, as Execute returns early on an empty query.
    const int lastSheet = SheetIndex + (Query.RecordCount() - 1) / Query.RowsPerPage();
    if (lastSheet > SheetIndex)
        OutSheet.InsertSheets(SheetIndex + 1, lastSheet - SheetIndex);
    // All copies are made before rows are inserted, so each page starts from the same layout and
    // then gets its own number of rows.
    for (int sheet = SheetIndex + 1; sheet <= lastSheet; ++sheet)
        OutSheet.CopySheet(sheet, SheetIndex);
    // One row fewer than the records, since the template row takes the first of them.
    for (int sheet = SheetIndex; sheet <= lastSheet; ++sheet)
        OutSheet.InsertRows(StartRow + 1, RecordsOnSheet(sheet) - 1, sheet, true);
    OutSheet.SetCurrentSheet(SheetIndex);
}

int TQueryOutMuchData::RecordsOnSheet(int sheet) const
{
    // For 25 records at 10 to a page, the third sheet gets min(10, 25 - 20) = 5.
    return std::min(Query.RowsPerPage(), Query.RecordCount() - (sheet - SheetIndex) * Query.RowsPerPage());
}

void TQueryOutMuchData::BeforeRecord(CellAddress&)
{
    // Read before the walk over the fields, so cell colours also reach fields that stand before
    // the layout column.
    FLayout = Directive::Of(Query.Current(), LayoutColumn);
}

void TQueryOutMuchData::WriteFieldHook(const QString& fieldName, CellAddress at)
{
    TQueryOutBusiness::WriteFieldHook(fieldName, at);
    if (IsReserved(fieldName)) {
        if (fieldName.compare(LayoutColumn, Qt::CaseInsensitive) == 0)
            ApplyRowLayout(at);
        return;
    }
    if (FieldNameNotes)
        OutSheet.SetCellNote(at.Sheet, at.Col, at.Row, fieldName);
    if (HasLayoutColumn)
        ApplyCellColors(fieldName, at);
}

// Runs when the walk reaches the layout column. SpecialColWide and UnRepeatFields therefore act on
// the fields after it, and stay in force for later records until a directive changes them.
void TQueryOutMuchData::ApplyRowLayout(CellAddress at)
{
    TCellInfo info;
    const int mask = ReadRowFormats(FLayout, OutSheet, info);
    // The range includes its last column, and the layout column takes none: six fields from column
    // 2 fill columns 2 to 6, which is 2 + 6 - 2.
    OutSheet.SetRangeCellInfo(at.Sheet, StartCol, at.Row, StartCol + Query.FieldCount() - 2, at.Row, info, mask);
    if (const auto height = FLayout.Integer("RowHeight")) {
        OutSheet.SetRowHeight(at.Row, at.Sheet, *height, SizeUnit::Pixels);
        RowHeightSet = true;
    }
    // A directive without this key keeps the earlier width; NoSpecialWidth ends the special
    // treatment.
    if (const auto width = FLayout.Integer("SpecialColWide"))
        SpecialColWide = *width == NoSpecialWidth ? std::nullopt : width;
    if (const QString fields = FLayout.Text("UnRepeatField"); !fields.isEmpty())
        UnRepeatFields = FromCommaText(fields.toUpper());
}

void TQueryOutMuchData::ApplyCellColors(const QString& fieldName, CellAddress at)
{
    if (const auto color = FLayout.Color("CellFontColor_" + fieldName))
        OutSheet.SetCellTextColor(at.Col, at.Row, at.Sheet, OutSheet.GetColorIndex(*color));
    if (const auto color = FLayout.Color("CellBKColor_" + fieldName))
        OutSheet.SetCellBackColor(at.Col, at.Row, at.Sheet, OutSheet.GetColorIndex(*color));
}

void TQueryOutMuchData::NextRecord(CellAddress& at)
{
    TQueryOutBusiness::NextRecord(at);
    // A last page that is exactly full must not lead on to the sheet after it, which is another report's.
    if (Query.RecNo() == Query.RecordCount())
        return;
    // RecNo is still that of the record just written, as Execute calls Next() later. With 10 rows
    // to a page, record 10 sends record 11 to the start row of the next sheet.
    if (Query.RecNo() % Query.RowsPerPage() == 0) {
        at = {StartCol, StartRow, at.Sheet + 1};
        OutSheet.SetCurrentSheet(at.Sheet);
    }
    // Pasted before the next record is written, so that its values land on top of the template's.
    // The return above keeps a paste from falling below the last record.
    if (FTemplateRowMerged)
        OutSheet.PasteSpecial(at.Col, at.Row, PasteWhat::Everything, PasteBlanks::Skip, PasteSize::AsCopied);
}

void TQueryOutMuchData::AfterFill(CellAddress& at)
{
    // `at.Sheet` is the sheet that the walk has reached, so a cancelled fill doesn't put formulas
    // on the pages beyond it.
    FillTemplateFormulas(at.Sheet);
    OutSheet.MoveTo(1, 1);
    MergeEqualCellsQueryOut();
}

void TQueryOutMuchData::MergeEqualCellsQueryOut()
{
    // The last test leaves out a cancelled fill: one stopped after record 40 of 100 isn't merged.
    const bool wholeOnOnePage = Query.RowsPerPage() == TQueryOutObj::DefaultRowsPerPage &&
                                Query.RecordCount() <= Query.RowsPerPage() && Query.RecNo() == Query.RecordCount();
    if (wholeOnOnePage && Query.Connection && Query.Connection->ProviderName().toUpper() == "SQLOLEDB.1")
        MergeEqualCells(OutSheet, Query, StartCol, StartRow, ShownFields(), Query.RecordCount());
}

void TQueryOutMuchData::FillTemplateFormulas(int lastSheet)
{
    TCellInfo general;
    general.NumberKind = NumberKind::General;
    for (int col = StartCol; col < StartCol + Query.FieldCount(); ++col) {
        // Read once from the first page and used for all of them. When it is empty the inner loop
        // doesn't run, and the column keeps its values.
        const QString formula = FormatSheet.GetCellFormula(col, StartRow, SheetIndex);
        for (int sheet = SheetIndex; sheet <= lastSheet && !formula.isEmpty(); ++sheet) {
            const int lastRow = StartRow + RecordsOnSheet(sheet) - 1;
            OutSheet.SetCellFormula(col, StartRow, sheet, formula);
            OutSheet.SetRangeCellInfo(sheet, col, StartRow, col, lastRow, general, CellMask::NumberKind);
            // Not the sheet's FillFormulaSeries: that acts for the user, and so would pass over read-only cells.
            FillFormulas(CellControl()->Doc(), sheet, {col, StartRow, col, lastRow});
        }
    }
}

// Positions in the list match column offsets: if field 2 of four is reserved, the result is 0, 1,
// 3, shown at StartCol, StartCol + 1 and StartCol + 2.
QList<int> TQueryOutMuchData::ShownFields() const
{
    QList<int> fields;
    for (int field = 0; field < Query.FieldCount(); ++field) {
        if (!IsReserved(Query.Fields()[field].Name))
            fields.append(field);
    }
    return fields;
}

} // namespace zorvik
