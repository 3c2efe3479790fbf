#include "spreadsheet/model/history.h"

#include <algorithm>
#include <utility>

namespace zorvik {

namespace {

constexpr size_t MaxSteps = 100;

Step Transfer(std::vector<Step>& from, std::vector<Step>& to)
{
    to.push_back(std::move(from.back()));
    from.pop_back();
    return to.back();
}

} // namespace

void History::Begin(const Workbook& book)
{
    FOpen = Step{book, book, Reach::Nothing};
}

Step History::Commit(const Workbook& book)
{
    Step step = *std::exchange(FOpen, std::nullopt);
    step.After = book;
    if (step.Extent != Reach::Nothing) {
        if (FDone.size() == MaxSteps)
            FDone.erase(FDone.begin());
        FDone.push_back(step);
        FUndone.clear();
        FHoldsWholeSteps = FHoldsWholeSteps || step.Extent > Reach::InPlace;
    }
    return step;
}

Step History::Abandon()
{
    return *std::exchange(FOpen, std::nullopt);
}

void History::Restart(const Workbook& book)
{
    if (IsRecording())
        Begin(book);
}

void History::Split(const Workbook& book)
{
    if (IsRecording()) {
        Commit(book);
        Begin(book);
    }
}

// A step in place is undone cell by cell, which spares unrecorded writes but needs its addresses to hold. A wider step
// is undone by putting back whole sheets, which would lose such writes. Where the two clash the history gives way.
void History::Note(Reach reach)
{
    if (IsRecording())
        FOpen->Extent = std::max(FOpen->Extent, reach);
    else if (reach == Reach::Shifted || (reach != Reach::Nothing && FHoldsWholeSteps))
        Clear();
}

Step History::TakeUndo()
{
    return Transfer(FDone, FUndone);
}

Step History::TakeRedo()
{
    return Transfer(FUndone, FDone);
}

void History::Clear()
{
    FDone.clear();
    FUndone.clear();
    FHoldsWholeSteps = false;
}

} // namespace zorvik
