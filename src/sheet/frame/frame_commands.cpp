// TFrameCell5: from a tag to its command, and the commands other than formatting.
#include "sheet/frame/frame_cell5.h"

#include "platform/busy.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/guard.h"
#include "sheet/frame/frame_toolbars.h"

#include <QComboBox>
#include <QScopeGuard>

#include <algorithm>
#include <initializer_list>

namespace zorvik {
namespace {

using enum Command;

bool IsAnyOf(Command tag, std::initializer_list<Command> tags)
{
    return std::ranges::find(tags, tag) != tags.end();
}

// Both ends count, and the comparison follows the order in which Command declares its enumerators.
// An enumerator added inside a range joins the groups tested with it, which decides both its kind
// of edit in DoOperator and its handler in Dispatch.
bool IsWithin(Command tag, Command first, Command last)
{
    return first <= tag && tag <= last;
}

// These go through Reshape, since inserting, deleting or moving a line affects its read-only cells
// as well.
bool ChangesShape(Command tag)
{
    return IsWithin(tag, InsertCol, CropSheet) || IsWithin(tag, MoveRowUp, MoveColRight);
}

/// A sum replaces whatever its result cells held, read-only ones included.
bool WritesSums(Command tag)
{
    return IsWithin(tag, SumUp, SumRight) || tag == SumBoth;
}

/// The remaining commands make their own undo step, often after a dialog, or change nothing that is undone.
bool ChangesCells(Command tag)
{
    return IsWithin(tag, FontName, Underline) || IsWithin(tag, Decimals, EraseBorder) ||
           IsWithin(tag, SingleLine, Ellipsis) || IsWithin(tag, Merge, ClearOutlines) ||
           IsAnyOf(tag, {RowPageBreak, ColPageBreak, Freeze, BestWidth, BestHeight, ReadOnly, ToggleZeros});
}

} // namespace

// Chooses the kind of edit from the tag, then has Dispatch find the handler inside it. The groups
// are tested in order, so a tag that changes the shape or writes sums never gets the plain Edit.
void TFrameCell5::DoOperator(Command tag)
{
    // The items follow the book again, also after a refusal; but not one that the user may still be typing in.
    const auto follow = qScopeGuard([this, tag] {
        // The guard runs on every way out, a thrown Error included, so a check item that toggled
        // for a refused command returns to the book's state. The refresh goes through RunGuarded
        // because an exception leaving the scope guard's destructor would end the program.
        if (!IsAnyOf(tag, {FontSize, Decimals}))
            RunGuarded([this] { ShowCurrentState(); });
    });
    // The edit encloses the whole handler, so a command with several sheet calls, such as Freeze
    // with its rows and columns, is still one undo step.
    if (ChangesShape(tag) || WritesSums(tag))
        Reshape([&] { Dispatch(tag); });
    else if (ChangesCells(tag))
        Edit([&] { Dispatch(tag); });
    else
        Dispatch(tag);
    GetActiveSheet().Redraw();
}

// Splits the tags by range among the handlers; the first match wins, and a tag outside all of them
// does nothing. Handlers expect DoOperator to have opened the edit that their tag needs, so
// calling Dispatch directly would skip it.
void TFrameCell5::Dispatch(Command tag)
{
    if (IsWithin(tag, Cut, Ellipsis))
        DoEditFormatCommand(tag);
    else if (IsWithin(tag, InsertCol, BestHeight))
        DoRowColCommand(tag);
    else if (IsWithin(tag, Print, PrintPreview))
        DoPrintCommand(tag);
    else if (IsWithin(tag, Merge, ClearOutlines))
        DoMergeCommand(tag);
    else if (IsWithin(tag, RecalcAll, RecalcSheet))
        DoCalculateCommand(tag);
    else if (IsWithin(tag, Find, ExportToExcel))
        DoInsertCommand(tag);
    else if (tag == AdjustTemplate)
        AdjustDocumentTemplate();
    else if (tag == ToggleZeros)
        ToggleZeroDisplay();
}

void TFrameCell5::SetCurBorderLineSize(BorderKind kind)
{
    // The kind is stored first because DoOperator carries only the tag; DrawSelectionBorders reads
    // it from the member. It stays in force for later plain DrawBorder commands.
    FBorderLineKind = kind;
    DoOperator(DrawBorder);
}

void TFrameCell5::SetCurClearBorderLineType(BorderKind kind)
{
    FClearBorderLineKind = kind;
    DoOperator(EraseBorder);
}

void TFrameCell5::SetCurFillType(FillKind kind)
{
    FFillKind = kind;
    DoOperator(Fill);
}

// Insertions, breaks and freezing work from the current cell, while deletions and best fit take
// the whole selection. Check items have already toggled, so IsChecked gives the wanted state and
// not the old one.
void TFrameCell5::DoRowColCommand(Command tag)
{
    const CursorScope hourglass;
    TCellSheet& sheet = GetActiveSheet();
    const auto [col, row, index] = Cell5->CurrentAddress();
    const Block block = Selection();
    switch (tag) {
    case InsertCol:
        return sheet.InsertCols(col, 1, index);
    case InsertRow:
        return sheet.InsertRows(row, 1, index, true);
    case AppendCol:
        // Counts include the header line at index 0, so with ten columns the count is 11 and
        // inserting at 11 puts the new column after the last.
        return sheet.InsertCols(sheet.GetColCount(index), 1, index);
    case AppendRow:
        return sheet.InsertRows(sheet.GetRowCount(index), 1, index, true);
    case DeleteCols:
        return sheet.DeleteCols(block.Col1, block.Width(), index);
    case DeleteRows:
        return sheet.DeleteRows(block.Row1, block.Height(), index);
    case CropSheet:
        // Keeps what lies before the current cell and drops its own row and column too: from
        // column 6, row 11, five columns and ten rows remain.
        return ResizeSheet(col - 1, row - 1);
    case RowPageBreak:
        return sheet.SetRowPageBreak(row, Toolbars().IsChecked(tag));
    case ColPageBreak:
        return sheet.SetColPageBreak(col, Toolbars().IsChecked(tag));
    case ShowPageBreaks:
        return sheet.ShowPageBreaks(Toolbars().IsChecked(tag));
    case Scale:
        // The list shows percentages, so "75%" loses its sign and becomes a factor of 0.75.
        return sheet.SetScreenScale(index, StrToInt(Toolbars().CmbScale->currentText().remove('%')) / 100.0);
    case GridLines:
        return sheet.ShowGridLines(index, Toolbars().IsChecked(tag));
    case Freeze:
        // Freezes the lines before the current cell: in row 4 the range is rows 1 to 3. An
        // unchecked item passes -1 as the end for both directions.
        sheet.SetFrozenRows(1, Toolbars().IsChecked(tag) ? row - 1 : -1);
        return sheet.SetFrozenCols(1, Toolbars().IsChecked(tag) ? col - 1 : -1);
    case InputFormula:
        return sheet.InputFormula(col, row);
    case Command::FillFormulas:
        return sheet.FillFormulaSeries();
    case MoveRowUp:
    case MoveRowDown:
        return MoveLine(Lines::Rows, tag == MoveRowUp ? -1 : 1);
    case MoveColLeft:
    case MoveColRight:
        return MoveLine(Lines::Cols, tag == MoveColLeft ? -1 : 1);
    case BestWidth:
        return sheet.BestFitColWidths(block.Col1, block.Row1, block.Col2, block.Row2, index);
    case BestHeight:
        return sheet.BestFitRowHeights(block.Col1, block.Row1, block.Col2, block.Row2, index);
    default:
        return;
    }
}

// ReshapeBefore is asked first and a refusal ends quietly, whereas a size below one row or column
// throws. Both happen before anything is changed.
void TFrameCell5::ResizeSheet(int cols, int rows)
{
    if (!Allows(ReshapeBefore))
        return;
    if (cols < 1 || rows < 1)
        throw Error("表页至少要保留一行和一列。");
    // The sizes count body lines only, so one is added for the header: five columns are set as a
    // count of 6. One Edit holds both counts, which keeps them together in the undo.
    Edit([&] {
        GetActiveSheet().SetColCount(ActiveSheetIndex(), cols + 1);
        GetActiveSheet().SetRowCount(ActiveSheetIndex(), rows + 1);
    });
}

// Swaps the current line with the one next to it. In row 5 a step of -1 gives source 5 and target
// 4, and the cursor then follows its line to row 4 in the same column.
void TFrameCell5::MoveLine(Lines lines, int step)
{
    const CellAddress at = Cell5->CurrentAddress();
    const bool isRow = lines == Lines::Rows;
    const int source = at.Pos().Along(lines);
    const int target = source + step;
    // The range test comes first, so at the edge of the body the move does nothing and
    // MoveCellBefore is not asked about a line that does not exist.
    if (!Cell5->Doc().Structure().SheetAt(at.Sheet).Body().Along(lines).Contains(target) ||
        !Allows(MoveCellBefore, Cell5, source, target, at.Sheet, isRow))
        return;
    ExchangeLines(Cell5->Doc(), at.Sheet, lines, source, target);
    // MoveCellAfter is told after the exchange but before the cursor moves, so a handler still
    // finds the cursor on the source line.
    Notify(MoveCellAfter, Cell5, source, target, at.Sheet, isRow);
    GetActiveSheet().MoveTo(isRow ? at.Col : target, isRow ? target : at.Row);
}

void TFrameCell5::DoPrintCommand(Command tag)
{
    if (tag == Print)
        GetActiveSheet().Print(PrintMode::WithDialog, ActiveSheetIndex());
    else
        GetActiveSheet().PrintPreview();
}

void TFrameCell5::DoMergeCommand(Command tag)
{
    TCellSheet& sheet = GetActiveSheet();
    // Merging needs all four bounds; the outline commands use only the pair of their own
    // direction, whatever the selection's extent in the other.
    const auto [col1, row1, col2, row2] = Selection();
    switch (tag) {
    case Merge:
        return sheet.MergeCells(col1, row1, col2, row2);
    case Unmerge:
        return sheet.UnmergeCells(col1, row1, col2, row2);
    case MergeRows:
        return sheet.MergeEachRow(col1, row1, col2, row2);
    case MergeCols:
        return sheet.MergeEachCol(col1, row1, col2, row2);
    case AddRowOutline:
        return sheet.AddRowOutline(row1, row2);
    case DeleteRowOutline:
        return sheet.DeleteRowOutline(row1, row2);
    case AddColOutline:
        return sheet.AddColOutline(col1, col2);
    case DeleteColOutline:
        return sheet.DeleteColOutline(col1, col2);
    case ClearOutlines:
        return sheet.ClearOutlines();
    default:
        return;
    }
}

void TFrameCell5::DoCalculateCommand(Command tag)
{
    TCellSheet& sheet = GetActiveSheet();
    const Block block = Selection();
    const auto sum = [&](SumType type) { sheet.AutoSum(block.Col1, block.Row1, block.Col2, block.Row2, type); };
    switch (tag) {
    case RecalcAll:
        return sheet.RecalcAll();
    case RecalcSheet:
        return sheet.RecalcSheet(ActiveSheetIndex());
    case SumUp:
        return sum(SumType::Up);
    case SumDown:
        return sum(SumType::Down);
    case SumLeft:
        return sum(SumType::Left);
    case SumRight:
        return sum(SumType::Right);
    case SumBoth:
        return sum(SumType::Both);
    case ReadOnly: {
        TCellInfo info;
        // The item's new state decides: checked makes the selection read-only, unchecked makes it
        // normal again. The mask limits the write to the cell type.
        info.CellType = Toolbars().IsChecked(tag) ? CellType::ReadOnly : CellType::Normal;
        return FormatSelection(info, CellMask::CellType);
    }
    case SortAscending:
    case SortDescending:
        return sheet.SortSelection(tag == SortAscending);
    // Uses the kind last given to SetCurFillType, or Down before any was chosen.
    case Fill:
        return sheet.FillSelection(FFillKind);
    case Command::FillSeries:
        return sheet.FillSeriesDialog();
    default:
        return;
    }
}

// The last branch takes whatever is not named above it, so a command added between Find and
// ExportToExcel needs its own branch or it opens the export dialog.
void TFrameCell5::DoInsertCommand(Command tag)
{
    TCellSheet& sheet = GetActiveSheet();
    if (tag == Find)
        sheet.ShowFindDialog();
    else if (tag == Command::Chart)
        sheet.ChartWizard();
    else if (tag == Picture)
        sheet.InsertPictureDialog();
    else if (tag == Hyperlink)
        sheet.InsertHyperlink();
    else if (tag == Barcode)
        sheet.InsertBarcode();
    else
        sheet.ExportWithDialog(ExportKind::Excel);
}

} // namespace zorvik
