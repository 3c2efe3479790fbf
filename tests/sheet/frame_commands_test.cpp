/*
 * Clicks the frame's toolbar items by their captions and checks the effect on the sheet, on undo
 * and on the items' own state. Tables of CommandCase pair a selection and a series of clicks with
 * an expected block or a predicate, and one loop runs them, undoes them step by step and does them
 * again. The other tests cover what tables cannot: dialogs, refusals, event handlers, combo boxes
 * and the state shown by the toolbar. Select has to come before Click, because commands act on the
 * selection or the current cell, and dialogs have to be scripted before the click that opens them.
 */
#include "shown_book.h"

#include "sheet/frame/image_combo_box.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace zorvik {
namespace {

// Rows are divided by bars and cells by spaces, so A1 is 3, C1 is 2 and A3 is 5. The nine values
// are distinct, which makes it visible where a moved or copied value came from.
constexpr const char* Figures = "3 1 2|9 8 7|5 6 4";

struct FrameCommandsTest : testing::Test, ShownBook {};

// One row of the button tables. A case fills in either Block and Shows or Holds; when Holds is set
// the other two are not looked at.
struct CommandCase {
    const char* Selection;
    QStringList Clicks;
    /// A block and what it shows afterwards, or a check of something else.
    const char* Block = nullptr;
    const char* Shows = nullptr;
    std::function<bool(ShownBook&)> Holds{};
};

// Builds a case that is judged by a predicate, for effects that the shown text cannot tell, such
// as styles, merges or sizes.
CommandCase Checking(const char* selection, const QStringList& clicks, std::function<bool(ShownBook&)> holds)
{
    return {selection, clicks, nullptr, nullptr, std::move(holds)};
}

/// The sides that have lines, cell by cell.
QString Borders(const ShownBook& book, const QStringList& cells)
{
    QStringList sides;
    for (const QString& cell : cells) {
        // Starts an entry for the cell before its sides are known, so a cell without lines still
        // counts: two bare cells give a single space.
        sides << QString();
        for (size_t side = 0; side < BorderSideCount; ++side) {
            if (book.Style(cell).Borders[side].IsVisible())
                sides.last() += "LTRB/\\"[side];
        }
    }
    return sides.join(' ');
}

// Looks at opposite corners of B2:C3, which is enough to tell a frame around the block from lines
// around its cells. The predicate copies the expected sides because it outlives this call.
CommandCase Drawing(const QStringList& clicks, const QString& sides)
{
    return Checking("B2:C3", clicks, [sides](ShownBook& b) { return Borders(b, {"B2", "C3"}) == sides; });
}

// Reads B2, the far corner of the selection, so that a command which reached only the current cell
// would fail.
CommandCase Aligning(const QStringList& clicks, int align)
{
    return Checking("A1:B2", clicks, [align](ShownBook& b) { return b.Style("B2").Align == align; });
}

CommandCase Merging(const QStringList& clicks, const QList<Block>& merges)
{
    return Checking("A1:B2", clicks, [merges](ShownBook& b) { return b.Shape().Merges == merges; });
}

// Takes the column outlines first and the row outlines second, and compares both, so an outline on
// the wrong axis fails too.
CommandCase Outlining(const QStringList& clicks, const QList<Outline>& cols, const QList<Outline>& rows)
{
    return Checking("A2:B4", clicks,
                    [=](ShownBook& b) { return b.Shape().Cols.Outlines == cols && b.Shape().Rows.Outlines == rows; });
}

// Cases whose effect is visible in the cells. Sums replace the edge of the selection they point
// to: upwards over A1:C3, A1 becomes 9 + 5 = 14, and in both directions C3 becomes 21. The
// arithmetic series reads its step from the numbers present, so 9 8 7 goes on with 6 5, while the
// geometric one doubles from a single 4.
std::vector<CommandCase> ContentCases()
{
    // Move commands are clicked twice in some cases because the current cell has to travel with
    // its line: row 1 moved down twice turns 3, 9, 5 into 9, 3, 5 and then 9, 5, 3. Sorting
    // touches the selection alone, so after A1:A3 is sorted down, column B still reads 1, 8, 6.
    return {
        {"A1:B1", {"剪切"}, "A1:C1", ". . 2"},
        {"B2", {"插入列"}, "A1:D1", "3 . 1 2"},
        {"B2", {"插入行"}, "A1:A4", "3|.|9|5"},
        {"A1:B1", {"删除列"}, "A1:B2", "2 .|7 ."},
        {"A1:A2", {"删除行"}, "A1:B2", "5 6|. ."},
        {"B2", {"向上移动行"}, "A1:A3", "9|3|5"},
        {"B1", {"向下移动行", "向下移动行"}, "A1:A3", "9|5|3"},
        {"B2", {"向左移动列"}, "A1:C1", "1 3 2"},
        {"A2", {"向右移动列", "向右移动列"}, "A1:C1", "1 2 3"},
        {"A1:C3", {"向上求和"}, "A1:C2", "14 14 11|9 8 7"},
        {"A1:C4", {"向下求和"}, "A4:C4", "17 15 13"},
        {"A1:C2", {"向左求和"}, "A1:A3", "3|15|5"},
        {"A1:D2", {"向右求和"}, "D1:D3", "6|24|."},
        {"A1:C3", {"双向求和"}, "A1:C3", "3 1 4|9 8 17|12 9 21"},
        {"A1:C1", {"升序"}, "A1:C2", "1 2 3|9 8 7"},
        {"A1:A3", {"降序"}, "A1:B3", "9 1|5 8|3 6"},
        {"A1:A3", {"重复填充"}, "A1:A3", "3|3|3"},
        {"A1:B2", {"向下填充"}, "A2:C2", "3 1 7"},
        {"A1:C1", {"向右填充"}, "A1:C1", "3 3 3"},
        {"A1:A3", {"向上填充"}, "A1:A3", "5|5|5"},
        {"A1:C1", {"向左填充"}, "A1:C1", "2 2 2"},
        {"A2:E2", {"等差填充"}, "A2:E2", "9 8 7 6 5"},
        {"C3:C5", {"等比填充"}, "C3:C5", "4|8|16"},
    };
}

// Cases that change styles. The style buttons toggle, so a second click on italics takes them off
// and leaves bold and underline. Horizontal and vertical alignment are separate: centring replaces
// Left but keeps Top, and a repeated Right leaves Bottom alone.
std::vector<CommandCase> FormatCases()
{
    using namespace CellAlign;
    // The draw button repeats the kind of line drawn last. At first it gives all four sides, but
    // after the left-line button and an erase it brings back just the left line. The frame button
    // marks only the outer edge, hence LT for B2 and RB for C3.
    return {
        Checking("A1:B2", {"粗体", "斜体", "下划线", "斜体"},
                 [](auto& b) { return b.Style("B2").FontStyle == (FontBits::Bold | FontBits::Underline); }),
        Aligning({"居左", "居上"}, Left | Top),
        Aligning({"居左", "居上", "水平居中"}, HCenter | Top),
        Aligning({"居右", "居下", "垂直居中"}, Right | VCenter),
        Aligning({"居右", "居下", "居右"}, Bottom),
        Checking("A1", {"多行"}, [](auto& b) { return b.Style("A1").Layout == TextLayout::Wrap; }),
        Checking("A1", {"多行", "省略"}, [](auto& b) { return b.Style("A1").Layout == TextLayout::Ellipsis; }),
        Checking("A1", {"多行", "单行"}, [](auto& b) { return b.Style("A1").Layout == TextLayout::SingleLine; }),
        Checking("A1:B2", {"只读"}, [](auto& b) { return b.Style("B2").IsReadOnly(); }),
        Checking("A1:B2", {"只读", "只读"}, [](auto& b) { return !b.Style("B2").IsReadOnly(); }),
        Drawing({"画表线"}, "LTRB LTRB"),
        Drawing({"框线"}, "LT RB"),
        Drawing({"单元格左线", "单元格下线"}, "LB LB"),
        Drawing({"单元格右线", "单元格上线"}, "TR TR"),
        Drawing({"正斜线", "反斜线"}, "/\\ /\\"),
        Drawing({"框线", "擦表线"}, " "),
        Drawing({"单元格左线", "擦表线", "画表线"}, "L L"),
    };
}

// Cases that change the sheet's size, page breaks, frozen lines, merges or outlines.
std::vector<CommandCase> ShapeCases()
{
    // Returns a predicate on the size of the body, which starts at column 1 and row 1 and so
    // leaves the headers out.
    const auto sized = [](int cols, int rows) {
        return [=](ShownBook& b) { return b.Shape().Body() == Block{1, 1, cols, rows}; };
    };
    // Several commands work up to the current cell without including it: cropping at E4 leaves 4
    // columns and 3 rows, and freezing at B3 holds column 1 and rows 1 to 2. Best width at B1
    // narrows column 2 and leaves column 1 at its default. Grouping A2:B4 gives rows 2 to 4 or
    // columns 1 to 2.
    return {
        Checking("A1", {"追加列", "追加行", "追加行"}, sized(ShownBook::Cols + 1, ShownBook::Rows + 2)),
        Checking("E4", {"设置表格大小"}, sized(4, 3)),
        Checking("B3", {"水平分页线", "垂直分页线"},
                 [](auto& b) { return b.Book.HasRowPageBreak(3) && b.Book.HasColPageBreak(2); }),
        Checking("B3", {"设置/取消不滚动行列"},
                 [](auto& b) {
                     return b.Shape().Cols.Frozen == Span{1, 1} && b.Shape().Rows.Frozen == Span{1, 2};
                 }),
        Checking("C3", {"设置/取消不滚动行列", "设置/取消不滚动行列"},
                 [](auto& b) { return b.Shape().Cols.Frozen.IsEmpty() && b.Shape().Rows.Frozen.IsEmpty(); }),
        Checking("B1", {"调整为最佳宽度"},
                 [](auto& b) { return b.Book.GetColWidth(2, 0) < 40 && b.Book.GetColWidth(1, 0) == DefaultColWidth; }),
        Merging({"组合单元格"}, {{1, 1, 2, 2}}),
        Merging({"行组合"}, {{1, 1, 2, 1}, {1, 2, 2, 2}}),
        Merging({"列组合"}, {{1, 1, 1, 2}, {2, 1, 2, 2}}),
        Merging({"行组合", "取消组合单元格"}, {}),
        Outlining({"增加行分级显示", "增加列分级显示", "删除列分级显示"}, {}, {{{2, 4}}}),
        Outlining({"增加行分级显示", "增加列分级显示", "删除行分级显示"}, {{{1, 2}}}, {}),
        Outlining({"增加行分级显示", "增加列分级显示", "清除所有分级显示"}, {}, {}),
    };
}

// Compares the structure first and then the cells, where a single reported difference is enough to
// make the sheets unequal.
bool SameSheet(const Sheet& a, const Sheet& b)
{
    bool same = a.Cols == b.Cols && a.Rows == b.Rows && a.Merges == b.Merges;
    a.Cells.ForEachDifference(b.Cells, [&](CellPos) { same = false; });
    return same;
}

TEST(FrameCommands, EachButtonHasItsEffectInOneUndoStep)
{
    for (const auto& cases : {ContentCases(), FormatCases(), ShapeCases()}) {
        for (const CommandCase& test : cases) {
            SCOPED_TRACE(test.Clicks.join(' ').toStdString());
            // A new book for each case, so that neither the sheet nor the undo list carries
            // anything over.
            ShownBook book;
            book.Fill(Figures);
            book.Select(test.Selection);
            std::vector<Sheet> states;
            for (const QString& hint : test.Clicks) {
                // Copies the sheet before the click, so the list holds one state for each undo
                // step expected.
                states.push_back(book.Doc.Book().SheetAt(0));
                book.Click(hint);
            }
            // Evaluated twice, after the clicks and again after the redo, so the predicates must
            // only read the book.
            const auto holds = [&] { return test.Holds ? test.Holds(book) : book.Shown(test.Block) == test.Shows; };
            EXPECT_TRUE(holds()) << book.Shown("A1:E6").toStdString();

            // Walks the copies from the last to the first with one undo per click. A command that
            // recorded two steps, or none, would not match its copy.
            for (; !states.empty(); states.pop_back()) {
                book.Click("撤消");
                EXPECT_TRUE(SameSheet(book.Doc.Book().SheetAt(0), states.back()));
            }
            // Redoes as many steps as there were clicks, which has to lead to the same result as
            // the clicks did.
            for (qsizetype step = 0; step < test.Clicks.size(); ++step)
                book.Click("重做");
            EXPECT_TRUE(holds());
        }
    }
}

TEST_F(FrameCommandsTest, ButtonsThatAskFirstOpenTheirDialogAndACancelChangesNothing)
{
    Fill(Figures);
    Select("A1:B2");
    Book.SetModified(false);
    for (const Command tag : {Command::TextColor, Command::BackColor, Command::InputFormula, Command::PrintPreview,
                              Command::SortAscending, Command::FillSeries, Command::Find, Command::Chart,
                              Command::Hyperlink, Command::Barcode, Command::ExportToExcel}) {
        SCOPED_TRACE(static_cast<int>(tag));
        // The script only looks at the title and accepts nothing, so each dialog ends as a cancel.
        Script.ExpectModal<QDialog>([](QDialog& dialog) { EXPECT_FALSE(dialog.windowTitle().isEmpty()); });
        Frame.DoOperator(tag);
        // Checked inside the loop, so that a command which opened no dialog is reported under its
        // own tag.
        Script.Verify();
    }
    // An empty answer cancels the file dialog, and the next one the print dialog, in the same way.
    Script.ExpectFile(std::nullopt);
    Click("插入图片");
    Script.ExpectPrint(std::nullopt);
    Click("打印");
    EXPECT_FALSE(Book.GetModified());
}

TEST_F(FrameCommandsTest, WhatCannotBeDoneIsRefusedWithItsReason)
{
    Fill(Figures);
    // A sum needs a line of values besides the line for its result, so one column, or one row, is
    // too little. Cropping at A3 would leave no column at all, as the table ends before the
    // current cell.
    for (const auto& [selection, hint, message] : {std::tuple{"A1:A3", "向左求和", "请选择两列以上的矩形区域"},
                                                   {"A1:C1", "向上求和", "请选择两行以上的矩形区域"},
                                                   {"A1:C1", "双向求和", "请选择两行两列以上的矩形区域"},
                                                   {"A3", "设置表格大小", "至少要保留"}}) {
        Select(selection);
        Script.ExpectMessage(message);
        Click(hint);
    }
    EXPECT_EQ(Shown("A1:C3"), Figures);
    // Fill writes as the program and leaves no undo step, so an entry here could come only from a
    // refused command.
    EXPECT_FALSE(Doc.CanUndo());
}

TEST_F(FrameCommandsTest, FormulasAreCopiedFilledAndRecalculated)
{
    // Only B1 holds a formula. Filling carries it to B2 and B3 with its reference moved along, and
    // the paste turns it into A4*2 in B4, which gives 8.
    Fill("1 =A1*2|2|3|4");
    Select("B1:B3");
    Click("填充单元格公式序列");
    Select("B1");
    Click("复制");
    Select("B4");
    Click("粘贴");
    EXPECT_EQ(Shown("B1:B4"), "2|4|6|8");

    Book.SetManualCalc(true);
    for (const auto& [value, hint] : {std::pair{10, "计算当前表公式"}, {20, "重算所有公式"}}) {
        Book.SetCellNumber(1, 1, 0, value, true);
        // Under manual calculation B1 keeps its old result until the click: it still holds 2 when
        // 20 is due, and 20 when 40 is due.
        EXPECT_NE(Book.GetCellNumber(2, 1, 0), value * 2);
        Click(hint);
        EXPECT_EQ(Book.GetCellNumber(2, 1, 0), value * 2);
    }
}

TEST_F(FrameCommandsTest, MovingExchangesLinesExactlyAndIsGuardedAtBothEnds)
{
    QStringList log;
    bool allowed = true;
    Control.OnMoveCellBefore = [&](TCell5*, int source, int target, int, bool isRow, bool& allow) {
        log << QString("%1%2>%3").arg(isRow ? "r" : "c").arg(source).arg(target);
        allow = allowed;
    };
    Control.OnMoveCellAfter = [&](TCell5*, int, int, int, bool) { log << "moved"; };
    Fill(". =C3+1|. 文");
    // One third has no short decimal form, so the exact comparison below shows that the move
    // carries the number itself and not its shown text.
    Book.SetCellNumber(1, 1, 0, 1.0 / 3, true);
    Book.SetCellNote(0, 1, 1, "注");

    // A1 has no line above or to the left and E6 none below or to the right, so the first four
    // clicks must not even ask the handler. Only the fifth, row 1 moving down, gets into the log.
    for (const auto& [cell, hint] : {std::pair{"A1", "向上移动行"},
                                     {"A1", "向左移动列"},
                                     {"E6", "向下移动行"},
                                     {"E6", "向右移动列"},
                                     {"A1", "向下移动行"}}) {
        Select(cell);
        Click(hint);
    }
    // The refused column move is logged as a question without a "moved" after it, and the sheet
    // stays as it is.
    allowed = false;
    Click("向右移动列");

    EXPECT_THAT(log, testing::ElementsAre("r1>2", "moved", "c1>2"));
    EXPECT_EQ(Book.GetCellNumber(1, 2, 0), 1.0 / 3);
    EXPECT_EQ(Book.GetCellNote(0, 1, 2), "注");
    // The formula goes from B1 to B2 and still reads C3+1, where a copy would have shifted the
    // reference.
    EXPECT_EQ(Formula("B1") + '/' + Formula("B2"), "/C3+1");
    // The current cell went down with its row and did not follow the refused column move.
    EXPECT_EQ(Frame.Cell5->CurrentAddress(), At("A2"));
}

TEST_F(FrameCommandsTest, ReadOnlyCellsAreSparedByCommandsButKeptInStepByHandlers)
{
    Fill("1|2|6");
    Book.SetCellType(0, 1, 3, CellType::ReadOnly);
    // The handler writes to the read-only A3 and succeeds: the lock holds against commands such as
    // the fill below, which turns A2 into 1 but leaves the 7 in A3.
    Control.OnInsertRowAfter = [&](TCell5*, int, int, int) { Book.SetCellNumber(1, 3, 0, 7, true); };
    Click("追加行");
    Select("A1:A3");
    Click("向下填充");
    EXPECT_EQ(Shown("A1:A3"), "1|1|7");
    Click("撤消");
    // The first undo takes back the fill, the second the appended row. The handler's write belongs
    // to that second step, so A3 returns to 6.
    Click("撤消");
    EXPECT_EQ(Shown("A3"), "6");
}

TEST(FrameCommands, SumsWriteTheirFormulasIntoReadOnlyResultCellsToo)
{
    // The results land on cells that already hold figures and are locked: summing downwards, A3
    // becomes 3 + 9 = 12 in place of 5.
    for (const auto& [hint, block, shows] : {std::tuple{"向上求和", "A1:C1", "14 14 11"},
                                             {"向下求和", "A3:C3", "12 9 9"},
                                             {"向左求和", "A1:A3", "3|15|10"},
                                             {"向右求和", "C1:C3", "4|17|11"},
                                             {"双向求和", "A1:C3", "3 1 4|9 8 17|12 9 21"}}) {
        SCOPED_TRACE(hint);
        ShownBook book;
        book.Fill(Figures);
        book.Select("A1:C3");
        book.Click("只读");
        book.Click(hint);
        EXPECT_EQ(book.Shown(block), shows);
        // Writing the sum must not unlock the cell, and a single undo has to bring back all the
        // figures.
        EXPECT_TRUE(book.Style("C3").IsReadOnly());
        book.Click("撤消");
        EXPECT_EQ(book.Shown("A1:C3"), Figures);
    }
}

TEST(FrameCommands, TheFreezeItemIsCheckedWhileAnyLineIsFrozenSoThatItsNextClickTakesTheFreezeOff)
{
    // The current cell of the first click, and the columns and rows it freezes; nothing lies left of or above A1.
    for (const auto& [cell, cols, rows] : {std::tuple{"A2", Span{}, Span{1, 1}},
                                           {"A4", Span{}, Span{1, 3}},
                                           {"B1", Span{1, 1}, Span{}},
                                           {"D1", Span{1, 3}, Span{}},
                                           {"B2", Span{1, 1}, Span{1, 1}},
                                           {"C4", Span{1, 2}, Span{1, 3}},
                                           {"A1", Span{}, Span{}}}) {
        SCOPED_TRACE(cell);
        ShownBook book;
        // Kept by reference to the live toolbar item, so that its check mark can be read after
        // either click.
        const QAction& freeze = book.Item("设置/取消不滚动行列");
        book.Select(cell);
        book.Click("设置/取消不滚动行列");
        EXPECT_EQ(book.Shape().Cols.Frozen, cols);
        EXPECT_EQ(book.Shape().Rows.Frozen, rows);
        EXPECT_EQ(freeze.isChecked(), !cols.IsEmpty() || !rows.IsEmpty());
        // With nothing frozen the item is unchecked, and a second click from E6 would freeze lines
        // instead of releasing them.
        if (cols.IsEmpty() && rows.IsEmpty())
            continue;
        // Away from the frozen lines, so that a click that froze again would freeze more.
        book.Select("E6");
        book.Click("设置/取消不滚动行列");
        EXPECT_TRUE(book.Shape().Cols.Frozen.IsEmpty());
        EXPECT_TRUE(book.Shape().Rows.Frozen.IsEmpty());
        EXPECT_FALSE(freeze.isChecked());
    }
}

TEST_F(FrameCommandsTest, BoxesAndColoursFormatTheSelection)
{
    const FrameToolbars& bars = Frame.Toolbars();
    const auto pick = [](QComboBox* box, const QString& text) {
        box->setCurrentIndex(box->findText(text));
        // Setting the index from code does not emit activated, which Qt keeps for a user's choice,
        // so the signal is sent by hand.
        box->activated(box->currentIndex());
    };
    Fill("1.23456");
    Select("A1:B2");

    pick(bars.CmbFontName, "黑体");
    EXPECT_EQ(Book.GetFontName(Style("B2").FontIndex), "黑体");
    pick(bars.CmbScale, "120%");
    EXPECT_EQ(Book.GetScreenScale(0), 1.2);

    QLineEdit* size = bars.CmbFontSize->lineEdit();
    size->selectAll();
    // The field drops the letter and the minus sign, so these keys leave 10.5, and the size
    // applies without an Enter.
    QTest::keyClicks(size, "1x0.-5");
    EXPECT_EQ(Style("B2").FontSize, 10.5);
    // A second point makes the text unreadable as a number. The message quotes it, and the cells
    // keep 10.5.
    Script.ExpectMessage("10.5.");
    QTest::keyClicks(size, ".");
    EXPECT_EQ(Style("B2").FontSize, 10.5);

    // Both 0 and -1 show the number whole, while 2 and 3 round it to 1.23 and 1.235. Neighbouring
    // entries differ because a spin box signals only a change of value.
    for (const auto& [places, shown] : {std::pair{2, "1.23"}, {0, "1.23456"}, {3, "1.235"}, {-1, "1.23456"}}) {
        bars.SpinDecimals->setValue(places);
        EXPECT_EQ(Shown("A1"), shown);
    }

    for (const auto& [hint, color] : {std::pair{"前景色", Qt::red}, {"背景色", Qt::yellow}}) {
        Script.ExpectModal<QColorDialog>([color = color](QColorDialog& dialog) {
            dialog.setCurrentColor(color);
            dialog.accept();
        });
        Click(hint);
    }
    // The style's colour value is turned by Dispatch167 into a number with red in the highest
    // byte, so red gives 0xFF0000 and yellow 0xFFFF00.
    EXPECT_EQ(Book.Dispatch167(Style("B2").TextColor), 0xFF0000);
    EXPECT_EQ(Book.Dispatch167(Style("B2").BackColor), 0xFFFF00);

    // Row 2 is made far too high first, so that a result below 40 can come only from the fitting.
    Book.SetRowHeight(2, 0, 200, SizeUnit::Pixels);
    Click("调整为最佳高度");
    EXPECT_LT(Book.GetRowHeight(2, 0), 40);
}

TEST_F(FrameCommandsTest, ALineInThePickedStyleReplacesTheNeighboursOnTheSameEdge)
{
    TImageComboBox& picker = *Frame.Toolbars().CmbBorderLineType;
    picker.setCurrentIndex(2);
    Select("A1:C3");
    Click("网格线");
    picker.setCurrentIndex(5);
    Select("B2");
    Click("框线");
    // The entry at position 5 stands for line style 7, so positions in the list are not the style
    // numbers.
    EXPECT_EQ(static_cast<int>(Style("B2").Border(BorderSide::Left).Style), 7);
    // An edge shared by two cells carries one line. Framing B2 takes the right line from A2 and
    // the top line from B3, which leaves LTB and LRB.
    EXPECT_EQ(Borders(*this, {"A2", "B2", "B3"}), "LTB LTRB LRB");

    EXPECT_EQ(picker.LabelAt(10), "粗点点划线");
    // An item text may end in an equals sign and a number, which the label leaves out. Without
    // them the image index is -1. The added items follow the built-in ones, whose last position is
    // 10.
    picker.addItems({"中线=1 ", "无号"});
    EXPECT_EQ(picker.LabelAt(11) + picker.LabelAt(12), "中线无号");
    EXPECT_EQ(picker.GetImageIndex(12), -1);
}

TEST(LinePicker, LetsItsOwnerDrawAndMeasureTheItems)
{
    constexpr int Tall = 33;
    TImageComboBox picker;
    picker.AddItem("细线", 0);
    QList<int> drawn;
    picker.OnDrawItem = [&](QPainter&, int position, const QRect&) { drawn << position; };
    picker.OnMeasureItem = [](int, int& height) { height = Tall; };
    // Renders the widget without showing it, which is enough to make the drawing handler run.
    picker.grab();
    EXPECT_EQ(drawn, QList<int>{0});
    // A measuring handler alone changes nothing; its height counts only once the style is
    // isOwnerDrawVariable.
    EXPECT_NE(picker.view()->sizeHintForRow(0), Tall);
    picker.ComboStyle = isOwnerDrawVariable;
    EXPECT_EQ(picker.view()->sizeHintForRow(0), Tall);
}

TEST_F(FrameCommandsTest, TheItemsFollowTheCellTheSheetAndALoadedBook)
{
    const FrameToolbars& bars = Frame.Toolbars();
    // Collects the captions of the checked items over all toolbars, so an item checked by mistake
    // would fail the comparison as well.
    const auto checked = [&] {
        QStringList hints;
        for (const QToolBar* toolbar : Frame.findChildren<QToolBar*>()) {
            for (const QAction* action : toolbar->actions()) {
                if (action->isChecked())
                    hints << action->text();
            }
        }
        return hints.join(' ');
    };
    // Set on the document directly, past the toolbar, so the items can learn of it only by reading
    // the cell.
    Doc.SetStyle(At("B2"), {.Align = CellAlign::Right,
                            .Kind = NumberKind::Number,
                            .Decimals = 2,
                            .FontStyle = FontBits::Bold,
                            .FontSize = 14,
                            .Type = CellType::ReadOnly});
    Select("A1:B2");
    // The wrap button is no toggle: after two clicks it is still on. The other two flip a view
    // setting, which turns the grid lines off and the page lines on.
    for (const char* hint : {"多行", "多行", "显示/隐藏网络线", "显示/隐藏分页线"})
        Click(hint);
    Select("B2");
    EXPECT_EQ(checked(), "显示/隐藏分页线 粗体 居右 多行 只读");
    EXPECT_EQ(bars.CmbFontSize->currentText() + ' ' + bars.SpinDecimals->text(), "14 2");
    EXPECT_EQ(Style("A1").Kind, NumberKind::General) << "showing the state must not apply it";

    Book.InsertSheets(1, 1);
    Book.SetScreenScale(1, 0.9);
    Book.SetCurrentSheet(1);
    // The new sheet has its own grid lines, still on, while the page lines stay on from the first
    // sheet.
    EXPECT_EQ(checked(), "显示/隐藏网络线 显示/隐藏分页线 单行");
    EXPECT_EQ(bars.CmbScale->currentText() + bars.SpinDecimals->text() + bars.CmbFontName->currentText(),
              "90%缺省宋体");

    // Loading another workbook has to refresh the boxes too: the 90% of the former sheet goes back
    // to 100%.
    Book.LoadFromVariant(Workbook());
    EXPECT_EQ(bars.CmbScale->currentText(), "100%");
}

} // namespace
} // namespace zorvik
