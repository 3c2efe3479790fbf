/*
 * Walks a query from its first record to its last and writes the fields into sheet cells. Execute
 * calls Prepare once, then BeforeRecord, WriteRecord, SizeRow and NextRecord for each record, and
 * AfterFill at the end. One CellAddress is carried through the walk: LocateField, AfterField and
 * NextRecord move it, while the value writers take a copy. Overrides of the hooks steer the
 * writers through SpecialColWide, UnRepeatFields and RowHeightSet, which nothing here switches on.
 * Blanking repeated values relies on FPreviousTexts, one text per field, and so on the records
 * being written in order.
 */
#include "reports/query/query_out_business.h"

#include "platform/busy.h"
#include "platform/error.h"
#include "platform/guard.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "reports/query/directive.h"
#include "reports/query/media_library.h"
#include "sheet/sheet_base.h"

#include <QRegularExpression>

#include <utility>

namespace zorvik {
namespace {

constexpr int Nowhere = -1;

bool IsNumeric(TFieldType type)
{
    return type == ftFloat || type == ftCurrency || type == ftBCD || type == ftSmallint || type == ftInteger ||
           type == ftWord;
}

QStringList AutoHeightSheets(const TSheetBase& sheet)
{
    QString labels;
    sheet.GetCustomProperty("DefinedAutoRowsHeight", labels);
    // Either character separates, so "A\r\nB" splits into "A", "" and "B", and the empty piece is
    // dropped.
    return labels.split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts);
}

QString NamesAndValues(const TADOQuery& query)
{
    QStringList pairs;
    for (int field = 0; field < query.FieldCount(); ++field)
        pairs.append(query.Fields()[field].Name + '=' + query.Field(field).AsString());
    return pairs.join(',');
}

} // namespace

// Only references are kept, so the query and both sheets must outlive this object.
TQueryOutBusiness::TQueryOutBusiness(TQueryOutObj& query, TSheetBase& formatSheet, TSheetBase& outSheet)
    : Query(query), FormatSheet(formatSheet), OutSheet(outSheet)
{
}

void TQueryOutBusiness::Execute()
{
    if (Query.IsEmpty())
        return;
    Query.First();
    CellAddress at{StartCol, StartRow, SheetIndex};
    OutSheet.SetCurrentSheet(SheetIndex);
    Prepare(at);
    // Read before the first record, whose hook may give this very row another height.
    const int startRowHeight = OutSheet.GetRowHeight(StartRow, SheetIndex);
    FPreviousTexts = QStringList(Query.FieldCount());
    FAutoHeightSheets = AutoHeightSheets(OutSheet);

    for (; !Query.Eof(); Query.Next()) {
        BeforeRecord(at);
        WriteRecord(at);
        SizeRow(at, startRowHeight);
        RunIgnoringErrors([&] { NextRecord(at); });
        if (OnProgress)
            OnProgress(*this, Query.RecNo(), Query.RecordCount());
        ProcessMessagesIfDue();
        // Cancel takes effect here, and the exchange resets the flag so that it stops this run
        // only. Leaving before Next() keeps RecNo at the last record written.
        if (!std::exchange(FContinue, true))
            break;
    }

    // NextRecord has already moved on: outside placeholder mode, three records from row 5 on one
    // sheet end with `at` in row 8.
    AfterFill(at);
    FinalCol = at.Col;
    FinalRow = at.Row;
    FinalSheet = at.Sheet;
    OutSheet.Redraw();
}

TCell5* TQueryOutBusiness::CellControl() const
{
    return OutSheet.CellControl;
}

void TQueryOutBusiness::CopyCellFormat(CellAddress from, CellAddress to)
{
    constexpr int Formats = (CellMask::Formula - 1) | CellMask::Border;
    TCellInfo info;
    FormatSheet.GetCellInfo(from.Sheet, from.Col, from.Row, Formats, info);
    OutSheet.SetCellInfo(to.Sheet, to.Col, to.Row, info, Formats);
}

void TQueryOutBusiness::Prepare(CellAddress&)
{
    // An override can use this to skip work per cell; the hook for the reserved column itself runs
    // whatever the value here.
    HasLayoutColumn = Query.HasField(LayoutColumn) && !Query.UseFormatArea && !Query.PublicInformation;
    FFormatArea.reset();
    if (!Query.UseFormatArea)
        return;
    Block area;
    // Thrown before any cell is written, and after the user has been told, hence the silent kind
    // of error.
    if (!FormatSheet.FindName(Query.FormatAreaName, area.Col1, area.Row1, area.Col2, area.Row2)) {
        ShowInformation("必须设置格式区域！");
        throw SilentAbort();
    }
    FFormatArea = area;
}

void TQueryOutBusiness::LocateField(const QString& fieldName, CellAddress& at)
{
    // Without a format area the address stays as it is, and AfterField alone takes the fields from
    // left to right.
    if (!FFormatArea)
        return;
    // Only the field's name is folded, not the cell's text: a field "Amount" finds "<AMOUNT>" but
    // not "<Amount>".
    const QString placeholder = '<' + fieldName.toUpper() + '>';
    for (at.Row = FFormatArea->Row1; at.Row <= FFormatArea->Row2; ++at.Row) {
        for (at.Col = FFormatArea->Col1; at.Col <= FFormatArea->Col2; ++at.Col) {
            if (FormatSheet.GetCellText(at.Col, at.Row, at.Sheet) == placeholder)
                return;
        }
    }
    // The loops leave the address just outside the area, which could be a real cell, so it is
    // marked for WriteRecord to skip.
    at.Col = at.Row = Nowhere;
}

void TQueryOutBusiness::WriteFieldHook(const QString& fieldName, CellAddress at)
{
    if (!IsMediaField(fieldName))
        return;
    // Emptied first, so that the cell stays blank when no picture file is found; WriteRecord
    // doesn't write a media field's value.
    OutSheet.SetCellText(at.Col, at.Row, at.Sheet, {}, false, true);
    const QString file =
        GetMediaFilePath(ProgramPath("system\\PIXM\\媒体输出.ini"), NamesAndValues(Query), "图像", "LibTAMU.dll")
            .section(',', 0, 0);
    if (FileExists(file))
        OutSheet.SetCellPictureFile(at.Col, at.Row, at.Sheet, file, PictureFit::Fit, 0, 0);
}

void TQueryOutBusiness::AfterField(const QString& fieldName, CellAddress& at)
{
    if (!IsReserved(fieldName))
        ++at.Col;
}

void TQueryOutBusiness::NextRecord(CellAddress& at)
{
    ++at.Row;
    at.Col = StartCol;
}

bool TQueryOutBusiness::IsReserved(const QString& fieldName)
{
    static const QStringList Reserved{LayoutColumn, "zudav_return", "zudav_sdfsadf"};
    return Reserved.contains(fieldName, Qt::CaseInsensitive);
}

void TQueryOutBusiness::WriteRecord(CellAddress& at)
{
    const int colCount = OutSheet.GetColCount(at.Sheet);
    for (int field = 0; field < Query.FieldCount(); ++field) {
        const TFieldDef& definition = Query.Fields()[field];
        LocateField(definition.Name, at);
        const bool reserved = IsReserved(definition.Name);
        // Columns count up to colCount - 1. A field beyond that is dropped without an error, but
        // AfterField still runs for it.
        const bool onSheet = !reserved && at.Col != Nowhere && at.Col < colCount;
        if (reserved || onSheet)
            WriteFieldHook(definition.Name, at);
        if (onSheet && !IsMediaField(definition.Name)) {
            if (IsNumeric(definition.DataType))
                WriteNumber(Query.Field(field), at);
            else
                WriteText(field, at);
        }
        AfterField(definition.Name, at);
    }
}

void TQueryOutBusiness::WriteNumber(const Value& value, CellAddress at)
{
    const bool hideZeros = Query.Tag == HideZerosTag;
    const double number = value.AsFloat();
    // A null leaves the cell empty, unless zeros are hidden: then the number from AsFloat is
    // written, and a 0 is hidden below.
    if (value.IsNull() && !hideZeros)
        OutSheet.SetCellText(at.Col, at.Row, at.Sheet, {}, false, false);
    else
        OutSheet.SetCellNumber(at.Col, at.Row, at.Sheet, number, false);
    if (hideZeros && number == 0)
        OutSheet.SetZeroDisplay(at.Col, at.Row, at.Sheet, ZeroDisplay::Hidden);
    if (SpecialColWide)
        ApplySpecialColWide(number, at);
}

void TQueryOutBusiness::WriteText(int field, CellAddress at)
{
    const QString text = Query.Field(field).AsString();
    // Every page begins with the value itself: the cell above its first record is a heading.
    const bool repeated = at.Row != StartRow && Query.RecNo() > 1 && text == FPreviousTexts[field] &&
                          UnRepeatFields.contains(Query.Fields()[field].Name.toUpper());
    const bool blank = repeated || (Query.Tag == HideZerosTag && text == "0");
    OutSheet.SetCellText(at.Col, at.Row, at.Sheet, blank ? QString() : text, false, true);
    if (repeated)
        MergeWithBlanksAbove(at);
    // Keeps the field's own text even when the cell was blanked, so in A, A, A the third value is
    // still compared with A.
    FPreviousTexts[field] = text;
}

// With the same value in rows 5 to 8, row 5 keeps the text. Row 6 merges nothing, as the cell
// above it isn't empty; row 7 joins row 6, and row 8 extends that block to rows 6 to 8.
void TQueryOutBusiness::MergeWithBlanksAbove(CellAddress at)
{
    if (!OutSheet.GetCellText(at.Col, at.Row - 1, at.Sheet).isEmpty())
        return;
    Block above;
    OutSheet.GetMergedBlock(at.Col, at.Row - 1, above.Col1, above.Row1, above.Col2, above.Row2);
    OutSheet.MergeCells(at.Col, above.Row1, at.Col, at.Row);
}

// With a width of 0, a figure of 0 closes the column and a later 12 opens it again to fit its own
// cell. A figure other than 0 leaves a column that has a width alone.
void TQueryOutBusiness::ApplySpecialColWide(double value, CellAddress at)
{
    if (value == 0)
        OutSheet.SetColWidth(at.Col, at.Sheet, *SpecialColWide, SizeUnit::Pixels);
    else if (OutSheet.GetColWidth(at.Col, at.Sheet) == 0)
        OutSheet.BestFitColWidths(at.Col, at.Row, at.Col, at.Row, at.Sheet);
}

void TQueryOutBusiness::SizeRow(CellAddress at, int startRowHeight)
{
    // Cleared for each record, so a height given by a hook holds for one row. On an auto-height
    // sheet the fitted height replaces it.
    const bool directed = std::exchange(RowHeightSet, false);
    if (FAutoHeightSheets.contains(OutSheet.GetSheetLabel(at.Sheet)))
        OutSheet.BestFitRowHeights(StartCol, at.Row, at.Col, at.Row, at.Sheet);
    else if (!directed && startRowHeight > 0)
        OutSheet.SetRowHeight(at.Row, at.Sheet, startRowHeight, SizeUnit::Pixels);
}

bool TQueryOutBusiness::IsMediaField(const QString& fieldName) const
{
    return !Query.MediaField.isEmpty() && fieldName.compare(Query.MediaField, Qt::CaseInsensitive) == 0;
}

} // namespace zorvik
