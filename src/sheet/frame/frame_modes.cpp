// TFrameCell5: picking rows and columns by check boxes, hiding zeros, and adjusting the book's template.
#include "sheet/frame/frame_cell5.h"

#include "platform/guard.h"
#include "platform/prompts.h"
#include "sheet/dialogs/template_adjuster.h"
#include "sheet/frame/frame_toolbars.h"

#include <QAction>

#include <utility>

namespace zorvik {
namespace {

constexpr int PickingRowHeight = 18;
constexpr int PickingColWidth = 72;
constexpr int FirstPickedLine = 2;

/// The check box of a row stands in column 1, that of a column in row 1.
CellAddress BoxOf(Lines lines, int index, int sheet)
{
    // A CellAddress takes the column first, then the row: the box of row 5 is {1, 5, sheet}, that
    // of column 5 is {5, 1, sheet}.
    return lines == Lines::Rows ? CellAddress{1, index, sheet} : CellAddress{index, 1, sheet};
}

void ShowHeaders(Document& document, int sheet, bool shown)
{
    // Works on a copy of the view options and hands the whole set back, so the options other than
    // the two headers keep their values.
    ViewOptions view = document.Structure().SheetAt(sheet).View;
    view.RowHeaders = view.ColHeaders = shown;
    document.SetViewOptions(sheet, view);
}

void AddCheckBoxes(Document& document, int sheet)
{
    document.InsertLines(sheet, Lines::Rows, 1, 1);
    document.SetLineSize(sheet, Lines::Rows, 1, PickingRowHeight);
    document.InsertLines(sheet, Lines::Cols, 1, 1);
    document.SetLineSize(sheet, Lines::Cols, 1, PickingColWidth);
    for (const Lines lines : {Lines::Rows, Lines::Cols}) {
        // Count is one past the last index, and it is read after both insertions. A sheet with
        // rows 1 to 3 now has rows 1 to 4 and a Count of 5, so rows 2, 3 and 4 get boxes.
        const int count = document.Structure().SheetAt(sheet).Along(lines).Count;
        for (int index = FirstPickedLine; index < count; ++index) {
            document.SetStyle(BoxOf(lines, index, sheet), {});
            document.EditExtras(BoxOf(lines, index, sheet), [](CellExtras& extras) { extras.CheckBox = QString(); });
        }
    }
}

/// Lines inserted in the meantime have none, so one is enough.
bool HasCheckBoxes(const Document& document, Lines lines, int sheet)
{
    const Workbook& book = document.Structure();
    const int count = book.SheetAt(sheet).Along(lines).Count;
    for (int index = FirstPickedLine; index < count; ++index) {
        if (book.CellAt(BoxOf(lines, index, sheet)).Extras().CheckBox)
            return true;
    }
    // With no line beyond the box line there is nothing to carry a box, so a Count of 2 still
    // passes. With a Count of 5 and no box found the answer is false.
    return count == FirstPickedLine;
}

/// The runs of unticked lines, the last one first.
QList<Span> UnpickedRuns(const Workbook& book, Lines lines, int sheet)
{
    QList<Span> runs;
    for (int index = book.SheetAt(sheet).Along(lines).Count - 1; index >= FirstPickedLine; --index) {
        // A ticked box reads as the number 1. Other content counts as unticked, and so does a line
        // inserted later that has no box.
        if (book.CellAt(BoxOf(lines, index, sheet)).Content.Number() == 1)
            continue;
        if (runs.isEmpty() || runs.last().First != index + 1)
            runs.append({index, index});
        runs.last().First = index;
    }
    return runs;
}

} // namespace

void TFrameCell5::ToggleRowColSelection()
{
    // A negative sheet index means that picking is off. Permission is asked for switching on
    // alone, so a user can leave the mode even when reshaping is not allowed.
    const bool on = FRowColSelectSheet < 0;
    if (on && !Allows(ReshapeBefore))
        return;
    // The picking toolbar hides with the top dock while it stands there, so the dock is shown
    // before the toolbar is switched.
    SetDockVisible(true);
    RowColSelectMode(on);
    ShowRowColToolbar(on);
}

void TFrameCell5::TBItem38Click()
{
    RowColSelectMode(false);
    ShowRowColToolbar(false);
}

void TFrameCell5::ShowRowColToolbar(bool visible)
{
    // ApplyToUnpicked reads from the caption whether to hide or to show. A caption left over from
    // an earlier round would make the first click show lines instead of hiding them.
    Toolbars().ResetPickingCaptions();
    Toolbars().SwitchOn(RowColToolbarName, visible);
}

bool TFrameCell5::IsRowColSelecting() const
{
    // Sheets may have been moved, or the boxes deleted, since: then row 1 and column 1 hold somebody's figures.
    return HasCheckBoxes(Cell5->Doc(), Lines::Rows, FRowColSelectSheet) &&
           HasCheckBoxes(Cell5->Doc(), Lines::Cols, FRowColSelectSheet);
}

void TFrameCell5::RowColSelectMode(bool on)
{
    Document& document = Cell5->Doc();
    // Asking for the state that already holds does nothing. Without this, a second call to switch
    // on would insert another row and column of boxes.
    if (on == (FRowColSelectSheet >= 0))
        return;
    if (on) {
        AddCheckBoxes(document, ActiveSheetIndex());
        FRowColSelectSheet = ActiveSheetIndex();
        ShowHeaders(document, FRowColSelectSheet, false);
    } else {
        // Row 1 and column 1 are deleted only while they still carry boxes. Otherwise they stay,
        // and leaving the mode just brings the headers back.
        if (IsRowColSelecting()) {
            document.DeleteLines(FRowColSelectSheet, Lines::Rows, 1, 1);
            document.DeleteLines(FRowColSelectSheet, Lines::Cols, 1, 1);
        }
        // The exchange hands over the old sheet index and marks picking as off in the same step.
        ShowHeaders(document, std::exchange(FRowColSelectSheet, -1), true);
    }
    // Earlier steps were made with the cells in other places.
    document.ClearHistory();
}

void TFrameCell5::TBItemDelOrHideRowClick(QAction& item, UnpickedAction action)
{
    ApplyToUnpicked(Lines::Rows, item, action);
}

void TFrameCell5::TBItemDelOrHideColClick(QAction& item, UnpickedAction action)
{
    ApplyToUnpicked(Lines::Cols, item, action);
}

void TFrameCell5::ApplyToUnpicked(Lines lines, QAction& item, UnpickedAction action)
{
    if (!IsRowColSelecting())
        return;
    Document& document = Cell5->Doc();
    const int sheet = FRowColSelectSheet;
    // The caption doubles as the state of the toggle: while it starts with "隐藏" the click hides,
    // otherwise it shows. The delete items do not use the result.
    const bool hiding = item.text().startsWith("隐藏");
    // Lines that are shown again get their best size, since the size they had before hiding is not
    // kept anywhere here.
    const auto bestSize = [&](int index) {
        return lines == Lines::Rows ? Cell5->BestRowHeight(index, sheet) : Cell5->BestColWidth(index, sheet);
    };
    Edit([&] {
        for (const Span run : UnpickedRuns(document.Structure(), lines, sheet)) {
            if (action == UnpickedAction::Delete) {
                document.DeleteLines(sheet, lines, run.First, run.Count());
                continue;
            }
            for (int index = run.First; index <= run.Last; ++index)
                document.SetLineSize(sheet, lines, index, hiding ? 0 : bestSize(index));
        }
    });
    // "隐藏未选中的行" becomes "显示未选中的行" after hiding, and turns back after showing.
    if (action == UnpickedAction::Hide)
        item.setText(hiding ? item.text().replace("隐藏", "显示") : item.text().replace("显示", "隐藏"));
}

void TFrameCell5::ToggleZeroDisplay()
{
    const ZeroDisplay zero = ZerosHidden() ? ZeroDisplay::Shown : ZeroDisplay::Hidden;
    Document& document = Cell5->Doc();
    const int sheet = ActiveSheetIndex();
    // The whole body gets the same setting, because ZerosHidden answers true only when no cell of
    // the body differs.
    document.EditStyles(sheet, document.Structure().SheetAt(sheet).Body(),
                        [zero](CellStyle& style) { style.Zero = zero; });
    FZeroSheet = sheet;
}

bool TFrameCell5::ZerosHidden()
{
    // The command's undo step restores the cells, so they, rather than a flag of the frame's own, tell what it left.
    const Workbook& book = Cell5->Doc().Structure();
    // A remembered sheet that the book does not have counts as showing its zeros, so the next
    // toggle hides them on the active sheet.
    if (!book.HasSheet(FZeroSheet))
        return false;
    const Block body = book.SheetAt(FZeroSheet).Body();
    for (int row = body.Row1; row <= body.Row2; ++row) {
        for (int col = body.Col1; col <= body.Col2; ++col) {
            if (book.StyleAt({col, row, FZeroSheet}).Zero != ZeroDisplay::Hidden)
                return false;
        }
    }
    return true;
}

void TFrameCell5::AdjustDocumentTemplate()
{
    // The name and password are copies, as the document they come from is opened anew at the end.
    // The dialog works on the file, so a book without a file name has nothing to adjust.
    const QString fileName = Cell5->Doc().FileName().trimmed();
    if (fileName.isEmpty())
        return;
    const QString password = Cell5->Doc().Structure().Password;
    TfrmHeigthSet editor;
    editor.Cell51->Doc().Open(fileName, password);
    editor.setWindowTitle('[' + fileName + "]文档模板调整");
    ShowModal(editor);
    // The file is read again whatever the dialog answered, so that the frame shows what was stored
    // there. An error in reading is ignored.
    RunIgnoringErrors([&] { Cell5->Doc().Open(fileName, password); });
}

} // namespace zorvik
