// The undo and redo steps of a document. A step is the book before and after it; the two share all that is unchanged.
#pragma once

#include "spreadsheet/model/workbook.h"

#include <optional>
#include <vector>

namespace zorvik {

// How far a change reaches; each includes the one before it.
enum class Reach {
    Nothing,
    InPlace, // every address keeps its meaning
    Resized, // a sheet grew
    Shifted, // cells or sheets changed places
};

struct Step {
    Workbook Before;
    Workbook After;
    Reach Extent = Reach::Nothing;
};

class History {
public:
    bool IsRecording() const { return FOpen.has_value(); }
    void Begin(const Workbook& book);
    // The step, with Reach::Nothing and not kept when there was no change.
    Step Commit(const Workbook& book);
    // The open step, which is not kept.
    Step Abandon();
    // After an undo, a redo or a load in the midst of a command: the open step starts from here.
    void Restart(const Workbook& book);
    // Before an undo or a redo in the midst of a command: what it has changed so far becomes a step.
    void Split(const Workbook& book);

    // To be told of every change, recorded or not.
    void Note(Reach reach);

    bool CanUndo() const { return !FDone.empty(); }
    bool CanRedo() const { return !FUndone.empty(); }
    Step TakeUndo();
    Step TakeRedo();
    void Clear();

private:
    std::optional<Step> FOpen;
    std::vector<Step> FDone;
    std::vector<Step> FUndone;
    bool FHoldsWholeSteps = false;
};

} // namespace zorvik
