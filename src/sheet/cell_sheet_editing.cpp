// TCellSheet: clearing, copying, undo, auto-sum, and the control's own commands on the selection.
#include "sheet/cell_sheet.h"

#include "platform/prompts.h"
#include "spreadsheet/dialogs/edit_dialogs.h"
#include "spreadsheet/dialogs/insert_commands.h"
#include "spreadsheet/model/sort.h"
#include "spreadsheet/view/cell5.h"

namespace zorvik {
namespace {

PasteOptions OptionsFor(PasteWhat what, PasteBlanks blankMode)
{
    return {.What = what, .SkipBlanks = blankMode == PasteBlanks::Skip};
}

/// Why the block is too small for that kind of sum; empty when it is not.
QString SumRefusal(const Block& block, SumType type)
{
    const bool narrow = block.Col1 == block.Col2;
    const bool flat = block.Row1 == block.Row2;
    if (type == SumType::Both && (narrow || flat))
        return "请选择两行两列以上的矩形区域";
    if ((type == SumType::Left || type == SumType::Right) && narrow)
        return "请选择两列以上的矩形区域";
    if ((type == SumType::Up || type == SumType::Down) && flat)
        return "请选择两行以上的矩形区域";
    return {};
}

} // namespace

void TCellSheet::ClearSelection(ClearWhat mode)
{
    CellControl->ClearSelection(mode);
}

void TCellSheet::ClearRange(int col1, int row1, int col2, int row2, int sheet, ClearWhat mode)
{
    ClearBlock(Doc(), sheet, {col1, row1, col2, row2}, mode);
}

void TCellSheet::CopyRange(int col1, int row1, int col2, int row2)
{
    LastCopiedBlock = {col1, row1, col2, row2};
    CellControl->CopyRange(LastCopiedBlock);
}

void TCellSheet::CutRange(int col1, int row1, int col2, int row2)
{
    LastCopiedBlock = {col1, row1, col2, row2};
    CellControl->CutRange(LastCopiedBlock);
}

void TCellSheet::CopySelection()
{
    LastCopiedBlock = CellControl->Selection();
    CellControl->CopySelection();
}

void TCellSheet::CutSelection()
{
    LastCopiedBlock = CellControl->Selection();
    CellControl->CutSelection();
}

void TCellSheet::PasteWithEvents(CellPos at, PasteSize sizeMode, const std::function<void(const Block&)>& paste)
{
    if (!Allows(OnPasteBefore, CellControl, LastCopiedBlock, GetCurrentSheet()))
        return;
    CellControl->ExtendPaste = true;
    const Block selection = CellControl->Selection();
    paste(sizeMode == PasteSize::FillSelection && at == CellControl->CurrentCell() ? selection : Block::Of(at));
    Notify(OnPasteAfter, CellControl, at.Col, at.Row, GetCurrentSheet());
}

void TCellSheet::PasteSpecial(int col, int row, PasteWhat what, PasteBlanks blankMode, PasteSize sizeMode)
{
    PasteWithEvents({col, row}, sizeMode,
                    [&](const Block& target) { CellControl->PasteLastCopied(target, OptionsFor(what, blankMode)); });
}

void TCellSheet::PasteClipboard(int col, int row, PasteWhat what, PasteBlanks blankMode, PasteSize sizeMode)
{
    PasteWithEvents({col, row}, sizeMode,
                    [&](const Block& target) { CellControl->PasteClipboard(target, OptionsFor(what, blankMode)); });
}

void TCellSheet::Paste()
{
    PasteClipboard(GetCurrentCol(), GetCurrentRow(), PasteWhat::Everything, PasteBlanks::Paste, PasteSize::AsCopied);
}

void TCellSheet::Undo()
{
    CellControl->Undo();
}

void TCellSheet::Redo()
{
    CellControl->Redo();
}

bool TCellSheet::GetStateFlag() const
{
    return Doc().CanUndo();
}

void TCellSheet::SetControlFlag(bool value)
{
    CellControl->AllowUndo = value;
}

void TCellSheet::Dispatch158()
{
    Doc().ClearHistory();
}

void TCellSheet::AutoSum(int col1, int row1, int col2, int row2, SumType sumType)
{
    if (const QString refusal = SumRefusal({col1, row1, col2, row2}, sumType); !refusal.isEmpty()) {
        ShowWarning(refusal);
        return;
    }
    const bool both = sumType == SumType::Both;
    const auto write = [&](int col, int row, const Block& summed) {
        const QString range =
            both ? BlockName(summed) : CellName(summed.TopLeft()) + ':' + CellName(summed.BottomRight());
        SetCellFormula(col, row, GetCurrentSheet(), "SUM(" + range + ')');
    };
    for (int row = row1; row <= row2; ++row) {
        if (sumType == SumType::Left)
            write(col1, row, {col1 + 1, row, col2, row});
        else if (sumType == SumType::Right || both)
            write(col2, row, {col1, row, col2 - 1, row});
    }
    for (int col = col1; col <= col2; ++col) {
        if (sumType == SumType::Up)
            write(col, row1, {col, row1 + 1, col, row2});
        else if (sumType == SumType::Down || both)
            write(col, row2, {col, row1, col, row2 - 1});
    }
    if (both)
        write(col2, row2, {col1, row1, col2 - 1, row2 - 1});
    Redraw();
}

void TCellSheet::FillSelection(FillKind mode)
{
    Doc().UserEdit([&] { FillBlock(Doc(), GetCurrentSheet(), CellControl->Selection(), mode); });
}

void TCellSheet::FillSeriesDialog()
{
    ShowSeriesDialog(*CellControl);
}

void TCellSheet::FillFormulaSeries()
{
    Doc().UserEdit([&] { FillFormulas(Doc(), GetCurrentSheet(), CellControl->Selection()); });
}

void TCellSheet::InputFormula(int col, int row)
{
    ShowFormulaDialog(*CellControl, {col, row});
}

void TCellSheet::ShowFindDialog()
{
    zorvik::ShowFindDialog(*CellControl);
}

void TCellSheet::SortSelection(bool ascending)
{
    const Block block = CellControl->Selection();
    const bool oneRow = block.Height() == 1;
    if (oneRow == (block.Width() == 1)) {
        ShowSortDialog(*CellControl, ascending);
        return;
    }
    const SortKey key{oneRow ? block.Row1 : block.Col1, ascending};
    Doc().UserEdit([&] { SortBlock(Doc(), GetCurrentSheet(), block, oneRow ? Lines::Cols : Lines::Rows, {key}); });
}

int TCellSheet::InsertHyperlink()
{
    return RunInsertHyperlink(CellControl, Doc(), CellControl->CurrentAddress());
}

void TCellSheet::InsertPictureDialog()
{
    RunInsertPicture(CellControl, Doc(), CellControl->CurrentAddress());
}

void TCellSheet::InsertBarcode()
{
    RunInsertBarcode(CellControl, Doc(), CellControl->CurrentAddress());
}

int TCellSheet::ChartWizard()
{
    return RunChartWizard(CellControl, Doc(), GetCurrentSheet(), CellControl->Selection());
}

int TCellSheet::SortSheetsDialog()
{
    return ShowSheetOrderDialog(*CellControl);
}

void TCellSheet::ShowCellFormatDialog()
{
    zorvik::ShowCellFormatDialog(*CellControl);
}

void TCellSheet::FormatPainter()
{
    CellControl->StartFormatPainter();
}

} // namespace zorvik
