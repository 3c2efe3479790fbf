// TCellSheet: the user's place in the book, the view options and what the user may do in the grid.
#include "sheet/cell_sheet.h"

#include "spreadsheet/view/cell5.h"

namespace zorvik {

int TCellSheet::GetCurrentSheet() const
{
    return CellControl->CurrentSheet();
}

void TCellSheet::SetCurrentSheet(int sheet)
{
    CellControl->SetCurrentSheet(sheet);
}

int TCellSheet::GetCurrentCol() const
{
    return CellControl->CurrentCell().Col;
}

int TCellSheet::GetCurrentRow() const
{
    return CellControl->CurrentCell().Row;
}

// Only the column changes, because the current row is read back and handed to MoveTo with it.
// SetCurrentRow mirrors this, so a move in both directions takes two steps unless MoveTo is called
// directly.
void TCellSheet::SetCurrentCol(int col)
{
    MoveTo(col, GetCurrentRow());
}

void TCellSheet::SetCurrentRow(int row)
{
    MoveTo(GetCurrentCol(), row);
}

void TCellSheet::MoveTo(int col, int row)
{
    CellControl->MoveTo({col, row});
}

void TCellSheet::SelectRange(int col1, int row1, int col2, int row2)
{
    CellControl->SelectRange(Block::Between({col1, row1}, {col2, row2}));
}

void TCellSheet::CancelSelection()
{
    CellControl->CancelSelection();
}

// Tells whether the cell at column a, row b lies in the selection.
bool TCellSheet::Dispatch400(int a, int b) const
{
    return CellControl->Selection().Contains(CellPos{a, b});
}

int TCellSheet::GetLeftCol() const
{
    return CellControl->LeftCol();
}

void TCellSheet::SetLeftCol(int col)
{
    CellControl->SetLeftCol(col);
}

int TCellSheet::GetTopRow() const
{
    return CellControl->TopRow();
}

void TCellSheet::SetTopRow(int row)
{
    CellControl->SetTopRow(row);
}

// The setters for view options go through here. The options are copied, edit changes its one field
// in the copy, and the whole set goes back through SetViewOptions, so the document handles the
// change and the other fields keep their values. SetScreenScale(0, 1.5) thus alters Zoom alone.
// The callback runs before this returns and is not kept.
void TCellSheet::EditView(int sheet, const std::function<void(ViewOptions&)>& edit)
{
    ViewOptions options = Shape(sheet).View;
    edit(options);
    Doc().SetViewOptions(sheet, options);
}

int TCellSheet::GetGridLines(int sheet) const
{
    return Shape(sheet).View.GridLines;
}

void TCellSheet::ShowGridLines(int sheet, bool show)
{
    EditView(sheet, [show](ViewOptions& view) { view.GridLines = show; });
}

double TCellSheet::GetScreenScale(int sheet) const
{
    return Shape(sheet).View.Zoom;
}

void TCellSheet::SetScreenScale(int sheet, double scale)
{
    EditView(sheet, [scale](ViewOptions& view) { view.Zoom = scale; });
}

// The letters stand for fixed fields: A is the sheet tabs, B the row headers, C the column
// headers, D the horizontal scroll bar and E the vertical one.
int TCellSheet::GetSheetOptionA(int sheet) const
{
    return Shape(sheet).View.SheetTabs;
}

int TCellSheet::GetSheetOptionB(int sheet) const
{
    return Shape(sheet).View.RowHeaders;
}

int TCellSheet::GetSheetOptionC(int sheet) const
{
    return Shape(sheet).View.ColHeaders;
}

// A nonzero value turns the tabs on, so 2 counts as true. SetSheetOptionA takes its parameters the
// other way round, and since int and bool convert into each other silently, a swapped pair would
// still compile.
void TCellSheet::ApplySheetOptionA(int sheet, int value)
{
    SetSheetOptionA(value != 0, sheet);
}

void TCellSheet::SetSheetOptionA(bool value, int sheet)
{
    EditView(sheet, [value](ViewOptions& view) { view.SheetTabs = value; });
}

void TCellSheet::SetSheetOptionB(bool value, int sheet)
{
    EditView(sheet, [value](ViewOptions& view) { view.RowHeaders = value; });
}

void TCellSheet::SetSheetOptionC(bool value, int sheet)
{
    EditView(sheet, [value](ViewOptions& view) { view.ColHeaders = value; });
}

void TCellSheet::SetSheetOptionD(bool value, int sheet)
{
    EditView(sheet, [value](ViewOptions& view) { view.HorizontalScrollBar = value; });
}

void TCellSheet::SetSheetOptionE(bool value, int sheet)
{
    EditView(sheet, [value](ViewOptions& view) { view.VerticalScrollBar = value; });
}

// Reads the row headers of the current sheet, so the answer can change when the user goes to
// another sheet.
bool TCellSheet::GetViewOptionB() const
{
    return GetSheetOptionB(GetCurrentSheet()) == 1;
}

void TCellSheet::SetViewOptionB(bool value)
{
    SetSheetOptionB(value, GetCurrentSheet());
}

bool TCellSheet::GetViewOptionC() const
{
    return GetSheetOptionC(GetCurrentSheet()) == 1;
}

void TCellSheet::SetViewOptionC(bool value)
{
    SetSheetOptionC(value, GetCurrentSheet());
}

void TCellSheet::Redraw()
{
    CellControl->Redraw();
}

void TCellSheet::Refresh()
{
    CellControl->Refresh();
}

// The Allow switches live in the control and no copy is kept here. They hold for the control as a
// whole and not per sheet, and setting one neither goes through EditView nor asks for a redraw.
bool TCellSheet::GetAllowDragDrop() const
{
    return CellControl->AllowDragdrop;
}

void TCellSheet::SetAllowDragDrop(bool value)
{
    CellControl->AllowDragdrop = value;
}

bool TCellSheet::GetAllowPaste() const
{
    return CellControl->AllowPaste;
}

void TCellSheet::SetAllowPaste(bool value)
{
    CellControl->AllowPaste = value;
}

bool TCellSheet::GetAllowExtend() const
{
    return CellControl->AllowExtend;
}

void TCellSheet::SetAllowExtend(bool value)
{
    CellControl->AllowExtend = value;
}

bool TCellSheet::GetAllowCopy() const
{
    return CellControl->AllowCopy;
}

void TCellSheet::SetAllowCopy(bool value)
{
    CellControl->AllowCopy = value;
}

bool TCellSheet::GetAllowCut() const
{
    return CellControl->AllowCut;
}

void TCellSheet::SetAllowCut(bool value)
{
    CellControl->AllowCut = value;
}

bool TCellSheet::GetAllowSizeColInGrid() const
{
    return CellControl->AllowSizeColInGrid;
}

void TCellSheet::SetAllowSizeColInGrid(bool value)
{
    CellControl->AllowSizeColInGrid = value;
}

bool TCellSheet::GetAllowSizeRowInGrid() const
{
    return CellControl->AllowSizeRowInGrid;
}

void TCellSheet::SetAllowSizeRowInGrid(bool value)
{
    CellControl->AllowSizeRowInGrid = value;
}

} // namespace zorvik
