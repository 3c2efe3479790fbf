// TCellSheet: sheets, columns and rows, merged blocks, outlines, frozen panes and page breaks.
#include "sheet/cell_sheet.h"

#include "spreadsheet/view/cell5.h"

#include <numeric>

namespace zorvik {
namespace {

// A unit other than SizeUnit::Pixels is read as tenths of a millimetre, at 96 pixels to the inch
// of 254 tenths. A size of 100 gives 37.8, which rounds to 38 pixels; 254 gives 96.
int Pixels(int size, SizeUnit unit)
{
    constexpr double PixelsPerTenthMillimetre = 96.0 / 254;
    return unit == SizeUnit::Pixels ? size : qRound(size * PixelsPerTenthMillimetre);
}

// A last before first stands for no span and yields a default Span, so SetFrozenCols(1, 0) passes
// that on instead of a reversed pair.
Span SpanOrNone(int first, int last)
{
    return last < first ? Span() : Span{first, last};
}

// Both ends are written whatever the span holds, so a caller must go by the returned count before
// using them.
int ReadSpan(Span span, int& first, int& last)
{
    first = span.First;
    last = span.Last;
    return span.Count();
}

void ReadBlock(const Block& block, int& col1, int& row1, int& col2, int& row2)
{
    ReadSpan(block.Along(Lines::Cols), col1, col2);
    ReadSpan(block.Along(Lines::Rows), row1, row2);
}

/// Brings a block's first content to its top left cell, the one that a merged block shows.
void ShowFirstContent(Document& document, int sheet, const Block& block)
{
    std::optional<CellPos> first;
    // ForEach runs through the whole block with no early end, so the test of first keeps the
    // earliest visited cell that has content.
    document.Book().SheetAt(sheet).Cells.ForEach(block, [&](CellPos pos, const Cell& cell) {
        if (!first && !cell.Content.IsEmpty())
            first = pos;
    });
    const CellAddress shown{block.Col1, block.Row1, sheet};
    // Nothing changes when the block has no content, when its top left cell already holds the
    // first one, or when that cell is protected.
    if (!first || *first == block.TopLeft() || document.IsProtected(shown))
        return;

    const CellAddress source{first->Col, first->Row, sheet};
    // A copy is needed because ClearBlock below empties the source before its formula and value
    // are written.
    const Cell cell = document.CellAt(source);
    // Text, and a number in a protected source, is copied as text while the source keeps its
    // content. With a protected 7 at column 2, row 1 of a block that starts at 1, 1, the top left
    // cell gets that number's text.
    if (!cell.Content.IsNumber() || document.IsProtected(source)) {
        document.SetValue(shown, cell.Content.Text());
        return;
    }
    // A number moves rather than being copied: left under the block as well, it would be summed twice.
    ClearBlock(document, sheet, Block::Of(*first), ClearWhat::Contents);
    document.SetFormula(shown, cell.FormulaText());
    document.SetValue(shown, cell.Content);
}

} // namespace

int TCellSheet::GetSheetCount() const
{
    return Doc().Structure().SheetCount();
}

QString TCellSheet::GetSheetLabel(int sheet) const
{
    return Shape(sheet).Label;
}

void TCellSheet::SetSheetLabel(int sheet, const QString& label)
{
    // A refusal here ends the call with the label unchanged and the After handler not run. The
    // other methods that ask Allows first keep the same order.
    if (!Allows(OnSheetLabelChangeBefore, CellControl, label, sheet))
        return;
    Doc().SetSheetLabel(sheet, label);
    Notify(OnSheetLabelChangeAfter, CellControl, label, sheet);
}

int TCellSheet::IndexOfSheetLabel(const QString& label) const
{
    return Doc().Structure().IndexOfLabel(label);
}

void TCellSheet::InsertSheets(int atSheet, int count)
{
    if (!Allows(OnInsertSheetBefore, CellControl, atSheet))
        return;
    Doc().InsertSheets(atSheet, count);
    Notify(OnInsertSheetAfter, CellControl, atSheet, count);
}

void TCellSheet::DeleteSheets(int startSheet, int count)
{
    if (!Allows(OnDeleteSheetBefore, CellControl, startSheet))
        return;
    Doc().DeleteSheets(startSheet, count);
    Notify(OnDeleteSheetAfter, CellControl, startSheet, count);
}

void TCellSheet::CopySheet(int targetSheet, int sourceSheet)
{
    Doc().CopySheet(targetSheet, sourceSheet);
}

// Moves sheet a to position b by handing ReorderSheets the old indexes in their new order. With
// four sheets, a = 0 and b = 2 turn 0, 1, 2, 3 into 1, 2, 0, 3.
void TCellSheet::Dispatch270(int a, int b)
{
    // Both indexes must be existing sheets, since QList::move needs them inside the list.
    if (!Doc().Structure().HasSheet(a) || !Doc().Structure().HasSheet(b))
        return;
    QList<int> order(GetSheetCount());
    std::iota(order.begin(), order.end(), 0);
    order.move(a, b);
    Doc().ReorderSheets(order);
}

int TCellSheet::Dispatch403(int a) const
{
    return static_cast<int>(Shape(a).Charts.size());
}

int TCellSheet::GetColCount(int sheet) const
{
    // CurrentSheetIndex is answered from CurrentShape(). SetColCount and SetRowCount make no such
    // case and pass the sheet on unchanged.
    return (sheet == CurrentSheetIndex ? CurrentShape() : Shape(sheet)).Cols.Count;
}

int TCellSheet::GetRowCount(int sheet) const
{
    return (sheet == CurrentSheetIndex ? CurrentShape() : Shape(sheet)).Rows.Count;
}

void TCellSheet::SetColCount(int sheet, int count)
{
    Doc().SetLineCount(sheet, Lines::Cols, count);
}

void TCellSheet::SetRowCount(int sheet, int count)
{
    Doc().SetLineCount(sheet, Lines::Rows, count);
}

// a and b get the last used column and row of the current sheet. They are written even when the
// block is empty, so they count only if the result is nonzero. Dispatch359 works alike on the body
// of the current shape.
int TCellSheet::Dispatch358(int& a, int& b) const
{
    const Block used = Doc().Book().UsedBlock(GetCurrentSheet());
    a = used.Col2;
    b = used.Row2;
    return !used.IsEmpty();
}

bool TCellSheet::Dispatch359(int& a, int& b) const
{
    const Block body = CurrentShape().Body();
    a = body.Col2;
    b = body.Row2;
    return !body.IsEmpty();
}

int TCellSheet::GetColWidth(int col, int sheet) const
{
    return Shape(sheet).Cols.Size(col);
}

int TCellSheet::GetRowHeight(int row, int sheet) const
{
    return Shape(sheet).Rows.Size(row);
}

// The size becomes pixels here, before the document gets it. GetColWidth returns the stored size
// without applying a unit.
void TCellSheet::SetColWidth(int col, int sheet, int width, SizeUnit unitCode)
{
    Doc().SetLineSize(sheet, Lines::Cols, col, Pixels(width, unitCode));
}

void TCellSheet::SetRowHeight(int row, int sheet, int height, SizeUnit unitCode)
{
    Doc().SetLineSize(sheet, Lines::Rows, row, Pixels(height, unitCode));
}

int TCellSheet::GetBestColWidth(int col) const
{
    return CellControl->BestColWidth(col, GetCurrentSheet());
}

int TCellSheet::GetBestRowHeight(int row) const
{
    return CellControl->BestRowHeight(row, GetCurrentSheet());
}

// The unnamed parameters stand where the rows of the range would, and play no part. BestColWidth's
// result is passed as pixels so that it is stored without scaling, and one redraw follows the
// whole loop.
void TCellSheet::BestFitColWidths(int col1, int, int col2, int, int sheet)
{
    for (int col = col1; col <= col2; ++col)
        SetColWidth(col, sheet, CellControl->BestColWidth(col, sheet), SizeUnit::Pixels);
    Redraw();
}

void TCellSheet::BestFitRowHeights(int, int row1, int, int row2, int sheet)
{
    for (int row = row1; row <= row2; ++row)
        SetRowHeight(row, sheet, CellControl->BestRowHeight(row, sheet), SizeUnit::Pixels);
    Redraw();
}

void TCellSheet::InsertCols(int startCol, int count, int sheet)
{
    if (!Allows(OnInsertColBefore, CellControl, startCol))
        return;
    Doc().InsertLines(sheet, Lines::Cols, startCol, count);
    // This handler gets column, sheet and count, in that order, as the two for rows do, while the
    // one in DeleteCols gets only column and count.
    Notify(OnInsertColAfter, CellControl, startCol, sheet, count);
}

void TCellSheet::DeleteCols(int startCol, int count, int sheet)
{
    if (!Allows(OnDeleteColBefore, CellControl, startCol))
        return;
    Doc().DeleteLines(sheet, Lines::Cols, startCol, count);
    Notify(OnDeleteColAfter, CellControl, startCol, count);
}

// New rows never have notes, so there are none to clear.
void TCellSheet::InsertRows(int startRow, int count, int sheet, bool)
{
    // The count is tested before Allows, so a call that would insert nothing runs neither handler.
    if (count <= 0 || !Allows(OnInsertRowBefore, CellControl, startRow))
        return;
    Doc().InsertLines(sheet, Lines::Rows, startRow, count);
    Notify(OnInsertRowAfter, CellControl, startRow, sheet, count);
}

void TCellSheet::DeleteRows(int startRow, int count, int sheet)
{
    if (!Allows(OnDeleteRowBefore, CellControl, startRow))
        return;
    Doc().DeleteLines(sheet, Lines::Rows, startRow, count);
    Notify(OnDeleteRowAfter, CellControl, startRow, sheet, count);
}

// The four outputs are left untouched when the name is not found, unlike those of GetMergedBlock,
// which are filled either way.
bool TCellSheet::FindName(const QString& name, int& col1, int& row1, int& col2, int& row2) const
{
    const std::optional<NamedBlock> found = Doc().Structure().FindName(name);
    if (found)
        ReadBlock(found->Area, col1, row1, col2, row2);
    return found.has_value();
}

void TCellSheet::GetRangeName(int col1, int row1, int col2, int row2, QString& name) const
{
    name = BlockName({col1, row1, col2, row2});
}

void TCellSheet::GetSelection(int& col1, int& row1, int& col2, int& row2) const
{
    ReadBlock(CellControl->Selection(), col1, row1, col2, row2);
}

// The merge comes first, then the block's first content is brought to its top left cell. The
// corners go in as given, unsorted, so col1, row1 must be that cell.
void TCellSheet::MergeCells(int col1, int row1, int col2, int row2)
{
    const Block block{col1, row1, col2, row2};
    Doc().Merge(GetCurrentSheet(), block);
    ShowFirstContent(Doc(), GetCurrentSheet(), block);
}

// Each column becomes a block of its own: columns 2 to 4 over rows 1 to 3 give three blocks.
// Content stays where it is, as only MergeCells calls ShowFirstContent.
void TCellSheet::MergeEachCol(int col1, int row1, int col2, int row2)
{
    for (int col = col1; col <= col2; ++col)
        Doc().Merge(GetCurrentSheet(), {col, row1, col, row2});
}

void TCellSheet::MergeEachRow(int col1, int row1, int col2, int row2)
{
    for (int row = row1; row <= row2; ++row)
        Doc().Merge(GetCurrentSheet(), {col1, row, col2, row});
}

void TCellSheet::UnmergeCells(int col1, int row1, int col2, int row2)
{
    Doc().Unmerge(GetCurrentSheet(), {col1, row1, col2, row2});
}

// For a cell in no merged block the outputs hold the cell itself, so they can be used without
// looking at the result: column 3, row 4 gives 3, 4, 3, 4 and false.
bool TCellSheet::GetMergedBlock(int col, int row, int& col1, int& row1, int& col2, int& row2) const
{
    const std::optional<Block> merged = CurrentShape().MergeAt({col, row});
    ReadBlock(merged.value_or(Block::Of({col, row})), col1, row1, col2, row2);
    return merged.has_value();
}

bool TCellSheet::IsMergedCell(int col, int row) const
{
    return CurrentShape().MergeAt({col, row}).has_value();
}

void TCellSheet::AddColOutline(int col1, int col2)
{
    Doc().AddOutline(GetCurrentSheet(), Lines::Cols, {col1, col2});
}

void TCellSheet::DeleteColOutline(int col1, int col2)
{
    Doc().DeleteOutline(GetCurrentSheet(), Lines::Cols, {col1, col2});
}

void TCellSheet::AddRowOutline(int row1, int row2)
{
    Doc().AddOutline(GetCurrentSheet(), Lines::Rows, {row1, row2});
}

void TCellSheet::DeleteRowOutline(int row1, int row2)
{
    Doc().DeleteOutline(GetCurrentSheet(), Lines::Rows, {row1, row2});
}

void TCellSheet::ClearOutlines()
{
    Doc().ClearOutlines(GetCurrentSheet());
}

int TCellSheet::GetFrozenCols(int& first, int& last) const
{
    return ReadSpan(CurrentShape().Cols.Frozen, first, last);
}

int TCellSheet::GetFrozenRows(int& first, int& last) const
{
    return ReadSpan(CurrentShape().Rows.Frozen, first, last);
}

void TCellSheet::SetFrozenCols(int first, int last)
{
    Doc().SetFrozen(GetCurrentSheet(), Lines::Cols, SpanOrNone(first, last));
}

void TCellSheet::SetFrozenRows(int first, int last)
{
    Doc().SetFrozen(GetCurrentSheet(), Lines::Rows, SpanOrNone(first, last));
}

int TCellSheet::GetColPageBreak(int col) const
{
    return HasColPageBreak(col);
}

int TCellSheet::GetRowPageBreak(int row) const
{
    return HasRowPageBreak(row);
}

bool TCellSheet::HasColPageBreak(int col) const
{
    return CurrentShape().Cols.Breaks.contains(col);
}

bool TCellSheet::HasRowPageBreak(int row) const
{
    return CurrentShape().Rows.Breaks.contains(row);
}

void TCellSheet::SetColPageBreak(int col, bool value)
{
    Doc().SetPageBreak(GetCurrentSheet(), Lines::Cols, col, value);
}

void TCellSheet::SetRowPageBreak(int row, bool value)
{
    Doc().SetPageBreak(GetCurrentSheet(), Lines::Rows, row, value);
}

int TCellSheet::GetPageBreaksShown() const
{
    // The flag belongs to the book's structure, so one value serves all the sheets, while the
    // breaks themselves are kept per sheet.
    return Doc().Structure().ShowPageBreaks;
}

void TCellSheet::ShowPageBreaks(bool show)
{
    Doc().SetShowPageBreaks(show);
}

} // namespace zorvik
