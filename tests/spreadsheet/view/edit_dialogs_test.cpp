/*
 * Drives the editing dialogs as a user would and checks the sheet afterwards. Each test queues a
 * callback with ExpectModal, then calls the function that shows the dialog; the callback runs
 * while the dialog is open, finds widgets by object name, and accepts or rejects it. Expected
 * messages must be queued before the dialog is shown too. An accept that fails on bad input leaves
 * the dialog open, so the same callback can correct the entry and accept again.
 */
#include "grid_fixture.h"
#include "spreadsheet/dialogs/edit_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zorvik {
namespace {

using EditDialogsTest = GridFixture;

// Picks the first item that contains the text. A missing item ends only this helper, not the
// calling test, because ASSERT returns from the function it stands in.
void Choose(QDialog& dialog, const QString& name, const QString& item)
{
    auto* box = dialog.findChild<QComboBox*>(name);
    const int index = box->findText(item, Qt::MatchContains);
    ASSERT_GE(index, 0) << qPrintable(item);
    box->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so code listening to
    // it would otherwise miss the change.
    Q_EMIT box->activated(index);
}

// Looks for the common button base, so it serves push buttons and check boxes alike; a click
// toggles a checkable one.
void Push(QDialog& dialog, const QString& name)
{
    dialog.findChild<QAbstractButton*>(name)->click();
}

void Fill(QDialog& dialog, const QString& name, const QString& text)
{
    dialog.findChild<QLineEdit*>(name)->setText(text);
}

TEST_F(EditDialogsTest, FormatAppliesOnlyWhatWasTouchedAsOneStep)
{
    Put("A1", "1234.5,2");
    Doc().EditStyle(At("B1"), [](CellStyle& style) { style.FontStyle = FontBits::Italic; });
    const CellStyle before = Doc().StyleAt(At("B1"));
    Control.SelectRange(Area("A1:B1"));
    // The first pass rejects and the second accepts. The check at the top of the second pass
    // therefore shows that rejecting left the style alone.
    for (const bool confirm : {false, true}) {
        EXPECT_EQ(Doc().StyleAt(At("B1")), before);
        Prompts.ExpectModal<QDialog>([=](QDialog& dialog) {
            Choose(dialog, "Kind", "数值");
            Choose(dialog, "Decimals", "2");
            Push(dialog, "Grouping");
            Push(dialog, "Bold");
            Choose(dialog, "BackColor", "黄色");
            Choose(dialog, "LineStyle", "中线");
            Push(dialog, "Border1");
            confirm ? dialog.accept() : dialog.reject();
        });
        EXPECT_EQ(ShowCellFormatDialog(Control), confirm);
    }
    const CellStyle after = Doc().StyleAt(At("B1"));
    EXPECT_EQ(Shown("A1"), "1,234.50");
    // Italic was set beforehand and not touched in the dialog, so it must survive beside the new
    // bold.
    EXPECT_EQ(after.FontStyle, FontBits::Bold | FontBits::Italic);
    EXPECT_EQ(Doc().Structure().Colors.At(after.BackColor), qRgb(255, 255, 0));
    EXPECT_EQ(after.Border(BorderSide::Right).Style, LineStyle::Medium);
    EXPECT_EQ(after.Border(BorderSide::Left).Style, LineStyle::None);
    // One undo has to take back number format, font, colour and border together.
    Control.Undo();
    EXPECT_EQ(Doc().StyleAt(At("B1")), before);
}

TEST_F(EditDialogsTest, FindPassesOverASheetThatTheWindowHides)
{
    Doc().InsertSheets(1, 2);
    for (const CellAddress at : {At("B2", 0), At("B3", 0), At("C3", 1), At("D4", 2)})
        Doc().SetValue(at, QString("工资"));
    Doc().SetValue(At("A1", 0), QString("参数"));
    Control.SetCurrentSheet(2);
    // Plays a window that won't show sheet 0: each switch to it is turned back at once. It is
    // installed after the move to sheet 2, and the finder has to notice that its switch didn't
    // hold.
    Control.OnSheetChanged = [this](int oldSheet, int newSheet) {
        if (newSheet == 0)
            Control.SetCurrentSheet(oldSheet);
    };
    Prompts.ExpectModal<QDialog>([this](QDialog& dialog) {
        dialog.findChild<QCheckBox*>("AllSheets")->setChecked(true);
        Fill(dialog, "Text", "工资");
        // From sheet 2 the search finds D4, then wraps round. The matches in B2 and B3 of sheet 0
        // can't be shown, so the next hit is C3 on sheet 1.
        for (const CellAddress at : {At("D4", 2), At("C3", 1)}) {
            Push(dialog, "Next");
            EXPECT_EQ(Control.CurrentAddress(), at);
        }
        // 参数 stands only on sheet 0, so there is nothing left to find.
        Fill(dialog, "Text", "参数");
        Push(dialog, "Previous");
        EXPECT_THAT(dialog.findChild<QLabel*>("Status")->text(), HasText("没有找到"));
    });
    ShowFindDialog(Control);
}

TEST_F(EditDialogsTest, FormulaEntryListsRegisteredFunctionsAndRefusesBadFormulas)
{
    Doc().RegisterFunction({"TWICE", "自定义", "TWICE(x)", "加倍"},
                           [](const FunctionCall& call) { return CellValue(2 * call.Argument(0).Number()); });
    Prompts.ExpectModal<QDialog>([](QDialog& dialog) {
        Choose(dialog, "Category", "自定义");
        EXPECT_THAT(dialog.findChild<QPlainTextEdit*>("Help")->toPlainText(), HasText("加倍"));
        auto* list = dialog.findChild<QListWidget*>("Functions");
        // Signals the double click that puts the function into the formula, with the cursor where
        // its argument goes.
        Q_EMIT list->itemDoubleClicked(list->currentItem());
        auto* formula = dialog.findChild<QLineEdit*>("Formula");
        // TWICE of "20+" is refused and the dialog stays open. Adding "1" at the cursor makes it
        // 20+1, and twice 21 is the 42 expected below.
        formula->insert("20+");
        dialog.accept();
        formula->insert("1");
        dialog.accept();
    });
    Prompts.ExpectMessage("公式有误");
    EXPECT_TRUE(ShowFormulaDialog(Control, Pos("B2")));
    EXPECT_EQ(Changes, QStringList{"B2=42"});

    // On a read-only cell the message comes instead of the dialog, so no modal callback is queued.
    Protect("B2");
    Prompts.ExpectMessage("只读");
    EXPECT_FALSE(ShowFormulaDialog(Control, Pos("B2")));
}

TEST_F(EditDialogsTest, SeriesRunsAlongTheSelection)
{
    Control.SelectRange(Area("A1:E1"));
    Prompts.ExpectModal<QDialog>([](QDialog& dialog) {
        Choose(dialog, "Kind", "等比");
        Fill(dialog, "Start", "3");
        Fill(dialog, "Stop", "30");
        // Text that is no number is refused with a message; the second accept uses 2.
        Fill(dialog, "Step", "两倍");
        dialog.accept();
        Fill(dialog, "Step", "2");
        dialog.accept();
    });
    Prompts.ExpectMessage("不是数值");
    ShowSeriesDialog(Control);
    // The next term, 48, would pass the stop value of 30, so E1 stays empty although it is
    // selected.
    EXPECT_EQ(Shown("A1:E1"), "3,6,12,24,");
}

TEST_F(EditDialogsTest, SortTakesSeveralKeysAndSparesTheTitles)
{
    Put("A1", "级别,工资;2,10;1,20;2,30");
    Control.SelectRange(Area("A1:B4"));
    Prompts.ExpectModal<QDialog>([](QDialog& dialog) {
        // Keeps row 1 out of the sort and lets the keys be chosen by heading. The first key is
        // left as the dialog offers it, and the result shows it to be 级别 ascending; wages then run
        // downwards within each level.
        Push(dialog, "HasTitles");
        Choose(dialog, "Key2", "工资");
        Choose(dialog, "Order2", "降序");
        dialog.accept();
    });
    ShowSortDialog(Control, true);
    EXPECT_EQ(Shown("A1:B4"), "级别,工资;1,20;2,30;2,10");
}

TEST_F(EditDialogsTest, ReorderedSheetsKeepTheUserOnTheSameOne)
{
    Doc().InsertSheets(1, 2);
    Put("A1", "甲");
    Prompts.ExpectModal<QDialog>([](QDialog& dialog) {
        // Up does nothing on the first sheet. Two Downs take it to the last of three places, and
        // the third has no effect.
        for (const char* button : {"Up", "Down", "Down", "Down"})
            Push(dialog, button);
        dialog.accept();
    });
    ShowSheetOrderDialog(Control);
    EXPECT_EQ(Control.CurrentSheet(), 2);
    // Shown reads the current sheet, so this confirms that the selection followed the sheet and
    // not its old index.
    EXPECT_EQ(Shown("A1"), "甲");
}

} // namespace
} // namespace zorvik
