// The user's place in TCell5: the current sheet and cell, the selection and the scrolling.
#include "spreadsheet/view/cell5.h"
#include "spreadsheet/view/grid_view.h"

#include <algorithm>

namespace zorvik {

// Clamping means a stored index past the end still names a sheet: with 3 sheets, an ActiveSheet of
// 5 reads as 2. The book must hold at least one sheet, since std::clamp needs a range that is not
// reversed.
int TCell5::CurrentSheet() const
{
    const Workbook& book = FDocument.Structure();
    return std::clamp(book.ActiveSheet, 0, book.SheetCount() - 1);
}

const Sheet& TCell5::ShownSheet() const
{
    return FDocument.Structure().SheetAt(CurrentSheet());
}

void TCell5::SetCurrentSheet(int sheet)
{
    CommitEntry();
    const int old = CurrentSheet();
    if (sheet == old || !FDocument.Structure().HasSheet(sheet))
        return;
    // The active sheet changes before FollowActiveSheet runs, because that reads the new sheet's
    // label through ShownSheet.
    FDocument.SetActiveSheet(sheet);
    FollowActiveSheet();
    FGrid->Invalidate();
    ScheduleSync();
    // A copy, since handlers detach themselves while they switch sheets.
    if (const auto handler = OnSheetChanged)
        handler(old, sheet);
}

// FPlaceLabel still names the sheet being left, so its place is stored before the label is
// replaced. Places are keyed by label, not by index; a label with no stored place gets a default
// Place.
void TCell5::FollowActiveSheet()
{
    FOtherPlaces[FPlaceLabel] = FPlace;
    FPlaceLabel = ShownSheet().Label;
    FPlace = FOtherPlaces.value(FPlaceLabel);
    FGrid->Mouse().DeselectChart();
    FGrid->ForgetReveal();
}

// The place is stored as it was set and brought inside the sheet when read, so no change of shape has to tend it.
CellPos TCell5::Clamped(CellPos pos) const
{
    // The lower bound is applied last, so a body that ends at 0 still gives 1. In a body ending at
    // column 10, column 12 becomes 10 and column 0 becomes 1.
    const Block body = ShownSheet().Body();
    return {std::max(1, std::min(pos.Col, body.Col2)), std::max(1, std::min(pos.Row, body.Row2))};
}

CellPos TCell5::CurrentCell() const
{
    const CellPos anchor = Clamped(FPlace.Anchor);
    return FPlace.WholeMerges ? FGrid->FaceOf(anchor).TopLeft() : anchor;
}

CellAddress TCell5::CurrentAddress() const
{
    const CellPos pos = CurrentCell();
    return {pos.Col, pos.Row, CurrentSheet()};
}

Block TCell5::Selection() const
{
    const Block block = Block::Between(Clamped(FPlace.Anchor), Clamped(FPlace.Far));
    return FPlace.WholeMerges ? ShownSheet().WithWholeMerges(block) : block;
}

// Sets the place, then asks OnAllowMove, which therefore already sees the new cell. A refusal puts
// back the whole former Place, and OnSelChanged is not called.
void TCell5::Select(CellPos anchor, CellPos far, bool wholeMerges)
{
    CommitEntry();
    const Place before = FPlace;
    const CellPos oldCell = CurrentCell();
    const Block oldSelection = Selection();
    FPlace.Anchor = Clamped(anchor);
    FPlace.Far = Clamped(far);
    FPlace.WholeMerges = wholeMerges;
    FGrid->Mouse().DeselectChart();
    // Compares what is shown, not what is stored, so a place that resolves to the same cell and
    // block raises no event.
    if (CurrentCell() == oldCell && Selection() == oldSelection)
        return;
    FGrid->update();
    if (OnAllowMove && !OnAllowMove(oldCell, CurrentCell()))
        FPlace = before;
    else if (OnSelChanged)
        OnSelChanged(Selection());
}

void TCell5::MoveTo(CellPos pos)
{
    Select(pos, pos);
    // Reveals the resulting cell rather than `pos`, which may have been clamped or refused.
    FGrid->Reveal(CurrentCell());
}

void TCell5::GoTo(CellAddress at)
{
    SetCurrentSheet(at.Sheet);
    // The handler of the change may have turned it back.
    if (CurrentSheet() == at.Sheet)
        MoveTo(at.Pos());
}

void TCell5::SelectRange(const Block& block)
{
    Select(block.TopLeft(), block.BottomRight(), block.IsSingleCell());
}

void TCell5::CancelSelection()
{
    Select(FPlace.Anchor, FPlace.Anchor);
}

int TCell5::FirstScrolled(Lines lines) const
{
    const Span frozen = ShownSheet().Along(lines).Frozen;
    // With rows 1 and 2 frozen, a stored scroll of 1 answers 3.
    return std::max(Clamped(FPlace.Scroll).Along(lines), frozen.IsEmpty() ? 1 : frozen.Last + 1);
}

void TCell5::ScrollTo(Lines lines, int index)
{
    FGrid->ForgetReveal();
    int& first = lines == Lines::Cols ? FPlace.Scroll.Col : FPlace.Scroll.Row;
    if (first == index)
        return;
    first = index;
    ScheduleSync();
}

} // namespace zorvik
