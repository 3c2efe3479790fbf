/*
 * Turns a key press into a move of the selection, an entry or an editing command. An open entry
 * gets the key first; without one, Escape cancels what the mouse has in hand, and other keys are
 * offered to Navigate, RunShortcut and StartTyping until one takes them. Moves are worked out as
 * cell positions by Stepped, on which Jumped, Tabbed and Paged build, and Arrive then applies them
 * to the selection. The place itself is kept in the control, so nothing is remembered here between
 * two keys.
 */
#include "spreadsheet/view/grid_keys.h"

#include "spreadsheet/view/cell5.h"
#include "spreadsheet/view/cell_editor.h"
#include "spreadsheet/view/grid_view.h"

#include <QKeyEvent>

namespace zorvik {
namespace {

// Changes one coordinate and keeps the other: {3, 5} with Lines::Rows and 9 gives {3, 9}.
CellPos WithLine(CellPos pos, Lines lines, int index)
{
    (lines == Lines::Cols ? pos.Col : pos.Row) = index;
    return pos;
}

bool IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

bool GridKeys::Press(QKeyEvent& event)
{
    if (CellEditor* entry = FView.Entry())
        return PressInEntry(event, *entry);
    if (event.key() == Qt::Key_Escape)
        return FView.Mouse().Cancel();
    return Navigate(event) || RunShortcut(event) || StartTyping(event);
}

bool GridKeys::PressInEntry(QKeyEvent& event, CellEditor& entry)
{
    const int key = event.key();
    // Arrows leave the entry only while it replaces the cell's content; otherwise they move within
    // the text. Home and End go to the text in both cases.
    const bool leaves = IsEnter(key) || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_PageUp ||
                        key == Qt::Key_PageDown || (IsArrow(key) && entry.Replacing);
    if (key == Qt::Key_Escape) {
        FView.CancelEntry();
    } else if (key == Qt::Key_F2) {
        // From here on the arrows belong to the text.
        entry.Replacing = false;
    } else if (IsEnter(key) && event.modifiers() & Qt::AltModifier) {
        // Must be tested before `leaves`, which is also true for Enter. The editor gets a plain
        // Return, without Alt, as its line break.
        QKeyEvent lineBreak(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        entry.Receive(lineBreak);
    } else if (leaves) {
        // Throws if the formula is faulty; Navigate is then not reached and the selection stays at
        // the open entry.
        FView.StoreEntry();
        Navigate(event);
    } else {
        FView.Mouse().ClearPreview();
        entry.Receive(event);
        return event.isAccepted();
    }
    return true;
}

bool GridKeys::Navigate(const QKeyEvent& event)
{
    const int key = event.key();
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool control = event.modifiers() & Qt::ControlModifier;
    const CellPos current = FControl.Clamped(FControl.FPlace.Anchor);
    // With Shift the far corner moves and the anchor stays.
    const CellPos from = shift ? FControl.Clamped(FControl.FPlace.Far) : current;
    const int direction = key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_PageUp ? -1 : 1;

    if (IsArrow(key)) {
        const Lines lines = key == Qt::Key_Left || key == Qt::Key_Right ? Lines::Cols : Lines::Rows;
        Arrive(control ? Jumped(from, lines, direction) : Stepped(from, lines, direction), shift);
    } else if (IsEnter(key)) {
        // Shift means backwards for Enter and Tab, so both start at the anchor and never extend
        // the selection.
        Arrive(Stepped(current, Lines::Rows, shift ? -1 : 1), false);
    } else if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !control) {
        // Qt reports Shift+Tab as Key_Backtab. Ctrl+Tab matches no branch here and is left to the
        // window.
        Arrive(Tabbed(current, shift || key == Qt::Key_Backtab ? -1 : 1), false);
    } else if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        if (control)
            FControl.SetCurrentSheet(FControl.CurrentSheet() + direction);
        else
            Arrive(Paged(from, direction), shift);
    } else if (key == Qt::Key_Home) {
        FControl.SetLeftCol(1);
        if (control)
            FControl.SetTopRow(1);
        Arrive({1, control ? 1 : from.Row}, shift);
    } else if (key == Qt::Key_End) {
        // From {2, 5} with a used block ending at {8, 40}, End goes to {8, 5} and Ctrl+End to {8,
        // 40}.
        const Block used = FControl.FDocument.Book().UsedBlock(FControl.CurrentSheet());
        Arrive({used.Col2, control ? used.Row2 : from.Row}, shift);
    } else {
        return false;
    }
    return true;
}

void GridKeys::Arrive(CellPos pos, bool extend)
{
    FControl.Select(extend ? FControl.FPlace.Anchor : pos, pos);
    FView.Reveal(FControl.FPlace.Far);
}

// The next line that can be seen, beyond the merged block if the cell is in one.
CellPos GridKeys::Stepped(CellPos from, Lines lines, int direction) const
{
    const Axis& axis = FControl.ShownSheet().Along(lines);
    const Span face = FView.FaceOf(from).Along(lines);
    // Starts beyond the merged block: from columns 2 to 4 a step goes to 5 or 1. Index 0 is the
    // header and never a result; lines without visible size are passed over.
    for (int index = direction > 0 ? face.Last + 1 : face.First - 1; index > 0 && index < axis.Count;
         index += direction)
        if (axis.VisibleSize(index) > 0)
            return WithLine(from, lines, index);
    // An unchanged position means that there is nothing further; Jumped and Tabbed test for it.
    return from;
}

// To the end of a run of filled cells, or over empty ones to the next filled one.
CellPos GridKeys::Jumped(CellPos from, Lines lines, int direction) const
{
    // A merged block counts as filled by its first cell, whichever of its cells is asked about.
    const auto filled = [this](CellPos pos) {
        return !FControl.ShownSheet().Cells.At(FView.FaceOf(pos).TopLeft()).Content.IsEmpty();
    };
    // With rows 2 to 5 and 9 filled, Ctrl+Down goes from 2 to 5, the end of the run, and from 5 to
    // 9. With nothing filled ahead it ends at the last visible row.
    CellPos pos = Stepped(from, lines, direction);
    const bool inRun = filled(from) && filled(pos);
    for (CellPos next = Stepped(pos, lines, direction); next != pos; next = Stepped(pos, lines, direction)) {
        if (inRun ? !filled(next) : filled(pos))
            break;
        pos = next;
    }
    return pos;
}

CellPos GridKeys::Tabbed(CellPos from, int direction) const
{
    if (const CellPos beside = Stepped(from, Lines::Cols, direction); beside != from)
        return beside;
    const CellPos wrapped = Stepped(from, Lines::Rows, direction);
    if (wrapped == from)
        return from;
    // Column 0 and column Count both lie just outside the cells, so one step from there finds the
    // first or last visible column of the new row.
    return Stepped({direction > 0 ? 0 : FControl.ShownSheet().Cols.Count, wrapped.Row}, Lines::Cols, direction);
}

CellPos GridKeys::Paged(CellPos from, int direction)
{
    const GridGeometry geometry = FView.Geometry();
    const GridAxis& rows = geometry.Along(Lines::Rows);
    CellPos pos = from;
    // Counts visible rows only, and stays put once the edge of the sheet is reached.
    for (int step = rows.LinesPerPage(); step > 0; --step)
        pos = Stepped(pos, Lines::Rows, direction);
    // The top moves by as many rows as the cell: from row 15 to 35, a top of 11 becomes 31, unless
    // MaxTop is less.
    FControl.SetTopRow(std::min(rows.Top() + pos.Row - from.Row, rows.MaxTop()));
    return pos;
}

// A shortcut that the settings or a read-only workbook forbid still counts as handled, so it does
// not go on to StartTyping or the window.
bool GridKeys::RunShortcut(const QKeyEvent& event)
{
    const bool editable = !FControl.WorkbookReadonly;
    const bool redoKey = event.key() == Qt::Key_Y && event.modifiers() == Qt::ControlModifier;
    if (event.matches(QKeySequence::Copy)) {
        if (FControl.AllowCopy)
            FControl.CopySelection();
    } else if (event.matches(QKeySequence::Cut)) {
        if (FControl.AllowCut && editable)
            FControl.CutSelection();
    } else if (event.matches(QKeySequence::Paste)) {
        if (FControl.AllowPaste && editable)
            FControl.PasteClipboard(Block::Of(FControl.CurrentCell()), {.Extend = FControl.ExtendPaste});
    } else if (event.matches(QKeySequence::Undo)) {
        FControl.Undo();
    } else if (event.matches(QKeySequence::Redo) || redoKey) {
        FControl.Redo();
    } else if (event.matches(QKeySequence::SelectAll)) {
        FControl.SelectRange(FControl.ShownSheet().Body());
    } else if (event.key() == Qt::Key_Delete) {
        DeleteSelected();
    } else if (event.key() == Qt::Key_F2) {
        FView.BeginEntry(FControl.CurrentCell(), EntryStart::Amend);
    } else if (event.key() == Qt::Key_Backspace) {
        // The entry opens empty. The modified flag makes that emptiness an edit, although nothing
        // has been typed.
        if (FView.BeginEntry(FControl.CurrentCell(), EntryStart::Replace))
            FView.Entry()->document()->setModified(true);
    } else {
        return false;
    }
    return true;
}

void GridKeys::DeleteSelected()
{
    if (FControl.WorkbookReadonly)
        return;
    if (const std::optional<int> chart = FView.Mouse().SelectedChart()) {
        // The list is changed as a copy and handed over whole. The chart is deselected before the
        // edit because its index would afterwards name the next chart.
        QList<Chart> charts = FControl.ShownSheet().Charts;
        charts.removeAt(*chart);
        FView.Mouse().DeselectChart();
        Document& document = FControl.Doc();
        document.UserEdit([&] { document.SetCharts(FControl.CurrentSheet(), charts); });
    } else if (FControl.Selection() != FView.FaceOf(FControl.CurrentCell()) ||
               FView.MayChange(FControl.CurrentCell())) {
        // A single cell gets here only if MayChange agrees, which otherwise shows the read-only
        // hint.
        FControl.ClearSelection(ClearWhat::Contents);
    }
}

bool GridKeys::StartTyping(QKeyEvent& event)
{
    const QString text = event.text();
    // Enter, Escape and the like can carry a control character as their text, which must not start
    // an entry.
    if (text.isEmpty() || text.front().category() == QChar::Other_Control ||
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const CellPos pos = FControl.CurrentCell();
    if (text == " " && FControl.ShownSheet().Cells.At(pos).Extras().CheckBox)
        FView.ToggleCheckBox(pos);
    else if (FView.BeginEntry(pos, EntryStart::Replace))
        FView.Entry()->Receive(event);
    // The key is used up even when the cell refused the entry.
    return true;
}

} // namespace zorvik
