/*
 * Copies a template area onto the starting sheet for each record of a query and replaces the field
 * marks in the copy with the record's values. Execute first notes which template cells hold marks,
 * then places the records one by one. FAt is the top left cell of the current area: it moves right
 * within a band and down to a new band when the band is full or the key changes. Rows are inserted
 * ahead of need up to FReservedEnd, and what is left over is deleted when Execute ends.
 */
#include "reports/frame/area_fill.h"

#include "platform/busy.h"
#include "platform/error.h"
#include "platform/format.h"
#include "reports/frame/list_fill.h"
#include "sheet/sheet_base.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace zorvik {
namespace {

/// Inserting moves everything below, so rows are reserved in bulk and the surplus is deleted once.
constexpr int ReservedRows = 10000;

// The closing "#" keeps the mark of QTY from matching inside that of QTY2.
QString MarkOf(const TFieldDef& field)
{
    return '#' + field.Name.toUpper() + '#';
}

/// In one pass, so that a value is neither put in upper case nor searched for the marks of other fields.
QString WithValues(const QString& pattern, const TADOQuery& query, const QList<int>& fields)
{
    const QString text = pattern.toUpper();
    QString result;
    // A value is appended and not scanned again: if A holds "#B#" and B holds "x", then "#A# #B#"
    // gives "#B# x". Text outside the marks comes from the upper-case copy.
    for (qsizetype at = 0; at < text.size();) {
        const auto field = std::ranges::find_if(
            fields, [&](int index) { return QStringView(text).sliced(at).startsWith(MarkOf(query.Fields()[index])); });
        if (field == fields.end()) {
            result += text[at++];
        } else {
            result += query.Field(*field).AsString();
            at += MarkOf(query.Fields()[*field]).size();
        }
    }
    return result;
}

// Pages count from 0, so with three sheets page 3 is refused.
void RequirePage(const TSheetBase& sheet, int page)
{
    if (page < 0 || page >= sheet.GetSheetCount())
        throw Error(Format("查询结果指定的模板表页 %d 不存在。", page));
}

} // namespace

AreaFill::AreaFill(TSheetBase& sheet, CellPos start, TADOQuery& query)
    : FSheet(sheet), FQuery(query), FSpecials(query, sheet), FStart{start.Col, start.Row, sheet.GetCurrentSheet()},
      FAt(start), FPreviousKey(FSpecials.ForceKeyValue()), FReservedEnd(start.Row + 1)
{
    for (const TemplateArea& area : {FSpecials.StatisticsArea, FSpecials.ForceArea, FSpecials.ForceBeforeArea})
        RequirePage(sheet, area.Page);
    // Width and height are the steps between areas; at zero, the areas would be placed on top of
    // each other.
    if (FSpecials.StatisticsArea.Cells.IsEmpty())
        throw Error("查询结果指定的统计区域的行数和列数必须大于0。");
}

int AreaFill::Execute()
{
    CollectAreaPlaceholders();
    // The starting row must exist before rows can be inserted below it.
    FSheet.SetRowCount(FStart.Sheet, std::max(FSheet.GetRowCount(FStart.Sheet), FReservedEnd));
    // After a failure too, the reserved rows go and those that were written stay.
    int endRow = FStart.Row + 1;
    // Both variables are captured by reference, so the guard deletes by their values on leaving,
    // not by those of now.
    const auto deleteSurplus = qScopeGuard([&] { FSheet.DeleteRows(endRow, FReservedEnd - endRow, FStart.Sheet); });

    for (; !FQuery.Eof(); FQuery.Next()) {
        PlaceStatisticsRecord();
        endRow = FAt.Row + FSpecials.StatisticsArea.Cells.Height();
        ProcessMessagesIfDue();
    }
    if (FQuery.HasField(ForceBeforeColumn)) {
        PlaceForcedBeforeRows();
        endRow = FAt.Row;
    }
    return endRow;
}

void AreaFill::CollectAreaPlaceholders()
{
    const auto& [page, cells] = FSpecials.StatisticsArea;
    // The area may reach past the sheet's used cells, and there is no text to read there.
    const Block area = cells.Intersected({0, 0, FSheet.GetColCount(page) - 1, FSheet.GetRowCount(page) - 1});
    for (int col = area.Col1; col <= area.Col2; ++col) {
        for (int row = area.Row1; row <= area.Row2; ++row) {
            const QString text = FSheet.GetCellText(col, row, page).toUpper();
            Placeholder placeholder{{col - area.Col1, row - area.Row1}, {}, {}};
            for (int field = 0; field < FQuery.FieldCount(); ++field) {
                const TFieldDef& definition = FQuery.Fields()[field];
                // Directive columns steer the layout and are not values, so their marks stay as
                // plain text.
                if (!IsFrameDirective(definition.Name) && text.contains(MarkOf(definition)))
                    (FSpecials.IsImageField(definition.Name) ? placeholder.PictureFields : placeholder.TextFields)
                        .append(field);
            }
            if (!placeholder.TextFields.isEmpty() || !placeholder.PictureFields.isEmpty())
                FPlaceholders.append(placeholder);
        }
    }
}

void AreaFill::PlaceStatisticsRecord()
{
    const QString key = FSpecials.ForceKeyValue();
    if (FQuery.RecNo() == 1) {
        PlaceForcedRows();
    } else if (key != FPreviousKey) {
        // The closing rows belong to the key that has just ended, so the query steps back to its
        // last record while they are made, then returns to the current one.
        if (FQuery.HasField(ForceBeforeColumn)) {
            FQuery.Prior();
            PlaceForcedBeforeRows();
            FQuery.Next();
        }
        StartBand();
        PlaceForcedRows();
    } else if (FAreasInBand >= FSpecials.RowAreaCount) {
        // With three areas to a band, a width of 4 and a start in column 1, areas go to columns 1,
        // 5 and 9, and the fourth starts the next band at column 1.
        StartBand();
    } else {
        FAt.Col += FSpecials.StatisticsArea.Cells.Width();
    }
    PlaceArea();
    // Set after placing, so that the next record is compared with this one.
    FPreviousKey = key;
}

void AreaFill::StartBand()
{
    FAt = {FStart.Col, FAt.Row + FSpecials.StatisticsArea.Cells.Height()};
    FAreasInBand = 0;
}

void AreaFill::PlaceArea()
{
    PasteTemplateArea(FSpecials.StatisticsArea);
    FillAreaPlaceholders();
    ++FAreasInBand;
}

// The rows that this fill inserts are not counted as reserved: as many blank rows remain below the last band.
void AreaFill::PlaceForcedRows()
{
    if (FSpecials.OpenForceQuery())
        FillExtraQuery(FSpecials.ForceArea);
}

void AreaFill::PlaceForcedBeforeRows()
{
    StartBand();
    if (FSpecials.OpenForceBeforeQuery()) {
        const int inserted = FillExtraQuery(FSpecials.ForceBeforeArea);
        // Rows inserted inside the reserved stretch push its end down, and FReservedEnd must
        // follow for the final deletion to reach that end.
        FReservedEnd += inserted;
    }
}

/// Answers how many rows were inserted.
int AreaFill::FillExtraQuery(const TemplateArea& area)
{
    const int records = FSpecials.ExtraQuery.RecordCount();
    // Reserved before the list is filled, so that the rows it inserts fall within the reserved
    // stretch and not among the sheet's own rows below.
    ReserveRowsUpTo(FAt.Row + records + area.Cells.Height());
    PasteTemplateArea(area);
    ListFill(FSheet, FAt, FSpecials.ExtraQuery, {.SpillOver = false, .OnProgress = {}}).Execute();
    FAt.Row += records;
    // The first record uses the row that is already there: five records insert four rows, and one
    // or none inserts no row.
    return std::max(0, records - 1);
}

void AreaFill::PasteTemplateArea(const TemplateArea& area)
{
    // CopyRange and PasteSpecial act on the current sheet, so the template's page is current just
    // for the copying and the target sheet is restored before the paste.
    FSheet.SetCurrentSheet(area.Page);
    FSheet.CopyRange(area.Cells.Col1, area.Cells.Row1, area.Cells.Col2, area.Cells.Row2);
    FSheet.SetCurrentSheet(FStart.Sheet);
    ReserveRowsUpTo(FAt.Row + area.Cells.Height() - 1);
    FSheet.SetColCount(FStart.Sheet, std::max(FSheet.GetColCount(FStart.Sheet), FAt.Col + 1));
    FSheet.PasteSpecial(FAt.Col, FAt.Row, PasteWhat::Everything, PasteBlanks::Skip, PasteSize::AsCopied);
}

void AreaFill::FillAreaPlaceholders()
{
    for (const Placeholder& placeholder : std::as_const(FPlaceholders)) {
        const CellPos cell{FAt.Col + placeholder.Offset.Col, FAt.Row + placeholder.Offset.Row};
        if (!placeholder.TextFields.isEmpty()) {
            // Read from the fresh copy, which still holds the marks, so each area starts from the
            // template's text.
            const QString pattern = FSheet.GetCellText(cell.Col, cell.Row, FStart.Sheet);
            FSheet.SetCellText(cell.Col, cell.Row, FStart.Sheet, WithValues(pattern, FQuery, placeholder.TextFields),
                               false, true);
        }
        // Pictures come after the text: when they are shown in the cells, this step replaces the
        // text just written.
        for (const int field : placeholder.PictureFields)
            FillPicture(field, cell);
    }
}

void AreaFill::FillPicture(int field, CellPos cell)
{
    const QString& name = FQuery.Fields()[field].Name;
    const QString value = FQuery.Field(field).AsString();
    if (!FSpecials.ImageDisplayInCell)
        return FSheet.SetCellNote(FStart.Sheet, cell.Col, cell.Row, value);
    const QString file = FSpecials.FindImageFile(name, value.trimmed());
    // A file that is found but can't be loaded counts as not shown and gets the same substitute
    // text as a missing one.
    const bool shown =
        !file.isEmpty() && FSheet.SetCellPictureFile(cell.Col, cell.Row, FStart.Sheet, file, PictureFit::Fit, 0, 0);
    // Written in both cases, because the copied cell still holds the field's mark.
    FSheet.SetCellText(cell.Col, cell.Row, FStart.Sheet, shown ? QString() : FSpecials.ImageNoneText(name), false,
                       true);
}

// New rows take the formats of the row above them, so they go in below a row that is still untouched.
void AreaFill::ReserveRowsUpTo(int row)
{
    // The last reserved row counts as too few, because it must stay blank as the format source for
    // the next insertion.
    if (row < FReservedEnd - 1)
        return;
    // Starting at row 5, FReservedEnd is 6. An area three rows high needs row 7, so 7 + 1 - 6 +
    // 10000 = 10002 rows go in and FReservedEnd becomes 10008, with 10000 spare rows below row 7.
    const int count = row + 1 - FReservedEnd + ReservedRows;
    FSheet.InsertRows(FReservedEnd, count, FStart.Sheet, true);
    FReservedEnd += count;
}

} // namespace zorvik
