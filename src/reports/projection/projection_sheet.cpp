/*
 * Turns one page of a report book into the empty frame of a list and finishes that list once it is
 * filled. OpenSinglePage reduces the book to the page, ProjectedRowTitle reads its row labels,
 * ShapeProjectionSheet replaces the label columns and leaves one pattern row, and
 * DressProjectionRows adds lines, colours and widths. The titles must be read before shaping,
 * which deletes the labels; the geometry taken at opening also describes only the unshaped page.
 */
#include "reports/projection/projection_sheet.h"

#include "reports/projection/projection_table.h"
#include "sheet/cell_sheet.h"
#include "spreadsheet/view/cell5.h"
#include "workbench/core/cell_colours.h"
#include "workbench/core/page_header.h"
#include "workbench/core/report_sets.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace zorvik {
namespace {

constexpr float ListFontSize = 8;

struct LabelColumn {
    const char* Heading;
    int Width;
};

// The order follows the SELECT that BuildProjectionTable answers: code, name, year, title, row
// number. Widths are in pixels.
constexpr std::array<LabelColumn, ProjectionLabelCount> LabelColumns{
    {{"单位\r\n编码", 40}, {"单位名称", 100}, {"填报\r\n时间", 30}, {"标题", 140}, {"编号", 30}}};

Block MergedBlockAt(const TSheetBase& sheet, int col, int row)
{
    Block block;
    sheet.GetMergedBlock(col, row, block.Col1, block.Row1, block.Col2, block.Row2);
    return block;
}

void DrawGrid(TSheetBase& sheet, int page, const Block& block)
{
    sheet.DrawBorder(page, block.Col1, block.Row1, block.Col2, block.Row2, BorderKind::Grid, LineStyle::Thin,
                     DefaultColor);
}

/// The page's first column stays, since the title above the headings is written in it.
void ReplaceLabelColumns(TSheetBase& sheet, int count)
{
    if (count == 0)
        return sheet.InsertCols(1, ProjectionLabelCount, 0);
    // With two old label columns, four columns inserted at 2 push the second one to 6, where it is
    // deleted; the figures then start at column 6, right after the five labels.
    sheet.InsertCols(2, ProjectionLabelCount - 1, 0);
    sheet.DeleteCols(ProjectionLabelCount + 1, count - 1, 0);
}

/// The headings stand above the row of column numbers; where that is the page's title instead, there is only that row.
void WriteLabelHeadings(TSheetBase& sheet, int lastRow)
{
    const Block above = MergedBlockAt(sheet, 1, std::max(1, lastRow - 1));
    // A merged block that reaches past the label columns is taken for the title and left alone.
    // Otherwise the headings start where the block above starts: with lastRow 4 and a block over
    // rows 2 and 3, they cover rows 2 to 4.
    const int top = above.Col2 > ProjectionLabelCount ? lastRow : above.Row1;
    // The page's own merges and texts go first, since each label column is merged and written anew
    // below.
    sheet.UnmergeCells(1, top, ProjectionLabelCount, lastRow);
    sheet.ClearRange(1, top, ProjectionLabelCount, lastRow, 0, ClearWhat::Contents);

    TCellInfo heading;
    heading.Align = CellAlign::HCenter | CellAlign::VCenter;
    heading.TextLayout = TextLayout::Wrap;
    heading.FontSize = ListFontSize;
    int col = 1;
    for (const LabelColumn& label : LabelColumns) {
        sheet.SetCellText(col, top, 0, label.Heading, false, true);
        sheet.SetCellInfo(0, col, top, heading, CellMask::Align | CellMask::TextLayout | CellMask::FontSize);
        sheet.MergeCells(col, top, col, lastRow);
        sheet.SetColWidth(col++, 0, label.Width, SizeUnit::Pixels);
    }
    DrawGrid(sheet, 0, {1, top, ProjectionLabelCount, lastRow});
}

/// The list is longer and wider than the page that the print settings were made for.
void FitListToPaper(Document& book)
{
    PrintSettings print = book.Structure().SheetAt(0).Print;
    // The old print area is cleared because the list will outgrow it. Only the width is fitted, so
    // the list may take as many pages in length as it needs.
    print.Area = {};
    print.Fit = PageFit::Width;
    book.SetPrintSettings(0, print);
}

/// The page's first row becomes the pattern for all, so it must not show fewer decimals than any of the others.
void WidenPatternDecimals(Document& book, const PageGeometry& page)
{
    // BeginCol and BeginRow are the last label column and the last heading row, so the figures
    // start one past them. With BeginCol 2 and ColCount 4 they fill columns 3 to 6.
    const Block figures{page.BeginCol + 1, page.BeginRow + 1, page.BeginCol + page.ColCount,
                        page.BeginRow + page.RowCount};
    // Cut to the cells that the sheet has, in case the geometry reaches further; an empty result
    // skips the loop.
    const Block present = figures.Intersected(book.Structure().SheetAt(0).Body());
    for (int col = present.Col1; !present.IsEmpty() && col <= present.Col2; ++col) {
        int decimals = 0;
        for (int row = present.Row1; row <= present.Row2; ++row) {
            const CellStyle& style = book.StyleAt({col, row, 0});
            // A cell without fixed decimals counts with the default number. Where fixed counts of
            // 0 and 3 are the only ones in a column, its first row gets 3.
            decimals = std::max(decimals, style.HasFixedDecimals() ? style.Decimals : DefaultDecimals);
        }
        book.EditStyle({col, present.Row1, 0}, [decimals](CellStyle& style) { style.Decimals = decimals; });
    }
}

/// The row was the page's first, often a total: its formulas, read-only cells and bold type must not be copied down.
void ResetPatternRow(TSheetBase& sheet, int row, int figureCount)
{
    const int lastCol = ProjectionLabelCount + figureCount;
    sheet.UnmergeCells(1, row, lastCol, row);
    // Contents are cleared up to the sheet's last column, so nothing right of the figures is left
    // in the pattern either.
    sheet.ClearRange(1, row, sheet.GetColCount(0) - 1, row, 0, ClearWhat::Contents);
    TCellInfo plain;
    plain.FontSize = ListFontSize;
    sheet.SetRangeCellInfo(0, 1, row, lastCol, row, plain,
                           CellMask::CellType | CellMask::FontStyle | CellMask::FontSize | CellMask::NumberKind);
    // Alignment and text layout are reset for the label columns alone; the figures keep what the
    // page gave them.
    sheet.SetRangeCellInfo(0, 1, row, ProjectionLabelCount, row, plain, CellMask::Align | CellMask::TextLayout);
}

} // namespace

PageGeometry OpenSinglePage(TSheetBase& sheet, const QString& bookPath, int page, const QString& year)
{
    OpenCellFile(sheet, bookPath);
    // Read while `page` is still the sheet's index, before the deletions below renumber it.
    const PageGeometry geometry = ReadPageGeometry(sheet, page);
    FillHeaderMarkers(sheet, page, {}, year);
    // Labels may be formulas that draw on the pages about to go.
    sheet.ClearRange(1, 1, sheet.GetColCount(page) - 1, sheet.GetRowCount(page) - 1, page, ClearWhat::Formulas);
    sheet.SetCurrentSheet(page);
    // The later sheets go first, since deleting the earlier ones shifts the page's index. With
    // five sheets and page 2, sheets 3 and 4 go, then 0 and 1, and the page ends as sheet 0.
    sheet.DeleteSheets(page + 1, sheet.GetSheetCount() - page - 1);
    sheet.DeleteSheets(0, page);
    return geometry;
}

QString ProjectedRowTitle(const TSheetBase& sheet, const PageGeometry& page, int rowNo)
{
    // The column next to the figures holds the row's number, unless it is the only one.
    const int lastCol = page.BeginCol > 1 ? page.BeginCol - 1 : page.BeginCol;
    QStringList parts;
    for (int col = 1; col <= lastCol;) {
        // Data rows count from 1, so row 1 lies just below the headings.
        const Block label = MergedBlockAt(sheet, col, page.BeginRow + rowNo);
        parts.append(sheet.GetCellText(label.Col1, label.Row1, 0).trimmed());
        // Steps past the whole merged block, so a label that spans several columns is read once.
        col = label.Col2 + 1;
    }
    // Blank cells must leave no stray separators: A, blank and B give "A|B".
    parts.removeAll(QString());
    return parts.join('|');
}

int ShapeProjectionSheet(TCellSheet& sheet, const PageGeometry& page)
{
    sheet.SetFrozenRows(1, 0);
    FitListToPaper(sheet.CellControl->Doc());
    // Has to precede the deletion of rows, because it compares all the data rows.
    WidenPatternDecimals(sheet.CellControl->Doc(), page);
    sheet.DeleteRows(page.BeginRow + 2, page.RowCount, 0);
    // A page without heading rows gets one for the label headings to stand in; its pattern row
    // thereby moves from row 1 to row 2.
    if (page.BeginRow == 0)
        sheet.InsertRows(1, 1, 0, true);
    const int lastHeadingRow = std::max(page.BeginRow, 1);
    ReplaceLabelColumns(sheet, page.BeginCol);
    WriteLabelHeadings(sheet, lastHeadingRow);
    ResetPatternRow(sheet, lastHeadingRow + 1, page.ColCount);
    return lastHeadingRow + 1;
}

void DressProjectionRows(TSheetBase& sheet, int firstRow, int recordCount)
{
    const CellStatePainter painter(sheet, LoadCellColours());
    // The rows may run on over several sheets; recordCount is what remains for the sheet at hand
    // and those after it.
    for (int page = 0; page < sheet.GetSheetCount(); ++page) {
        const int top = page == 0 ? firstRow : 1;
        // The row count includes header row 0. With a count of 1000 and top 4, the sheet holds 996
        // records in rows 4 to 999; of 1500 records, 504 are left for the next sheet.
        const int count = std::min(recordCount, sheet.GetRowCount(page) - top);
        const Block rows{1, top, sheet.GetColCount(page) - 1, top + count - 1};
        recordCount -= count;
        DrawGrid(sheet, page, rows);
        for (int row = rows.Row1; row <= rows.Row2; ++row) {
            for (int col = ProjectionLabelCount + 1; col <= rows.Col2; ++col)
                painter.PaintCellState(col, row, false, page);
        }
        // GetBestColWidth takes no sheet number, so the sheet has to be the current one before
        // widths are measured.
        sheet.SetCurrentSheet(page);
        for (int col = 1; col <= ProjectionLabelCount; ++col) {
            // Columns only grow here, so short contents do not shrink them below the width they
            // were given.
            const int width = std::max(sheet.GetColWidth(col, page), sheet.GetBestColWidth(col));
            sheet.SetColWidth(col, page, width, SizeUnit::Pixels);
        }
    }
    sheet.SetCurrentSheet(0);
}

} // namespace zorvik
