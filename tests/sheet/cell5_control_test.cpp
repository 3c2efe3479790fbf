/*
 * Checks the spreadsheet control from outside: two cell functions, its events, and the status bar
 * and toolbars around the grid. ShownBook is a base of the fixture and supplies the book, the
 * control and its frame together with helpers that fill, select and read cells. Bars are refreshed
 * through the event loop after some changes, so those tests process events before reading them.
 * The final test uses a bare frame without the fixture.
 */
#include "shown_book.h"

#include "sheet/frame/frame_status_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QShortcut>
#include <QTest>

namespace zorvik {
namespace {

using testing::ElementsAre;

struct Cell5ControlTest : testing::Test, ShownBook {};

TEST_F(Cell5ControlTest, NoCountsDownARunOfEqualFormulas)
{
    // NO(start, step) moves on by one step for each equal formula directly above. Column A gives
    // 1, 2, 3 whatever the case of the name, the 7 ends the run and A5 starts at 1 again. B counts
    // down 5, 4, 3, and C1 starts afresh at 5 because runs go down, not across.
    Fill("=NO(1,1) =NO(5,-1) =NO(5,-1)|=no(1,1) =NO(5,-1)|=NO(1,1) =NO(5,-1)|=7|=NO(1,1)");
    EXPECT_EQ(Shown("A1:C5"), "1 5 5|2 4 .|3 3 .|7 . .|1 . .");

    // Filling the gap joins the runs, so A5 changes from 1 to 5 without being entered again.
    Doc.Enter(At("A4"), "=NO(1,1)");
    EXPECT_EQ(Shown("A4:A5"), "4|5");
}

TEST_F(Cell5ControlTest, SetSheetLabelRelabelsWithoutTheLabelEvents)
{
    QStringList calls;
    Control.OnCalcFunc = [&](TCell5*, int col, int row, int, const QString& name, int, int count) {
        calls << QString("%1 %2 %3").arg(name, CellName({col, row})).arg(count);
    };
    Control.OnSheetLabelChangeBefore = [](TCell5*, const QString&, int, bool&) { ADD_FAILURE(); };
    Book.InsertSheets(1, 1);
    // Sheet numbers start at 1 and lose their fraction: 2.7 means the second sheet, index 1. A
    // number far beyond the sheets, and beyond an int, must change nothing.
    Fill("=setsheetlabel(\"乙\",2.7) =SetSheetLabel(\"无\",1E300)");

    EXPECT_EQ(Book.IndexOfSheetLabel("乙"), 1);
    EXPECT_EQ(Book.IndexOfSheetLabel("无"), -1);
    // The handler gets the function's own spelling, not the one typed, and the count of 2
    // arguments.
    EXPECT_THAT(calls, testing::Contains("SetSheetLabel A1 2"));
}

TEST_F(Cell5ControlTest, MovesAndSheetSwitchesMarkTheBookModifiedBeforeTheirHandlers)
{
    QStringList log;
    Control.OnSelChanged = [&](TCell5*, int col1, int row1, int col2, int row2) {
        log << BlockName({col1, row1, col2, row2}) + (Book.GetModified() ? "*" : "");
        // Clearing the flag here shows the order: it was already set when the handler ran, and the
        // check after SelectRange proves that it is not set again afterwards.
        Book.SetModified(false);
    };
    Control.OnSheetChanged = [&](TCell5*, int from, int to) { log << QString("%1>%2").arg(from).arg(to); };
    Book.InsertSheets(1, 1);
    Book.SetModified(false);

    Book.SelectRange(2, 2, 3, 4);
    EXPECT_FALSE(Book.GetModified());
    {
        // The guard keeps OnSheetChanged quiet, so the log has "1>0" but no "0>1"; the book is
        // marked modified all the same.
        const QuietSheetChanges quiet(Book);
        Book.SetCurrentSheet(1);
    }
    EXPECT_TRUE(Book.GetModified());
    Book.SetCurrentSheet(0);
    EXPECT_THAT(log, ElementsAre("B2:C4*", "1>0"));
    EXPECT_TRUE(Control.findChildren<QToolBar*>().isEmpty()) << "a book that is never shown builds no toolbars";
}

TEST_F(Cell5ControlTest, AnEntryBeingTypedCountsAsAChange)
{
    QStringList changes;
    Control.OnCellChanged = [&](TCell5*, int col, int row, const QString& text) {
        changes << CellName({col, row}) + '=' + text;
    };
    Control.resize(800, 500);
    Control.show();
    Book.MoveTo(2, 3);
    Book.SetModified(false);

    // The entry is begun but not confirmed, and the flag and the event must already reflect it.
    QTest::keyClick(Frame.Cell5->Grid(), '8');
    EXPECT_TRUE(Book.GetModified());
    EXPECT_THAT(changes, ElementsAre("B3=8"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame.StatusBar->Panels[0]->text(), "B3(第2列,第3行)=8(数值)");
}

TEST_F(Cell5ControlTest, TheStatusBarDescribesTheCellAndTheSelection)
{
    Fill("甲 =1+2");
    Book.SetColWidth(2, 0, 100, SizeUnit::Pixels);
    Control.show();
    const auto panel = [&](size_t index) { return Frame.StatusBar->Panels[index]->text(); };

    EXPECT_EQ(panel(0), "A1(第1列,第1行)=甲(字符)");
    Select("B1:C3");
    // The width of 172 is the 100 pixels set for B plus 72 for C; the height of 66 is three rows
    // of 22.
    EXPECT_THAT((QStringList{panel(0), panel(1), panel(2), panel(3)}),
                ElementsAre("B1(第2列,第1行)=1+2(公式)", "B1:C3", "3行 X 2列", "宽:172高:66"));
    Select("D4");
    EXPECT_EQ(panel(0), "D4(第4列,第4行)=(空值)");

    Control.SetStatusBarVisible(false);
    // A hidden bar is not updated, so its panel still names D4.
    Select("A1");
    EXPECT_EQ(panel(1), "D4");
}

TEST_F(Cell5ControlTest, TheBarsFollowChangesFromElsewhereButLeaveAnOpenEntryAlone)
{
    Book.InsertSheets(1, 1);
    Control.show();
    const auto state = [&] {
        QCoreApplication::processEvents();
        const QComboBox& scale = *Frame.Toolbars().CmbScale;
        // When no entry of the box is current, the scale stands in its placeholder text, so either
        // one may have to be read.
        return (scale.currentIndex() < 0 ? scale.placeholderText() : scale.currentText()) +
               Frame.StatusBar->Panels[0]->text().section('=', 1);
    };
    Book.SetScreenScale(0, 1.1);
    Book.SetCellNumber(1, 1, 0, 5, true);
    EXPECT_EQ(state(), "110%5(数值)");
    Book.DeleteSheets(0, 1);
    EXPECT_EQ(state(), "100%(空值)");

    Book.SetCellNumber(1, 1, 0, 6, true);
    QTest::keyClick(Frame.Cell5->Grid(), '7');
    // Called for its event processing alone: the refresh caused by the 6 runs while the 7 is being
    // typed and must not end the entry.
    state();
    EXPECT_TRUE(Frame.Cell5->IsEditing());
}

TEST_F(Cell5ControlTest, TheButtonsKeysGiveWayToTheWindowsOwn)
{
    int windowCopies = 0;
    // Qt triggers neither of two enabled shortcuts when both claim the same keys, so both presses
    // arriving here show that the button has given up its own.
    QShortcut copy(QKeySequence::Copy, &Control, [&] { ++windowCopies; });
    Book.SetAllowCut(false);
    Fill("1 2");
    Control.show();
    Control.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Control));
    const auto press = [&](Qt::Key key) { QTest::keyClick(Frame.Cell5->Grid(), key, Qt::ControlModifier); };

    press(Qt::Key_C);
    press(Qt::Key_C);
    EXPECT_EQ(windowCopies, 2);
    press(Qt::Key_X);
    Select("B1");
    // Cutting is off in the book, so Ctrl+X works through the toolbar button: it empties A1, but
    // with the toolbars hidden B1 keeps its 2.
    Control.SetToolBarVisible(false);
    press(Qt::Key_X);
    EXPECT_EQ(Shown("A1:B1"), ". 2");
}

TEST_F(Cell5ControlTest, TheDockAndItsMenuDecideWhichToolbarsShow)
{
    const auto shown = [&] { return std::ranges::count_if(Control.findChildren<QToolBar*>(), &QToolBar::isVisible); };
    Control.SetToolBarVisible(false);
    Control.show();
    EXPECT_TRUE(Control.findChildren<QToolBar*>().isEmpty());
    Control.SetToolBarVisible(true);
    // The toolbars are built when first needed, 13 in all, and two of them start hidden.
    EXPECT_EQ(Control.findChildren<QToolBar*>().size(), 13);
    EXPECT_EQ(shown(), 11);

    QMenu* menu = Frame.Toolbars().ToolbarPopupMenu;
    menu->popup({});
    ASSERT_EQ(menu->actions().size(), 11);
    EXPECT_EQ(menu->actions()[3]->text(), "格式");
    menu->actions()[3]->trigger();
    EXPECT_FALSE(Control.findChild<QToolBar*>("ToolbarAlign")->isVisible());

    Frame.Cell5MenuCommand(1060);
    EXPECT_EQ(shown(), 0);
    // The command brings back 10 toolbars, not 11, because the one switched off in the menu stays
    // off.
    Frame.Cell5MenuCommand(1060);
    EXPECT_EQ(shown(), 10);

    for (const QToolBar* toolbar : Control.findChildren<QToolBar*>()) {
        for (const QAction* action : toolbar->actions()) {
            // Entries without text and the row and column toolbar may go without an icon.
            const bool needsIcon = !action->text().isEmpty() && toolbar->objectName() != RowColToolbarName;
            EXPECT_FALSE(needsIcon && action->icon().isNull()) << action->text().toStdString();
        }
    }
}

TEST(FrameCell5, WithoutAGivenSheetWorksOnItsOwn)
{
    TFrameCell5 frame;
    TCellSheet& sheet = frame.GetActiveSheet();
    const int rows = sheet.GetRowCount(0);
    frame.DoOperator(Command::AppendRow);
    // The same address before and after shows that the frame keeps one sheet of its own and
    // appended the row to it.
    EXPECT_EQ(&frame.GetActiveSheet(), &sheet);
    EXPECT_EQ(sheet.GetRowCount(0), rows + 1);
}

} // namespace
} // namespace zorvik
