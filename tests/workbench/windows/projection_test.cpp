/*
 * Follows a projection from the choice of rows and units to the result, which lists each chosen
 * row once for each chosen unit. The choice dialog hands its rows and units on as comma lists, and
 * the result window builds a new book from the database and the page's own texts. Project() runs
 * both windows before it returns, so a test queues its handlers first.
 */
#include "../../reports/filled_sheet.h"
#include "main_window_fixture.h"
#include "platform/paths.h"
#include "reports/frame/frame_cell.h"
#include "support/outside_readers.h"
#include "workbench/windows/projection_choice_form.h"
#include "workbench/windows/projection_form.h"

#include <QDir>
#include <QMenu>
#include <QPushButton>

namespace zorvik {
namespace {

constexpr int WagePage = 2;
constexpr int FirstDataRow = 7;

class RowProjection : public MainWindowTest {
protected:
    void Project()
    {
        Form->Sheet().SetCurrentSheet(WagePage);
        Form->Menu("N28").menuAction()->setVisible(true);
        Run("N61");
    }

    static void ClickRow(TFormProjctionRow& choice, int rowNo)
    {
        const TCell5& grid = *choice.Cell->Sheet->CellControl;
        // Column 0 is the row heading, and rowNo 1 lies on sheet row 7, so rowNo 3 is a click on
        // the heading of row 9.
        QTest::mouseClick(grid.Grid(), Qt::LeftButton, {}, grid.CellRect({0, FirstDataRow + rowNo - 1}).center());
    }

    static void Confirm(TFormProjctionRow& choice) { choice.findChild<QPushButton*>("Button1")->click(); }
};

TEST_F(RowProjection, ListsTheChosenRowsOfTheChosenUnitsAndTheirParents)
{
    const QString longName = "一个名称远远超过二十四个字的学校以及它的附属中学和附属小学";
    // Changed before the dialog reads the units: the long name must arrive uncut.
    Form->ADOConnection.Execute("update A01 set objjc = ?, forder = '1010299' where objid = ?",
                                {longName, Sample::School});
    Prompts.ExpectModal<TFormProjctionRow>([](TFormProjctionRow& choice) {
        choice.DBTreeViewUnit->OnToggle(Sample::School, true);
        // A click toggles a row, so 3 is chosen and dropped again. The rest comes out sorted as
        // "1,2", whatever the order of the clicks.
        for (const int rowNo : {2, 3, 1, 3})
            ClickRow(choice, rowNo);
        Confirm(choice);
        EXPECT_EQ(choice.SelectedRows, "1,2");
        // Only the school was ticked here; its parents 2 and 1 belong to the list as well.
        EXPECT_EQ(choice.SelectedUnits, "1,2,6");
    });
    Prompts.ExpectModal<TFormTouYing>([&](TFormTouYing& result) {
        const TSheetBase& sheet = result.FrameCell1->Sheet();
        EXPECT_EQ(sheet.GetSheetCount(), 1);
        EXPECT_EQ(TextsIn(sheet, "A1"), "工资总额情况表");
        EXPECT_EQ(TextsIn(sheet, "A4:F4"), "单位\r\n编码,单位名称,填报\r\n时间,标题,编号,工资总额");
        EXPECT_EQ(TextsIn(sheet, "C7:F8"), "2026,总　计,1,12119.5;2026,一、公务员,2,1284.95");
        // Each unit takes two lines from row 7 on, so the third unit begins at 7 + 2 * 2 = 11.
        EXPECT_EQ(TextsIn(sheet, "A11:F11"), "1010299," + longName + ",2026,总　计,1,2219.44");
        // Three units with two rows fill rows 7 to 12, and the count is one more than the last
        // row.
        EXPECT_EQ(sheet.GetRowCount(0), FirstDataRow + 6);
        result.findChild<QAction*>("EXCEL1")->trigger();
    });
    Project();

    ASSERT_EQ(Prompts.Opened.size(), 1);
    // The export has one heading row with the field name X001, so index 1 is the first line and
    // index 6 the last.
    EXPECT_EQ(FromExcel(Prompts.Opened[0], "sheet.row_values(0)[3:6], sheet.cell_value(6, 5), sheet.cell_value(1, 5)"),
              "(['标题', '编号', 'X001'], 0.0, 12119.5)");
    QDir(FolderOf(Prompts.Opened[0])).removeRecursively();
}

TEST_F(RowProjection, TheFirstRowsDecimalsDoNotRoundTheOtherRows)
{
    const QString book = Installation.Path("rounded.cel");
    // Gives C7, the first data row, no decimals. Row 2 must still show 1284.95 and not 1285.
    TCellInfo whole;
    whole.Decimals = 0;
    Form->Sheet().SetCellInfo(WagePage, 3, FirstDataRow, whole, CellMask::Decimals);
    ASSERT_TRUE(Form->Sheet().SaveAs(book, 0));

    TFormTouYing result;
    result.ShowProjection(Form->ADOConnection, book, "2026", "2", "1", WagePage);
    EXPECT_EQ(result.FrameCell1->Sheet().CellControl->Doc().Book().DisplayText({6, FirstDataRow, 0}), "1284.95");
}

TEST_F(RowProjection, NeedsARowAndAUnit)
{
    Prompts.ExpectModal<TFormProjctionRow>([](TFormProjctionRow& choice) {
        Confirm(choice);
        ClickRow(choice, 1);
        // The top unit is ticked from the start, so it has to be unticked to leave no unit. Both
        // refusals keep the dialog open.
        choice.DBTreeViewUnit->OnToggle(Sample::City, false);
        Confirm(choice);
        EXPECT_TRUE(choice.isVisible());
    });
    Prompts.ExpectMessage("没有选择投影行，无法进行数据投影！");
    Prompts.ExpectMessage("没有选择单位，无法进行数据投影！");
    Project();
    // A refused choice must leave no work table behind.
    EXPECT_FALSE(Form->ADOConnection.TableExists("TempProjectionRow"));
}

} // namespace
} // namespace zorvik
