/*
 * Sends keystrokes, input method events and clipboard commands to a live grid and checks cells,
 * selection and reported changes. Typing opens an editor over the current cell; the text reaches
 * the document when a key confirms it, when focus or the sheet changes, or when the document is
 * asked for. Prompts must hold the expected message before the step that raises it.
 */
#include "grid_fixture.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QShortcut>

namespace zorvik {
namespace {

class GridKeysTest : public GridFixture {
protected:
    // Sends the event to the widget that has focus, be it the grid or an open editor. A preedit
    // alone is an unfinished composition, a commit string finishes it, and both empty cancel it.
    void Compose(const QString& preedit, const QString& committed = {})
    {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(committed);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    }
};

TEST_F(GridKeysTest, KeysMoveOverMergedBlocksHiddenLinesAndRunsOfFigures)
{
    // The count includes header column 0, so 7 leaves A to F, with E hidden. A5 to A9 hold figures
    // except for the gap at A8.
    Doc().SetLineCount(0, Lines::Cols, 7);
    Doc().SetLineSize(0, Lines::Cols, 5, 0);
    Doc().Merge(0, Area("B2:C3"));
    Put("A5", "1;2;3;;5");
    // Return from C1 passes through the merged block and comes out at C4, because the starting
    // column is remembered. Ctrl+Down stops at both ends of a run: A7 before the gap, then A9,
    // then the last row. Ctrl+End gives C9 from the last used column and the last used row, which
    // belong to different cells.
    const struct {
        QString From, Keys, Selection;
    } cases[] = {
        {"A1", "Up, Left", "A1"},
        {"A3", "Right", "B2:C3"},
        {"A3", "Right, Right", "D3"},
        {"D1", "Right", "F1"},
        {"F1", "Tab", "A2"},
        {"A2", "Shift+Backtab", "F1"},
        {"C1", "Return, Return", "C4"},
        {"A1", "Shift+Right, Shift+Down", "A1:C3"},
        {"A1", "Ctrl+Down", "A5"},
        {"A5", "Ctrl+Down", "A7"},
        {"A7", "Ctrl+Down, Ctrl+Down", "A100"},
        {"A1", "Ctrl+End", "C9"},
        {"D50", "Ctrl+Home", "A1"},
        {"D4", "Ctrl+A", "A1:F100"},
    };
    for (const auto& [from, keys, selection] : cases) {
        Control.MoveTo(Pos(from));
        Press(keys);
        EXPECT_EQ(Selected(), selection) << qPrintable(from + " " + keys);
        // The view must scroll along with the current cell; Ctrl+A is exempt.
        EXPECT_FALSE(Control.CellRect(Control.CurrentCell()).isEmpty() && keys != "Ctrl+A") << qPrintable(keys);
    }
}

TEST_F(GridKeysTest, TypingReplacesF2AmendsAndEscapeGivesUp)
{
    Put("A1", "7;8;9");
    Type("12.5");
    // Return stores 12.5 and moves to A2. F2 opens the 8 with the cursor at its end, so Left and 1
    // make 18 instead of replacing it.
    Press("Return, F2, Left");
    Type("1");
    Press("Return");
    Type("0");
    Press("Esc");
    EXPECT_EQ(Shown("A1:A3"), "12.5;18;9");
    EXPECT_TRUE(Doc().CellAt(At("A1")).Content.IsNumber());
    EXPECT_EQ(Changes, (QStringList{"A1=12.5", "A2=18"}));
    EXPECT_TRUE(Control.Grid()->hasFocus());

    // Undo selects the cell it restores. A second undo and a redo then touch only A1, which leaves
    // A2 at 8.
    Press("Ctrl+Z");
    EXPECT_EQ(Selected(), "A2");
    Press("Ctrl+Z, Ctrl+Y");
    EXPECT_EQ(Shown("A1:A3"), "12.5;8;9");
    EXPECT_EQ(Changes.mid(2), (QStringList{"A2=8", "A1=7", "A1=12.5"}));
}

TEST_F(GridKeysTest, AnInputMethodWorksFromTheFirstKeystroke)
{
    Put("A3", "5;6;7");
    Compose("g");
    Compose("gongzi");
    Compose({}, "工资");
    Press("Return");
    // Full-width digits must be stored as a number, not as text.
    Compose({}, "１２３");
    Press("Return");
    // A cancelled composition leaves the 5 in A3, and Return on an unfinished one leaves the 6 in
    // A4. Backspace then empties A5.
    Compose("x");
    Compose({});
    Press("Return");
    Compose("unfinished");
    Press("Return, Backspace, Return");
    EXPECT_EQ(Shown("A1:A5"), "工资;123;5;6;");
    EXPECT_TRUE(Doc().CellAt(At("A2")).Content.IsNumber());
}

TEST_F(GridKeysTest, AnEntryIsStoredBeforeTheBookIsReadOrLeft)
{
    Doc().InsertSheets(1, 1);
    // Cleared after the sheet is inserted, so that only the typed entry can set it again.
    Doc().SetModified(false);
    Type("1");
    EXPECT_TRUE(Doc().IsModified());

    Press("Down");
    Type("2");
    // Nothing confirms the 2 before the switch, so it must go to A2 of the sheet being left and
    // not to the new one.
    Control.SetCurrentSheet(1);
    Type("3");
    QLineEdit elsewhere(&Control);
    elsewhere.show();
    elsewhere.setFocus();
    EXPECT_FALSE(Control.IsEditing());
    EXPECT_EQ(Shown("A1:A2"), "3;");
    Control.SetCurrentSheet(0);
    EXPECT_EQ(Shown("A1:A2"), "1;2");

    // Goes through the window rather than straight to the grid as Click does, so that ordinary
    // focus handling takes part.
    QTest::mouseClick(Control.windowHandle(), Qt::LeftButton, {}, Middle("C9"));
    EXPECT_TRUE(Control.Grid()->hasFocus()) << "a click brings the keyboard back";
}

TEST_F(GridKeysTest, ABadFormulaStaysOpenForTheUserButNeverOutlastsACommand)
{
    Put("A1", "4");
    Type("=SUM(");
    Prompts.ExpectMessage("公式有误");
    Press("Return");
    ASSERT_TRUE(Control.IsEditing());

    // Shown asks for the document, which forces the open entry to end. It can't be stored, so it
    // is dropped with a message and the old 4 remains.
    Prompts.ExpectMessage("未能保存");
    EXPECT_EQ(Shown("A1"), "4");
    EXPECT_FALSE(Control.IsEditing());
}

TEST_F(GridKeysTest, ReadOnlyCellsWithstandEveryKey)
{
    Put("A1", "1,2");
    Protect("A1");
    QGuiApplication::clipboard()->setText("8\t9");
    Type("5");
    Compose({}, "五");
    // The paste covers A1 and B1 but changes only B1, since A1 is protected; the cut that follows
    // likewise clears only B1.
    Press("F2, Backspace, Del, Ctrl+V");
    EXPECT_EQ(Shown("A1:B1"), "1,9");
    Press("Ctrl+X");
    EXPECT_EQ(Shown("A1:B1"), "1,");

    Put("B1", "2");
    Control.MoveTo(Pos("B1"));
    // B1 itself is not protected, so only this flag can hold back the keys.
    Control.WorkbookReadonly = true;
    Type("5");
    Press("Del, Ctrl+V, Ctrl+X");
    EXPECT_EQ(Shown("A1:B1"), "1,2");
}

TEST_F(GridKeysTest, TheClipboardCarriesFormulasInsideAndTextOutside)
{
    Put("A1", "1;2");
    Doc().SetFormula(At("B1"), "A1*10");
    Control.SelectRange(Area("B1"));
    // The formula moves with its reference: B1 has A1*10, so B2 gets A2*10 = 20. Other programs
    // receive the displayed text, 10.
    Press("Ctrl+C, Down, Ctrl+V");
    EXPECT_EQ(Shown("B1:B2"), "10;20");
    EXPECT_EQ(Changes, QStringList{"B2=20"});
    EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), "10");

    TCell5 hidden;
    // This route between two controls leaves the system clipboard at 10, works on a control that
    // was not shown, and adds no undo step. D4 refers to the pasted C4, so it shows 2 * 10.
    Control.CopyRange(Area("A1:B2"));
    hidden.PasteLastCopied(Area("C3"));
    EXPECT_EQ(hidden.Doc().Book().DisplayText(At("D4")), "20");
    EXPECT_FALSE(hidden.Doc().CanUndo());
    EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), "10");

    Control.AllowPaste = Control.AllowCut = Control.AllowCopy = false;
    Press("Left, Ctrl+C, Ctrl+X, Ctrl+V");
    EXPECT_EQ(Shown("A1:A2"), "1;2");
    EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), "10");
}

TEST_F(GridKeysTest, WhileTypingTheWindowsShortcutsGiveWayToTheText)
{
    int windowPastes = 0;
    // A window shortcut would normally take Ctrl+V before the editor sees it. While an entry is
    // open the key must paste into the text, and afterwards it must reach the shortcut, hence
    // exactly one call.
    QShortcut paste(QKeySequence::Paste, &Control, [&] { ++windowPastes; });
    QGuiApplication::clipboard()->setText("34");
    Type("12");
    Press("Ctrl+V, Return");
    EXPECT_EQ(Shown("A1"), "1234");
    Press("Ctrl+V");
    EXPECT_EQ(windowPastes, 1);
}

TEST_F(GridKeysTest, ThePlaceOutlastsReloadingAndShrinkingWithoutEvents)
{
    const Workbook snapshot = Doc().Book();
    Control.MoveTo(Pos("K60"));
    const int top = Control.TopRow();
    // Fails the test if reloading or shrinking reports a change of selection.
    Control.OnSelChanged = [](const Block&) { ADD_FAILURE(); };
    Doc().Load(snapshot);
    EXPECT_EQ(Selected(), "K60");
    EXPECT_EQ(Control.TopRow(), top);

    // Four lines are the header and rows 1 to 3, so the selection falls back from K60 to K3.
    Doc().SetLineCount(0, Lines::Rows, 4);
    EXPECT_EQ(Selected(), "K3");
    // One line each way leaves only headers and no cell, so the keys below have nothing to act on
    // and F2 must not open an editor.
    Doc().SetLineCount(0, Lines::Rows, 1);
    Doc().SetLineCount(0, Lines::Cols, 1);
    Control.OnSelChanged = {};
    Press("Down, PgDown, Tab, Ctrl+End, Ctrl+A, Del, F2");
    Control.Refresh();
    EXPECT_FALSE(Control.IsEditing());
}

} // namespace
} // namespace zorvik
