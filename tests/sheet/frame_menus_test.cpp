/*
 * Opens the frame's context menus for a given section, reads their captions or triggers an item,
 * and checks the sheet, the file or the dialog that follows. Menu builds the list, and Captions
 * and Choose both go through it, so each call sees a newly opened menu with its current flags and
 * check marks. Dialogs, file names and messages are queued in Script before Choose, since
 * triggering an item runs its command at once. The later tests follow the row and column picking
 * mode, which puts a line of check boxes before the figures, and the template editor.
 */
#include "shown_book.h"

#include "platform/files.h"
#include "sheet/dialogs/sheet_dialogs.h"
#include "sheet/dialogs/template_adjuster.h"
#include "spreadsheet/io/book_file.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace zorvik {
namespace {

struct FrameMenusTest : testing::Test, ShownBook {
    QList<QAction*> Menu(MenuSection section)
    {
        // Takes the last menu child as the one just opened and hides it at once, so that no popup
        // stays in the way. The actions belong to that menu.
        Frame.Cell5->ShowMenu(section, {1, 1}, {});
        QMenu* menu = Frame.Cell5->findChildren<QMenu*>().last();
        menu->hide();
        return menu->actions();
    }

    /// The captions up to their accelerators; "-" is a separator and "*" a check mark.
    QString Captions(MenuSection section)
    {
        QStringList captions;
        for (const QAction* item : Menu(section))
            captions << (item->isSeparator() ? "-" : item->text().section('(', 0, 0) + (item->isChecked() ? "*" : ""));
        return captions.join(' ');
    }

    // Matches by prefix and triggers the first hit, so a caption may leave out its accelerator or
    // its end but has to be long enough to tell the items apart.
    void Choose(MenuSection section, const QString& caption)
    {
        for (QAction* item : Menu(section)) {
            if (item->text().startsWith(caption))
                return item->trigger();
        }
        ADD_FAILURE() << "No item " << caption.toStdString();
    }
};

using enum MenuSection;

TEST_F(FrameMenusTest, TheFlagsDecideWhatTheMenusOffer)
{
    EXPECT_EQ(Captions(SheetTabs), "插入表页 删除表页 追加表页 - 表页另存为 文件另存为... - 不显示\"0\"");
    EXPECT_EQ(Captions(RowHeader),
              "剪切 复制 粘贴 选择性粘贴 - 插入表行 删除表行 追加表行 - 行高 最适合行高 最适合列宽 - 不显示\"0\"");
    EXPECT_THAT(Captions(Cells), HasText("清除公式 - 单元格格式"));

    Control.SetEditLabelMenuVisible(true);
    Control.SetSheetOrderMenuVisible(true);
    Control.SetSheetSizeMenuVisible(true);
    Control.SetClearAllContentMenuVisible(true);
    EXPECT_THAT(Captions(SheetTabs), HasText("追加表页 - 重命名 表页排序 - 表尺寸 表页另存为"));
    EXPECT_THAT(Captions(Cells), HasText("清除公式 清除全部 -"));

    // The flag alone adds nothing: the template item appears only once the book has been saved
    // under a file name, as the second look at the corner menu shows.
    Frame.SetTemplateMenuVisible(true);
    EXPECT_EQ(Captions(Corner), "- 不显示\"0\"");
    Book.SaveAs(Folder.Path("a.cel"), 0);
    Frame.SetZeroMenuVisible(false);
    EXPECT_EQ(Captions(Corner), "- 调用文档模板设置行高/列宽");
}

TEST_F(FrameMenusTest, SheetsAreAddedNamedChosenAndDeletedButNotTheLast)
{
    Control.SetEditLabelMenuVisible(true);
    // Names the only sheet, so that inserting before it and appending after it can be told apart:
    // the named sheet ends up in the middle.
    Script.ExpectInput("甲");
    Choose(SheetTabs, "重命名");
    Choose(SheetTabs, "插入表页");
    Choose(SheetTabs, "追加表页");
    Book.SetSheetLabel(0, "前");
    Book.SetSheetLabel(2, "后");
    Choose(SheetList, "后");
    EXPECT_EQ(Captions(SheetList), "前 甲 后* - 不显示\"0\"");

    // Two deletions leave the first sheet, and the third is refused with a message, so a book
    // keeps at least one sheet.
    Choose(SheetTabs, "删除表页");
    Choose(SheetTabs, "删除表页");
    Script.ExpectMessage("至少要保留一个表页");
    Choose(SheetTabs, "删除表页");
    EXPECT_EQ(Book.GetSheetLabel(0), "前");
}

TEST_F(FrameMenusTest, SizesAreAskedForAndOnesThatCannotBeMetChangeNothing)
{
    // Opens the size dialog, compares the size it starts with, types a new one and accepts. With a
    // refusal given, a message has to follow.
    const auto typeSize = [&](MenuSection section, const char* caption, const char* shown, const char* keys,
                              const char* refusal = nullptr) {
        Script.ExpectModal<TFormCRWH>([=](TFormCRWH& dialog) {
            EXPECT_EQ(dialog.windowTitle() + dialog.EditCRSize->text(), QString(caption) + "设置" + shown);
            // One key press has to empty the field, which works because its text is selected when
            // the dialog opens; otherwise the new digits would join the old ones.
            QTest::keyClick(dialog.EditCRSize, Qt::Key_Delete);
            QTest::keyClicks(dialog.EditCRSize, keys);
            dialog.accept();
        });
        if (refusal)
            Script.ExpectMessage(refusal);
        Choose(section, caption);
    };
    Select("B2:C3");
    // The field takes digits only, so -4a0 becomes 40.
    typeSize(RowHeader, "行高", "22", "-4a0");
    typeSize(ColHeader, "列宽", "72", "130");
    // Too large a number and an empty field are both refused, and the next dialog still starts
    // with 130.
    typeSize(ColHeader, "列宽", "130", "99999", "必须在0到");
    typeSize(ColHeader, "列宽", "130", "", "整数");
    // The size goes to the selected lines alone: row 3 and column 3 lie in B2:C3, while column 4
    // keeps its default.
    EXPECT_EQ(Book.GetRowHeight(3, 0) + Book.GetColWidth(3, 0) + Book.GetColWidth(4, 0), 40 + 130 + DefaultColWidth);

    Control.SetSheetSizeMenuVisible(true);
    for (const auto& [cols, rows] : {std::pair{300, 9}, {2, MaxRowCount}}) {
        Script.ExpectModal<TFormSheetSize>([&, cols = cols, rows = rows](TFormSheetSize& dialog) {
            // GetColCount includes the header column, which the dialog does not count.
            EXPECT_EQ(dialog.Cols(), Book.GetColCount(0) - 1);
            dialog.SetSize(cols, rows);
            dialog.accept();
        });
        if (rows == MaxRowCount)
            Script.ExpectMessage("不能超过");
        Choose(SheetTabs, "表尺寸");
        // The second size is refused as a whole, so the 300 columns and 9 rows of the first remain
        // and the 2 columns are not applied.
        EXPECT_EQ(Shape().Body(), (Block{1, 1, 300, 9}));
    }
}

TEST_F(FrameMenusTest, PastingAndClearingTakeWhatWasAskedFor)
{
    Control.SetClearAllContentMenuVisible(true);
    Fill("=1+1 .|7 8|7 8 9 10");
    Select("A1:B1");
    Choose(Cells, "复制");

    Select("A2");
    // Accepted as it opens, the dialog pastes everything, blanks included: the empty B1 wipes out
    // the 8 in B2, and the formula goes along.
    Script.ExpectModal<TPasteSpecialfrm>([](TPasteSpecialfrm& dialog) { dialog.accept(); });
    Choose(Cells, "选择性粘贴");
    Select("A3:D3");
    Script.ExpectModal<TPasteSpecialfrm>([](TPasteSpecialfrm& dialog) {
        // Values only, blanks skipped, and the size no longer kept to the source: A1:B1 is
        // repeated over A3:D3. The 2 lands in A3 and C3, and 8 and 10 survive under the blank.
        dialog.GroupWhat->button(static_cast<int>(PasteWhat::Values))->click();
        dialog.CheckSkipBlanks->click();
        dialog.CheckSameSize->click();
        dialog.accept();
    });
    Choose(RowHeader, "选择性粘贴");
    EXPECT_EQ(Shown("A2:D3"), "2 . . .|2 8 2 10");
    EXPECT_EQ(Formula("A2") + '/' + Formula("A3"), "1+1/");

    Select("A2");
    Click("粗体");
    // The three clearing items go further step by step: the first drops the formula and keeps the
    // 2, the second empties the cell but keeps it bold, the third takes the style as well.
    Choose(Cells, "清除公式");
    EXPECT_EQ(Shown("A2") + Formula("A2"), "2");
    Choose(Cells, "清除内容");
    EXPECT_EQ(Shown("A2"), ".");
    EXPECT_NE(Style("A2"), CellStyle());
    Choose(Cells, "清除全部");
    EXPECT_EQ(Style("A2"), CellStyle());
}

TEST_F(FrameMenusTest, ASheetIsSavedInTheChosenFormat)
{
    using enum TFormExportGuide::FileType;
    const auto choosing = [&](TFormExportGuide::FileType type) {
        Script.ExpectModal<TFormExportGuide>([type](TFormExportGuide& dialog) {
            dialog.RadioGroupFileType->button(static_cast<int>(type))->click();
            dialog.accept();
        });
    };
    Fill("wage 12");
    // The enumerators brought in above include one named Book, which hides the fixture's member,
    // hence the qualified name.
    ShownBook::Book.InsertSheets(1, 1);
    for (const auto& [type, name, content] : {std::tuple{Html, "a.HTML", ">wage<"},
                                              {Pdf, "a.PDF", "%PDF"},
                                              {Csv, "a.CVS", "wage,12"},
                                              {Book, "a.Cel", ""}}) {
        choosing(type);
        Script.ExpectFile(Folder.Path(name));
        Choose(SheetTabs, "表页另存为");
        // The file dialog has to offer the extension of the chosen type; mid(1) cuts the leading
        // letter off the name and leaves the extension.
        EXPECT_THAT(Script.FileRequests.last().Filter, HasText('*' + QString(name).mid(1)));
        EXPECT_TRUE(ReadFileBytes(Folder.Path(name)).contains(content)) << name;
    }
    // Saving a sheet writes that sheet alone, although the book has two by now; saving the book,
    // below, writes both.
    EXPECT_EQ(LoadBookFile(Folder.Path("a.Cel"), {}).SheetCount(), 1);

    Script.ExpectFile(Folder.Path("b.Cel"));
    Choose(Cells, "文件另存为");
    EXPECT_EQ(LoadBookFile(Folder.Path("b.Cel"), {}).SheetCount(), 2);
    EXPECT_TRUE(ShownBook::Book.GetModified()) << "the window would drop the figures without asking";

    choosing(Csv);
    // The folder does not exist, so the export fails, and the message has to name the file.
    Script.ExpectFile(Folder.Path("missing/a.CVS"));
    Script.ExpectMessage("a.CVS");
    Choose(SheetTabs, "表页另存为");
}

TEST_F(FrameMenusTest, ItemsLeadToTheControlsOwnCommands)
{
    Control.SetSheetOrderMenuVisible(true);
    for (const auto& [section, caption, title] : {std::tuple{Cells, "单元格格式", "格式"},
                                                  {Cells, "输入公式", "公式"},
                                                  {Cells, "超级链接", "链接"},
                                                  {SheetTabs, "表页排序", "表页"}}) {
        Script.ExpectModal<QDialog>(
            [title = title](QDialog& dialog) { EXPECT_THAT(dialog.windowTitle(), HasText(title)); });
        Choose(section, caption);
    }

    Control.resize(900, 500);
    // The click further down needs a real layout, because it is aimed at the centre of a cell's
    // rectangle.
    Control.show();
    Click("粗体");
    Choose(Cells, "格式刷");
    // The format brush waits for the next click in the grid, so B3 turns bold only now.
    QTest::mouseClick(Frame.Cell5->Grid(), Qt::LeftButton, {}, Frame.Cell5->CellRect({2, 3}).center());
    EXPECT_EQ(Style("B3").FontStyle, FontBits::Bold);
}

TEST_F(FrameMenusTest, ZerosHideAndShowAgain)
{
    Fill("0 1");
    Choose(Cells, "不显示");
    EXPECT_EQ(Shown("A1:B1"), ". 1");
    EXPECT_EQ(Captions(Corner), "- 不显示\"0\"*");
    // The same item works as a toggle and does so from any section; here the column header menu
    // undoes what the cell menu did.
    Choose(ColHeader, "不显示");
    EXPECT_EQ(Shown("A1:B1"), "0 1");
}

TEST_F(FrameMenusTest, TheZeroItemShowsWhatUndoAndRedoLeaveOnTheSheet)
{
    Book.InsertSheets(1, 1);
    Fill("0 1");
    Choose(Cells, "不显示");
    Book.SetCurrentSheet(1);
    EXPECT_EQ(Captions(Corner), "- 不显示\"0\"*") << "one check for every sheet";
    Book.SetCurrentSheet(0);
    // The check mark has to follow undo and redo as well. After the last undo it is off, so
    // choosing the item once more hides the zeros instead of showing them.
    for (const auto& [hint, shown] :
         {std::pair{"撤消", "0 1 - 不显示\"0\""}, {"重做", ". 1 - 不显示\"0\"*"}, {"撤消", "0 1 - 不显示\"0\""}}) {
        Click(hint);
        EXPECT_EQ(Shown("A1:B1") + ' ' + Captions(Corner), shown) << hint;
    }
    Choose(Cells, "不显示");
    EXPECT_EQ(Shown("A1:B1"), ". 1");
}

TEST_F(FrameMenusTest, UntickedLinesAreHiddenOrDeletedOnTheSheetWhereTheModeBegan)
{
    Fill("a1 b1|a2 b2|a3 b3|a4 b4");
    Book.InsertSheets(1, 1);
    Choose(Cells, "行列选择");
    EXPECT_TRUE(Frame.Toolbars().IsSwitchedOn(RowColToolbarName));
    EXPECT_FALSE(Book.GetViewOptionB() || Book.GetViewOptionC());
    // The mode puts a row and a column of check boxes in front, so the figures sit one further on:
    // A3 and A5 tick the second and fourth row, C1 the second column.
    for (const char* box : {"A3", "A5", "C1"})
        Doc.SetValue(At(box), 1.0);
    // The commands below still work on sheet 0, where the mode was switched on, and not on the
    // current one.
    Book.SetCurrentSheet(1);

    Click("隐藏未选中的行");
    EXPECT_EQ(Book.GetRowHeight(2, 0), 0);
    EXPECT_EQ(Book.GetRowHeight(3, 0), DefaultRowHeight);
    Click("显示未选中的行");
    EXPECT_GT(Book.GetRowHeight(2, 0), 0);
    // Rows 1 and 3 and column 1 of the figures are unticked and go. Closing the mode then removes
    // the boxes, which leaves b2 and b4.
    Click("删除未选中的行");
    Click("删除未选中的列");
    Choose(Cells, "关闭行列选择");

    Book.SetCurrentSheet(0);
    EXPECT_EQ(Shape().Body(), (Block{1, 1, 1, 2}));
    EXPECT_EQ(Shown("A1:A2"), "b2|b4");
    EXPECT_TRUE(Book.GetViewOptionB() && Book.GetViewOptionC());
}

TEST_F(FrameMenusTest, ThePickingModeNeverTakesFiguresForItsCheckBoxes)
{
    Fill("1 2|3 4");
    SheetSnapshot figures;
    Book.SaveToVariant(figures);
    Choose(Cells, "行列选择");
    // The snapshot knows no check boxes, so loading it has to end the mode; otherwise closing
    // would remove the first row and column of figures.
    Book.LoadFromVariant(figures);
    EXPECT_FALSE(Frame.Toolbars().IsSwitchedOn(RowColToolbarName));
    Click("关闭");
    EXPECT_EQ(Shown("A1:B2"), "1 2|3 4");

    Choose(Cells, "行列选择");
    // Row 2 is the first row of figures while the boxes occupy row 1, so the empty row ends up on
    // top after closing.
    Book.InsertRows(2, 1, 0, true);
    Click("关闭");
    EXPECT_EQ(Shown("A1:B3"), ". .|1 2|3 4");

    Choose(Cells, "行列选择");
    // Pushes the sheet with the boxes from index 0 to 1. The commands have to follow it there and
    // leave the figures of the new sheet 0 alone.
    Book.InsertSheets(0, 1);
    Book.SetCurrentSheet(0);
    Fill("5 6|7 8");
    Click("删除未选中的行");
    Click("关闭");
    EXPECT_EQ(Shown("A1:B2"), "5 6|7 8");
}

TEST_F(FrameMenusTest, AWindowWhoseLayoutIsFixedCanRefusePickingAndCropping)
{
    // A single handler refuses both: the mode would add a row and a column, and cropping at C3
    // would leave a 2 by 2 table.
    Frame.ReshapeBefore = [](bool& allow) { allow = false; };
    Select("C3");
    Choose(Cells, "行列选择");
    Click("设置表格大小");
    EXPECT_EQ(Shape().Body(), (Block{1, 1, Cols, Rows}));
}

TEST_F(FrameMenusTest, TheTemplateAdjusterSavesSizesAndSaysWhenItCouldNot)
{
    Fill("模板");
    EnsureFolder(Folder.Path("set"));
    Book.SaveAs(Folder.Path("set/a.cel"), 0);
    Frame.SetTemplateMenuVisible(true);
    Script.ExpectModal<TfrmHeigthSet>([&](TfrmHeigthSet& editor) {
        EXPECT_THAT(editor.windowTitle(), HasText("a.cel]文档模板调整"));
        EXPECT_TRUE(editor.Cell51->WorkbookReadonly);
        // Sizes can still be changed although the editor's workbook is read-only for its user.
        editor.Cell51->Doc().SetLineSize(0, Lines::Rows, 1, 50);
        editor.findChild<QAction*>("N2")->trigger();

        // Moving the folder away makes the second save fail, and it is moved back afterwards. The
        // two messages scripted below come in this order while the editor is still open.
        QDir(Folder.Path()).rename("set", "away");
        editor.findChild<QAction*>("N2")->trigger();
        QDir(Folder.Path()).rename("away", "set");
    });
    Script.ExpectMessage("文档模板保存成功");
    Script.ExpectMessage("文档模板保存失败");
    Choose(Cells, "调用文档模板");
    // The open book takes over the height set in the editor, even though the last save there
    // failed.
    EXPECT_EQ(Book.GetRowHeight(1, 0), 50);
}

} // namespace
} // namespace zorvik
