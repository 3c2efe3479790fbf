/*
 * Writes a query's records into a sheet one to a row, and carries the formulas of the start row to
 * each of them. The constructor decides which fields take a column and how many records stay on
 * the first sheet; PlaceOf turns that number into a cell address, and the other steps rely on it.
 * Execute takes the formulas out of the start row, makes room, writes the values, puts the
 * formulas back adjusted to their rows, and merges equal cells last. The steps share the query's
 * cursor and the sheet's current page, so their order matters.
 */
#include "reports/frame/list_fill.h"

#include "data/ado_query.h"
#include "platform/guard.h"
#include "reports/frame/special_query.h"
#include "reports/output/print_area.h"
#include "reports/query/merge_cells.h"
#include "sheet/sheet_base.h"
#include "spreadsheet/formula/rewrite.h"
#include "spreadsheet/view/cell5.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace zorvik {
namespace {

constexpr int LastRowOfFirstSheet = 9999;
constexpr int RowsOfLaterSheets = 10000;
/// The part of the progress that writing the records takes; the formulas take the rest.
constexpr int RecordsPercent = 90;
const QString RunningNumberFormula = "\"序号\"";

bool IsString(TFieldType type)
{
    return type == ftString || type == ftFixedChar || type == ftWideString;
}

bool IsMemo(TFieldType type)
{
    return type == ftMemo || type == ftFmtMemo;
}

/// A column named NULL is a stand-in that keeps a template formula's place, and leaves the cell's kind alone.
bool IsForcedToText(const TFieldDef& field)
{
    const QString name = field.Name.toUpper();
    // The name counts for strings only: a memo is forced to text whatever it is called. A string
    // field of size 0 is not forced.
    return IsMemo(field.DataType) ||
           (IsString(field.DataType) && field.Size != 0 && name != "NULL" && !name.startsWith("NULL_"));
}

/// Whether a formula reaches from one of the parts above, in and below the template row into another, as a total does.
/// Cut into several sheets, it would see only some of the records.
bool IsTiedByFormulas(const Sheet& sheet, int templateRow)
{
    // Comparing with the template row sorts a row into above, in or below. With template row 5, a
    // total in row 6 over B5 reaches from below into the template row and ties the sheet, and so
    // does a formula in row 5 that mentions B2. A formula in row 5 that mentions only B5 and C5
    // does not. Mentions of other sheets are passed over.
    const auto partOf = [templateRow](int row) { return row <=> templateRow; };
    bool tied = false;
    sheet.Cells.ForEach(sheet.Body(), [&](CellPos pos, const Cell& cell) {
        const auto reachesOut = [&](const Mention& mention) {
            const auto& [page, area] = mention.Target;
            return page == OwnSheet && (partOf(area.Row1) != partOf(pos.Row) || partOf(area.Row2) != partOf(pos.Row));
        };
        tied = tied || (cell.HasFormula() && std::ranges::any_of(cell.Calculation->Mentions, reachesOut));
    });
    return tied;
}

template <typename T>
void KeepLatest(std::optional<T>& kept, const std::optional<T>& given)
{
    if (given)
        kept = given;
}

} // namespace

ListFill::ListFill(TSheetBase& sheet, CellPos start, TADOQuery& query, ListFillOptions options)
    : FSheet(sheet), FQuery(query), FOptions(std::move(options)), FStart{start.Col, start.Row, sheet.GetCurrentSheet()},
      FRecordsOnFirstSheet(query.RecordCount())
{
    for (int field = 0; field < query.FieldCount(); ++field) {
        if (!IsFrameDirective(query.Fields()[field].Name))
            FFields.append(field);
    }
    // This must be asked while the start row still has its formulas, since Execute takes them out.
    // A list starting in row 5 keeps 9999 - 5 + 1 = 9995 records on the first sheet. At least one
    // stays there even when the start row lies beyond 9999, because the template row itself holds
    // the first record.
    if (FOptions.UseTemplateRow && FOptions.SpillOver &&
        !IsTiedByFormulas(sheet.CellControl->Doc().Structure().SheetAt(FStart.Sheet), start.Row))
        FRecordsOnFirstSheet = std::min(FRecordsOnFirstSheet, std::max(1, LastRowOfFirstSheet - start.Row + 1));
}

CellPos ListFill::Execute()
{
    // Nothing is touched for an empty query: the start row keeps its formulas, and the row
    // answered is the start row itself, as none was used.
    if (FQuery.IsEmpty())
        return {FStart.Col + 1, FStart.Row};
    const int count = FQuery.RecordCount();
    const int lastCol = FStart.Col + static_cast<int>(FFields.size()) - 1;
    // With a template row the sheet need only reach that row, as MakeRoomForRows inserts the rest.
    // Without one the whole list must fit: 100 records from row 5 on need rows up to 104.
    const int lastRow = FOptions.UseTemplateRow ? FStart.Row : FStart.Row + count - 1;
    FSheet.SetColCount(FStart.Sheet, std::max(FSheet.GetColCount(FStart.Sheet), lastCol + 1));
    FSheet.SetRowCount(FStart.Sheet, std::max(FSheet.GetRowCount(FStart.Sheet), lastRow + 1));
    SaveTemplateFormulas();

    // The caller's setting is read before it is changed and comes back even if the fill throws.
    // Meanwhile the writes do not set off calculation one by one; CopyTemplateFormulas
    // recalculates once at its end.
    const auto calculate = qScopeGuard([this, manual = FSheet.GetManualCalc()] { FSheet.SetManualCalc(manual); });
    FSheet.SetManualCalc(true);
    if (FOptions.UseTemplateRow) {
        // Copied after the formulas were taken out, so the pasted rows come without them, and
        // before the rows are inserted.
        FSheet.CopyRange(FStart.Col, FStart.Row, lastCol, FStart.Row);
        MakeRoomForRows();
    }
    const bool hasLayout = FQuery.HasField(LayoutColumn);
    for (FQuery.First(); !FQuery.Eof(); FQuery.Next()) {
        const CellAddress at = PlaceOf(FQuery.RecNo());
        // PasteSpecial takes no sheet, so the record's sheet has to be current before it.
        FSheet.SetCurrentSheet(at.Sheet);
        // The first record stands in the template row itself and needs no copy of it.
        if (FOptions.UseTemplateRow && FQuery.RecNo() > 1)
            FSheet.PasteSpecial(at.Col, at.Row, PasteWhat::Everything, PasteBlanks::Skip, PasteSize::AsCopied);
        if (hasLayout)
            WriteLayoutRow(at);
        else
            WritePlainRow(at);
        // With 200 records, record 101 reports 100 * 90 / 200 = 45.
        Report((FQuery.RecNo() - 1) * RecordsPercent / count);
    }
    // The formulas follow the values, so where a column has both, the formula is what remains in
    // the cell.
    CopyTemplateFormulas();
    MergeEqualCellsFrame();

    // Merging has made the first sheet current again, so the last one is selected after it.
    const CellAddress last = PlaceOf(count);
    FSheet.SetCurrentSheet(last.Sheet);
    return {lastCol + 1, last.Row + 1};
}

CellAddress ListFill::PlaceOf(int recNo) const
{
    // Counts from 0 the records past the first sheet; a negative number means the record is still
    // on it. With 9995 records on the first sheet, record 9996 gives 0 and goes to row 1 of the
    // next sheet, record 19995 gives 9999 and goes to row 10000, and record 19996 starts the sheet
    // after that.
    const int spilled = recNo - 1 - FRecordsOnFirstSheet;
    if (spilled < 0)
        return {FStart.Col, FStart.Row + recNo - 1, FStart.Sheet};
    return {FStart.Col, 1 + spilled % RowsOfLaterSheets, FStart.Sheet + 1 + spilled / RowsOfLaterSheets};
}

void ListFill::SaveTemplateFormulas()
{
    for (int col = FStart.Col; col < FStart.Col + FQuery.FieldCount(); ++col) {
        if (const QString formula = FSheet.GetCellFormula(col, FStart.Row, FStart.Sheet); !formula.isEmpty()) {
            // Kept in parsed form, because FormulaForRow rewrites the cells it mentions once for
            // each record.
            FFormulas.append({col, FStart.Row, FStart.Sheet, Formula::Parse(formula)});
            FSheet.SetCellFormula(col, FStart.Row, FStart.Sheet, {});
        }
    }
}

// A further sheet starts as a copy of the first, for its widths and page setup. Only the first keeps what stands above
// the template row, and only the last what stands below it.
void ListFill::MakeRoomForRows()
{
    const CellAddress last = PlaceOf(FQuery.RecordCount());
    if (last.Sheet > FStart.Sheet)
        FSheet.InsertSheets(FStart.Sheet + 1, last.Sheet - FStart.Sheet);
    // Runs from the last sheet back to the first, so that each copy is taken while the first sheet
    // is still unchanged.
    for (int sheet = last.Sheet; sheet >= FStart.Sheet; --sheet) {
        const bool isFirst = sheet == FStart.Sheet;
        if (!isFirst)
            FSheet.CopySheet(sheet, FStart.Sheet);
        if (sheet < last.Sheet)
            FSheet.SetRowCount(sheet, FStart.Row + 1);
        // For 12000 records from row 5 on, the first sheet takes 9995 and the last one 2005. The
        // last sheet's list begins in row 1, so the row of its last record is also its number of
        // records. The template row already holds one of them, hence one row less is inserted.
        const int records = isFirst ? FRecordsOnFirstSheet : sheet == last.Sheet ? last.Row : RowsOfLaterSheets;
        FSheet.InsertRows(FStart.Row + 1, records - 1, sheet, true);
        ExtendPrintArea(FSheet.CellControl->Doc(), sheet, {FStart.Row, FStart.Row + records - 1});
        // Comes last, as the steps above still count from the template's old row. It brings the
        // list up to row 1, where PlaceOf expects it.
        if (!isFirst)
            FSheet.DeleteRows(1, FStart.Row - 1, sheet);
    }
}

void ListFill::WritePlainRow(CellAddress at)
{
    const bool hideZeros = FQuery.Tag == HideZerosTag && !FOptions.Quiet;
    for (const int field : std::as_const(FFields)) {
        const TFieldDef& definition = FQuery.Fields()[field];
        WriteValue(field, at);
        // The value is written first and the cell's text looked at afterwards. A "0" in a string
        // or memo field is data and stays.
        if (hideZeros && !IsString(definition.DataType) && !IsMemo(definition.DataType) &&
            FSheet.GetCellText(at.Col, at.Row, at.Sheet) == "0")
            FSheet.SetCellText(at.Col, at.Row, at.Sheet, {}, false, false);
        if (FOptions.FieldNameNotes)
            FSheet.SetCellNote(at.Sheet, at.Col, at.Row, definition.Name);
        ++at.Col;
    }
}

void ListFill::WriteLayoutRow(CellAddress at)
{
    const Directive layout = Directive::Of(FQuery.Current(), LayoutColumn);
    // A format missing from this record keeps the value of an earlier one: RowFontSize 12 in
    // record 1 still holds for record 2 if that names none.
    KeepLatest(FRowFormats.FontSize, layout.Integer("RowFontSize"));
    KeepLatest(FRowFormats.FontStyle, layout.Integer("RowFontStyle"));
    KeepLatest(FRowFormats.Height, layout.Integer("RowHeight"));
    KeepLatest(FRowFormats.TextColor, layout.Color("RowFontColor"));
    KeepLatest(FRowFormats.BackColor, layout.Color("RowBKColor"));

    const int firstRow = at.Sheet == FStart.Sheet ? FStart.Row : 1;
    for (const int field : std::as_const(FFields)) {
        const QString& name = FQuery.Fields()[field].Name;
        ApplyLayout(layout, name, at);
        WriteValue(field, at);
        FSheet.SetCellNote(at.Sheet, at.Col, at.Row, {});
        // The number says how many rows above to join: 2 in row 8 merges rows 6 to 8. The merge
        // stops at the list's first row on this sheet, so 3 in row 6 of a list from row 5 on
        // merges rows 5 and 6.
        if (const int above = layout.Integer("Union_" + name).value_or(0); above > 0)
            FSheet.MergeCells(at.Col, std::max(firstRow, at.Row - above), at.Col, at.Row);
        ++at.Col;
    }
    // A negative height asks for a row fitted to its contents. The loop has left the column one
    // past the last, hence the 1 taken off.
    if (FRowFormats.Height && *FRowFormats.Height < 0)
        FSheet.BestFitRowHeights(FStart.Col, at.Row, at.Col - 1, at.Row, at.Sheet);
    else if (FRowFormats.Height)
        FSheet.SetRowHeight(at.Row, at.Sheet, *FRowFormats.Height, SizeUnit::Pixels);
}

void ListFill::ApplyLayout(const Directive& layout, const QString& fieldName, CellAddress at)
{
    constexpr int Mask =
        CellMask::FontIndex | CellMask::FontStyle | CellMask::FontSize | CellMask::TextColor | CellMask::BackColor;
    // Working on copies lets a cell's own colour win for this field without carrying over to the
    // next field or record.
    std::optional<QColor> textColor = FRowFormats.TextColor, backColor = FRowFormats.BackColor;
    KeepLatest(textColor, layout.Color("CellFontColor_" + fieldName));
    KeepLatest(backColor, layout.Color("CellBKColor_" + fieldName));

    TCellInfo info;
    FSheet.GetCellInfo(at.Sheet, at.Col, at.Row, Mask, info);
    // Unlike the other row formats, the font name is not remembered: a record without one leaves
    // the cell's font as it is.
    if (const QString font = layout.Text("RowFontName"); !font.isEmpty())
        info.FontIndex = FSheet.GetFontIndex(font);
    info.FontStyle = FRowFormats.FontStyle.value_or(info.FontStyle);
    if (FRowFormats.FontSize)
        info.FontSize = static_cast<float>(*FRowFormats.FontSize);
    if (textColor)
        info.TextColor = FSheet.GetColorIndex(*textColor);
    if (backColor)
        info.BackColor = FSheet.GetColorIndex(*backColor);
    FSheet.SetCellInfo(at.Sheet, at.Col, at.Row, info, Mask);
}

void ListFill::WriteValue(int field, CellAddress at)
{
    const Value& value = FQuery.Field(field);
    // A double holds whole numbers exactly only up to 2^53, which a 64-bit integer can exceed, so
    // ftLargeint takes the text branch. A value that cannot be written does not end the fill.
    RunIgnoringErrors([&] {
        // A figure stays a number, for the template's number formats and sums.
        if (value.GetKind() == Value::Kind::Float ||
            (value.GetKind() == Value::Kind::Integer && FQuery.Fields()[field].DataType != ftLargeint))
            FSheet.SetCellNumber(at.Col, at.Row, at.Sheet, value.AsFloat(), false);
        else
            FSheet.SetCellText(at.Col, at.Row, at.Sheet, value.AsString(), false,
                               IsForcedToText(FQuery.Fields()[field]));
    });
}

void ListFill::CopyTemplateFormulas()
{
    const int count = FQuery.RecordCount();
    // Begins with record 1, since the template row has lost its formulas too.
    for (int recNo = 1; recNo <= count; ++recNo) {
        const CellAddress at = PlaceOf(recNo);
        for (const TCellFormula& saved : std::as_const(FFormulas)) {
            // A template cell with this constant is a marker for the record's number. It is taken
            // from the record and not from the row, so the numbering runs on across sheets.
            if (saved.Formula->Text == RunningNumberFormula)
                FSheet.SetCellText(saved.Col, at.Row, at.Sheet, QString::number(recNo), false, true);
            else
                FSheet.SetCellFormula(saved.Col, at.Row, at.Sheet, FormulaForRow(saved.Formula, at.Row));
        }
        Report(RecordsPercent + recNo * (100 - RecordsPercent) / count);
    }
    FSheet.RecalcAll();
}

// The template row stands for the record's own, unless it is marked with "$". Every other cell stays the one meant,
// though the list may have pushed it down.
QString ListFill::FormulaForRow(const FormulaPtr& formula, int row) const
{
    // With 100 records from row 5 on, 99 rows were inserted. For the record in row 7, B5 becomes
    // B7, B$5 stays, B3 stays, and D8 becomes D107.
    const int inserted = FOptions.UseTemplateRow ? FRecordsOnFirstSheet - 1 : 0;
    const auto moved = [&](int mentioned, bool fixed) {
        if (mentioned == FStart.Row)
            return fixed ? mentioned : row;
        return mentioned > FStart.Row ? mentioned + inserted : mentioned;
    };
    const auto newTarget = [&](const Mention& mention) {
        Reference target = mention.Target;
        if (target.Sheet == OwnSheet) {
            target.Area.Row1 = moved(target.Area.Row1, mention.FixedRow1);
            // A single cell has one row mark, so both its ends must follow that one to stay
            // together.
            target.Area.Row2 = moved(target.Area.Row2, mention.IsRange ? mention.FixedRow2 : mention.FixedRow1);
        }
        return target;
    };
    return RewriteFormula(formula, newTarget)->Text;
}

// The pass knows one sheet only, and the records it counts from are those of the first.
void ListFill::MergeEqualCellsFrame()
{
    FSheet.SetCurrentSheet(FStart.Sheet);
    MergeEqualCells(FSheet, FQuery, FStart.Col, FStart.Row, FFields, FRecordsOnFirstSheet);
}

void ListFill::Report(int percent) const
{
    if (FOptions.OnProgress)
        FOptions.OnProgress(percent);
}

} // namespace zorvik
