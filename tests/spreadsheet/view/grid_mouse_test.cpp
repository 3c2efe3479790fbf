/*
 * Plays mouse and key input into the spreadsheet control and compares what follows in the
 * selection, the document, the recorded changes and the host's callbacks. Most positions come from
 * the control's own cell rectangles, so they follow sizes, zoom and scrolling. Steps within a test
 * build on one another: a later click often relies on the current cell or selection that an
 * earlier one left.
 */
#include "grid_fixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QTabBar>

namespace zorvik {
namespace {

using GridMouseTest = GridFixture;

TEST_F(GridMouseTest, SelectsCellsAndWholeLinesUnlessTheMoveIsRefused)
{
    Doc().Merge(0, Area("A1:D1"));
    Drag(Middle("C4"), Middle("B2"));
    EXPECT_EQ(Selected(), "B2:C4");
    // The cell where the drag began stays current and anchors the Shift click below, which
    // therefore selects C4:E6 and not B2:E6.
    EXPECT_EQ(Control.CurrentCell(), Pos("C4"));
    Click(Middle("E6"), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "C4:E6");
    // Row 0 of a CellPos means the column headers, column 0 the row headers. Widening to the
    // merged A1:D1 would give A1:D100 here.
    Drag(Middle(CellPos{2, 0}), Middle(CellPos{3, 0}));
    EXPECT_EQ(Selected(), "B1:C100") << "a merged title does not widen whole columns";
    Click(Middle(CellPos{0, 3}));
    EXPECT_EQ(Selected(), "A3:Z3");

    Control.OnAllowMove = [](CellPos, CellPos) { return false; };
    Click(Middle("B7"));
    EXPECT_EQ(Selected(), "A3:Z3");
}

TEST_F(GridMouseTest, FrozenLinesStayWhileTheRestScrollsAtAnyZoom)
{
    // Rows 1 and 2 and column 1 are frozen, so A2 lies in the fixed corner and A3 is the first
    // cell below it that can scroll away.
    Doc().SetFrozen(0, Lines::Rows, {1, 2});
    Doc().SetFrozen(0, Lines::Cols, {1, 1});
    Doc().SetViewOptions(0, {.Zoom = 1.5});
    const QRect frozen = Control.CellRect(Pos("A2"));
    EXPECT_EQ(frozen.width(), DefaultColWidth * 3 / 2);

    Control.MoveTo(Pos("T80"));
    EXPECT_EQ(Control.CellRect(Pos("A2")), frozen);
    EXPECT_TRUE(Control.CellRect(Pos("A3")).isEmpty());
    EXPECT_TRUE(Control.Grid()->rect().contains(Control.CellRect(Pos("T80"))));
    // Ten pixels beyond the frozen corner lies the first scrolled cell. Which one it is depends on
    // how far MoveTo scrolled, so the control is asked.
    Click(frozen.bottomRight() + QPoint(10, 10));
    EXPECT_EQ(Control.CurrentCell(), (CellPos{Control.LeftCol(), Control.TopRow()}));
}

TEST_F(GridMouseTest, SizesAreDraggedAndFittedOnlyWhenAllowed)
{
    const auto edge = [this] { return QPoint(Control.CellRect({2, 0}).right(), 10); };
    const auto width = [this] { return Doc().Structure().SheetAt(0).Cols.Size(2); };
    Control.WorkbookReadonly = true;
    Drag(edge(), edge() + QPoint(30, 0));
    EXPECT_EQ(width(), DefaultColWidth + 30);

    Put("B2", "全部在岗职工年平均工资总额");
    DoubleClick(edge());
    // The text has 13 characters, so the fitted column must give them more than 13 pixels each on
    // average.
    EXPECT_GT(width(), 13 * 13);
    // Takes the fitted width back to the dragged one, which the last check expects unchanged.
    Control.Undo();

    Control.OnAllowSizeCol = [](CellPos header) { return header.Col != 2; };
    Drag(edge(), edge() + QPoint(30, 0));
    Control.OnAllowSizeCol = {};
    Control.AllowSizeColInGrid = false;
    Drag(edge(), edge() + QPoint(30, 0));
    EXPECT_EQ(width(), DefaultColWidth + 30);
}

TEST_F(GridMouseTest, TheFillHandleAndDragAndDropWorkOnlyWhenAllowed)
{
    const auto handle = [this] { return Control.CellRect(Control.Selection().BottomRight()).bottomRight(); };
    const auto rim = [this] { return Control.CellRect(Control.CurrentCell()).topLeft() + QPoint(20, 1); };
    Put("A1", "1;3");
    Control.SelectRange(Area("A1:A2"));
    // B4 is both below and to the right, yet the fill runs down only. The step is 3 - 1 = 2, which
    // gives 5 and 7.
    Drag(handle(), Middle("B4"));
    EXPECT_EQ(Changes, (QStringList{"A3=5", "A4=7"}));

    Put("B2", "9");
    Prompts.ExpectMessage("是否替换", Answer::No);
    // The four filled cells would land on the 9 in B2, so the question comes up and No leaves them
    // in place. C1:C4 is empty, and the second drag moves them without asking.
    Drag(rim(), Middle("B1"));
    Drag(rim(), Middle("C1"));
    EXPECT_EQ(Shown("A1:C4"), ",,1;,9,3;,,5;,,7");
    EXPECT_EQ(Selected(), "C1:C4");

    Changes.clear();
    Control.AllowDragdrop = Control.AllowExtend = false;
    Drag(handle(), Middle("C8"));
    Drag(rim(), Middle("E1"));
    EXPECT_TRUE(Changes.isEmpty());
}

TEST_F(GridMouseTest, CellsArePointedIntoAFormula)
{
    Put("A1", "1,2;3,4");
    Click(Middle("D5"));
    Type("=SUM(");
    Click(Middle("C1"));
    // Nothing was typed since the click on C1, so the dragged range replaces that reference. After
    // the typed ")*" the click on B1 adds a new one.
    Drag(Middle("A1"), Middle("B2"));
    Type(")*");
    Click(Middle("B1"));
    Press("Return");
    EXPECT_EQ(Doc().CellAt(At("D5")).FormulaText(), "SUM(A1:B2)*B1");
}

TEST_F(GridMouseTest, CheckBoxesTickInCellsAndAreLeftToTheHandlerInHeaders)
{
    for (const CellAddress at : {At("B2"), CellAddress{0, 3, 0}})
        Doc().EditExtras(at, [](CellExtras& extras) { extras.CheckBox = ""; });
    QStringList clicks;
    Control.OnMouseLClick = [&](CellPos at, bool isDown) {
        clicks << QString("%1,%2,%3").arg(at.Col).arg(at.Row).arg(isDown);
    };
    Click(Middle(CellPos{0, 3}));
    EXPECT_EQ(clicks, (QStringList{"0,3,1", "0,3,0"}));
    Click(Middle("B2"));
    Press("Space");
    // The click ticks and the space bar unticks. The box in the header adds no change, as its
    // press and release went to the handler.
    EXPECT_EQ(Changes, (QStringList{"B2=1", "B2=0"}));
}

TEST_F(GridMouseTest, EachPartOfTheControlAsksForItsOwnMenu)
{
    QList<MenuSection> sections;
    Control.OnMenuStart = [&](CellPos, MenuSection section) {
        sections << section;
        Control.AddMenuItem(1, "一");
        Control.AddMenuItem(2, {});
        Control.AddMenuItem(3, "三", true);
    };
    QString command;
    Control.OnMenuCommand = [&](CellPos at, int id) { command = QString("%1 %2").arg(CellName(at)).arg(id); };
    const auto rightClick = [this](QWidget* widget, QPoint point) {
        QTest::mouseClick(widget, Qt::RightButton, {}, point);
        Control.findChild<QMenu*>()->hide();
    };
    rightClick(Control.findChild<QTabBar*>(), {10, 10});
    for (const CellPos pos : {CellPos{0, 2}, {2, 0}, {2, 4}})
        rightClick(Control.Grid(), Middle(pos));
    EXPECT_EQ(sections,
              (QList{MenuSection::SheetTabs, MenuSection::RowHeader, MenuSection::ColHeader, MenuSection::Cells}));
    EXPECT_EQ(Selected(), "B1:B100") << "a click inside the selection keeps it";

    // The menu was started four times with three items. Just three are left, so it is emptied
    // before it is filled again.
    const QList<QAction*> items = Control.findChild<QMenu*>()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_TRUE(items[2]->isChecked());
    items[2]->trigger();
    EXPECT_EQ(command, "B4 3");
}

TEST_F(GridMouseTest, TabsFollowAHandlerThatTurnsTheChangeBack)
{
    Doc().InsertSheets(1, 2);
    Control.SetCurrentSheet(1);
    Control.OnSheetChanged = [this](int oldSheet, int newSheet) {
        // Calls back into the control from its own notification. The nested change goes to sheet
        // 1, so the handler doesn't turn it back again.
        if (newSheet == 0)
            Control.SetCurrentSheet(oldSheet);
    };
    auto* tabs = Control.findChild<QTabBar*>();
    for (const auto& [clicked, current] : {std::pair{0, 1}, {2, 2}}) {
        QApplication::processEvents();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(clicked).center());
        QApplication::processEvents();
        EXPECT_EQ(Control.CurrentSheet(), current);
        EXPECT_EQ(tabs->currentIndex(), current);
    }

    auto* label = Control.findChild<QLineEdit*>();
    bool allowed = false;
    Control.OnAllowEditSheetLabel = [&](int) { return allowed; };
    QTest::mouseDClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_FALSE(label->isVisible());
    allowed = true;
    QTest::mouseDClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QTest::keyClicks(label, "T3\r");
    EXPECT_EQ(Doc().Structure().SheetAt(2).Label, "T3");
}

TEST_F(GridMouseTest, OutlineButtonsFoldAndUnfold)
{
    Doc().AddOutline(0, Lines::Rows, {2, 4});
    Click({7, Middle("A2").y()});
    EXPECT_TRUE(Control.CellRect(Pos("A3")).isEmpty());
    // With rows 2 to 4 folded away, the button is found at the top of row 5, the first row after
    // them.
    Click({7, Control.CellRect(Pos("A5")).top()});
    EXPECT_FALSE(Control.CellRect(Pos("A3")).isEmpty());
}

TEST_F(GridMouseTest, TheFormatPainterPaintsOnceAndLeavesValues)
{
    Put("A1", "1;2;3;4");
    Doc().EditStyle(At("A1"), [](CellStyle& style) { style.Decimals = 2; });
    Control.StartFormatPainter();
    Drag(Middle("A2"), Middle("A3"));
    Click(Middle("A4"));
    EXPECT_EQ(Shown("A1:A4"), "1.00;2.00;3.00;4");
    Control.Undo();
    EXPECT_EQ(Shown("A1:A4"), "1.00;2;3;4");
}

TEST_F(GridMouseTest, LinksLeadOnlyToTheWebOrIntoTheBook)
{
    const auto follow = [this](const QString& target, Qt::KeyboardModifiers keys = Qt::ControlModifier) {
        Doc().EditExtras(At("B2"), [&](CellExtras& extras) { extras.Hyperlink = target; });
        Click(Middle("B2"), keys);
    };
    follow("https://example.org/plain", {});
    follow("https://example.org/");
    Prompts.ExpectMessage("无法打开链接");
    follow("file:///bin/sh");
    follow("#D7");
    EXPECT_EQ(Prompts.Opened, QStringList{"https://example.org/"});
    EXPECT_EQ(Selected(), "D7");
}

TEST_F(GridMouseTest, AChartIsMovedAndDeletedWithoutTouchingTheCellsUnderIt)
{
    Put("A1", "1;2");
    Doc().SetCharts(0, {{.Source = Area("A1:A2"), .Width = 150, .Height = 100}});
    // The chart starts over A1, so the drag takes hold of it and not of the cell. It stays
    // selected, and Del removes it instead of the values.
    Drag(Middle("A1"), Middle("C4"));
    EXPECT_EQ(Doc().Structure().SheetAt(0).Charts.value(0).Anchor, Pos("C4"));
    Press("Del");
    EXPECT_TRUE(Doc().Structure().SheetAt(0).Charts.isEmpty());
    EXPECT_EQ(Shown("A1:A2"), "1;2");
}

} // namespace
} // namespace zorvik
