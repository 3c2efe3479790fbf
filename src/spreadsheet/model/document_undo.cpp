// The user's edits to a document, and their undoing and redoing.
#include "spreadsheet/formula/calculator.h"
#include "spreadsheet/model/document.h"
#include "spreadsheet/model/history.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <vector>

namespace zorvik {

namespace {

// Repeats a step's change to one part of the book, and leaves a part alone that the step did not touch.
template <typename Part>
bool ReplayPart(Part& part, const Part& from, const Part& to)
{
    if (from == to)
        return false;
    part = to;
    return true;
}

bool ReplayAxis(Axis& axis, const Axis& from, const Axis& to)
{
    // The parts are joined with |= and not ||, which would stop at the first change and leave the
    // later parts unreplayed.
    bool changed = ReplayPart(axis.Sizes, from.Sizes, to.Sizes);
    changed |= ReplayPart(axis.Breaks, from.Breaks, to.Breaks);
    changed |= ReplayPart(axis.Outlines, from.Outlines, to.Outlines);
    changed |= ReplayPart(axis.Frozen, from.Frozen, to.Frozen);
    return changed;
}

BookChange ReplayLayout(Sheet& sheet, const Sheet& from, const Sheet& to)
{
    bool changed = ReplayAxis(sheet.Cols, from.Cols, to.Cols);
    changed |= ReplayAxis(sheet.Rows, from.Rows, to.Rows);
    changed |= ReplayPart(sheet.Merges, from.Merges, to.Merges);
    changed |= ReplayPart(sheet.Charts, from.Charts, to.Charts);
    changed |= ReplayPart(sheet.View, from.View, to.View);
    changed |= ReplayPart(sheet.Print, from.Print, to.Print);
    if (ReplayPart(sheet.Label, from.Label, to.Label))
        return BookChange::Sheets;
    return changed ? BookChange::Layout : BookChange::Cells;
}

bool SameEntry(const Cell& a, const Cell& b)
{
    // A formula's result does not count: =A1*2 that showed 4 and now shows 6 is the same entry,
    // while a plain 4 turned into 6 is not.
    return a.FormulaText() == b.FormulaText() && (a.HasFormula() || a.Content == b.Content);
}

} // namespace

void Document::UserEdit(const std::function<void()>& command)
{
    // A command run inside another joins the outer step, so both are undone together. What it
    // throws, unless caught on the way, reaches the outer call, which puts the book back.
    if (FHistory->IsRecording())
        return command();

    RequireIdle();
    const bool wasModified = FModified;
    FHistory->Begin(Book());
    try {
        command();
    } catch (...) {
        // Abandon closes the step first, so the Restart in Replay does nothing. The step's After
        // is still the book it began with, so the present book is compared instead, as a copy
        // because Replay writes to FBook meanwhile. Reach::Shifted puts back whole sheets however
        // small the change was.
        const Step failed = FHistory->Abandon();
        if (failed.Extent != Reach::Nothing) {
            Replay(Workbook(FBook), failed.Before, Reach::Shifted);
            FModified = wasModified;
        }
        throw;
    }
    // The step is closed before the announcements, so an edit that OnCellEdited makes does not end
    // up in it.
    const Step step = FHistory->Commit(Book());
    AnnounceEdits(step.Before, step.After, step.Extent);
}

void Document::UnprotectedEdit(const std::function<void()>& command)
{
    const QScopedValueRollback lifted(FProtecting, false);
    UserEdit(command);
}

bool Document::IsProtected(CellAddress at) const
{
    return FProtecting && FHistory->IsRecording() && FBook.StyleAt(at).IsReadOnly();
}

bool Document::CanUndo() const
{
    return FHistory->CanUndo();
}

bool Document::CanRedo() const
{
    return FHistory->CanRedo();
}

void Document::Undo()
{
    RequireIdle();
    // Within a command, what it has changed so far becomes the newest step and is the first to be
    // undone. This has to precede CanUndo, which may turn true by it.
    FHistory->Split(Book());
    if (!CanUndo())
        return;
    const Step step = FHistory->TakeUndo();
    Replay(step.After, step.Before, step.Extent);
    AnnounceEdits(step.After, step.Before, step.Extent);
}

void Document::Redo()
{
    RequireIdle();
    // If the running command has already changed something, this clears the redo steps and the
    // call ends below.
    FHistory->Split(Book());
    if (!CanRedo())
        return;
    const Step step = FHistory->TakeRedo();
    Replay(step.Before, step.After, step.Extent);
    AnnounceEdits(step.Before, step.After, step.Extent);
}

void Document::ClearHistory()
{
    FHistory->Clear();
}

// The tables of styles, colours, fonts and pictures only grow, so they serve every step as they are.
void Document::Replay(const Workbook& from, const Workbook& to, Reach reach)
{
    BookChange change = BookChange::Cells;
    if (reach > Reach::InPlace) {
        FBook.Sheets = to.Sheets;
        // The active sheet is not replayed, only kept in range: index 3 becomes 2 when three
        // sheets are left.
        FBook.ActiveSheet = std::min(FBook.ActiveSheet, FBook.SheetCount() - 1);
        FCalculator->BookReplaced(IsManualCalc());
        change = BookChange::Sheets;
    } else {
        for (int sheet = 0; sheet < to.SheetCount(); ++sheet) {
            const Sheet &was = from.Sheets[sheet], &becomes = to.Sheets[sheet];
            was.Cells.ForEachDifference(becomes.Cells, [&](CellPos pos) {
                ReplayCell({pos.Col, pos.Row, sheet}, from, to);
            });
            change = std::max(change, ReplayLayout(FBook.Sheets[sheet], was, becomes));
        }
    }
    ReplayPart(FBook.Names, from.Names, to.Names);
    ReplayPart(FBook.Properties, from.Properties, to.Properties);
    if (ReplayPart(FBook.ShowPageBreaks, from.ShowPageBreaks, to.ShowPageBreaks))
        change = std::max(change, BookChange::Layout);

    // Inside a command the open step now begins at the replayed book, so that its commit does not
    // span the undo or redo as well.
    FHistory->Restart(Book());
    FModified = true;
    Notify(change);
}

// A formula's result is calculated anew rather than put back: what it draws on may have been written since.
void Document::ReplayCell(CellAddress at, const Workbook& from, const Workbook& to)
{
    const Cell &was = from.CellAt(at), &becomes = to.CellAt(at);
    if (was != becomes) {
        // Starting from the live cell keeps whichever of entry and attachments the step left
        // alone, with anything written there since.
        Cell cell = FBook.CellAt(at);
        if (!SameEntry(was, becomes)) {
            cell.Content = becomes.Content;
            cell.Calculation = becomes.Calculation;
        }
        ReplayPart(cell.Attached, was.Attached, becomes.Attached);
        Store(at, std::move(cell));
    }
    if (const StyleId style = to.Sheets[at.Sheet].Cells.StyleAt(at.Pos());
        style != from.Sheets[at.Sheet].Cells.StyleAt(at.Pos()))
        FBook.Sheets[at.Sheet].Cells.SetStyle(at.Pos(), style);
}

void Document::AnnounceEdits(const Workbook& from, const Workbook& to, Reach reach) const
{
    // After a shift the same address may name different cells in the two books, so a comparison
    // would report moved cells as edited.
    if (!OnCellEdited || reach == Reach::Nothing || reach == Reach::Shifted)
        return;
    for (int sheet = 0; sheet < to.SheetCount(); ++sheet) {
        from.Sheets[sheet].Cells.ForEachDifference(to.Sheets[sheet].Cells, [&](CellPos pos) {
            const CellAddress at{pos.Col, pos.Row, sheet};
            if (!SameEntry(from.CellAt(at), to.CellAt(at)))
                OnCellEdited(at);
        });
    }
}

} // namespace zorvik
