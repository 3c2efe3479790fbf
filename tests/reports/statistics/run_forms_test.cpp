/*
 * Drives the two dialogs that come before a statistics run, page selection and parameter entry,
 * against the fixture's book and database. The dialog tests first queue a callback with
 * ExpectModal and then call the function that opens the form; the callback types and clicks in it,
 * and the returned value is checked afterwards. The last test uses no dialog and checks how cells
 * look when a page formula fails.
 */
#include "reports/statistics/page_selection_form.h"
#include "reports/statistics/parameter_form.h"
#include "reports/statistics/report_cell_info.h"

#include "framework/metadata/code_view.h"
#include "statistics_fixture.h"
#include "support/expected_refusals.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace zorvik {
namespace {

using StatisticsForms = StatisticsTest;

TEST_F(StatisticsForms, ThePageSelectionStartsWithTheCurrentPage)
{
    Sheet.SetCurrentSheet(2);
    Prompts.ExpectModal<TFormSelPage>([](TFormSelPage& form) {
        EXPECT_EQ(form.Pages(), "2");
        form.btnAllNotSelect->click();
        EXPECT_EQ(form.Pages(), "");
        form.btnAllSelect->click();
        // Return in the tree accepts the dialog: nothing clicks OK here, yet SelectPages gives all
        // three pages.
        QTest::keyClick(form.ctvPages, Qt::Key_Return);
    });
    EXPECT_EQ(SelectPages(Sheet), "1,2,3");
    Prompts.ExpectModal<TFormSelPage>([](TFormSelPage& form) { form.btnCancel->click(); });
    EXPECT_FALSE(SelectPages(Sheet));
}

TEST_F(StatisticsForms, AParameterIsTypedOrPickedFromItsCodes)
{
    Prompts.ExpectModal<TFormParam>([](TFormParam& form) {
        QLineEdit &unit = form.Editor(0), &month = form.Editor(1);
        QTest::keyClicks(&month, "x");
        EXPECT_FALSE(form.ToolWinSelection->isVisible()) << "free text has no codes";

        unit.clear();
        // The quote matches the one unit with a quote in its name, "02 - O'Neil 研究所", so it has to
        // be searched for as plain text.
        QTest::keyClicks(&unit, "'");
        EXPECT_TRUE(form.ToolWinSelection->isVisible());
        ASSERT_EQ(form.Codes->List->topLevelItemCount(), 1);
        QTest::keyClick(form.Codes->List, Qt::Key_Return);
        EXPECT_EQ(unit.text(), "02");
        EXPECT_FALSE(form.ToolWinSelection->isVisible());

        QTest::mouseDClick(&unit, Qt::LeftButton);
        ASSERT_TRUE(form.Codes->Tree->isVisible());
        EXPECT_EQ(form.Codes->Tree->currentItem()->text(0), "02 - O'Neil 研究所");
        QTest::keyClick(&unit, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible() && !form.ToolWinSelection->isVisible()) << "Enter first closes the codes";

        QTest::mouseDClick(&unit, Qt::LeftButton);
        // The first Return takes the picked child, 0102, into the field; the second, sent with the
        // codes closed, accepts the form.
        form.Codes->Tree->setCurrentItem(form.Codes->Tree->topLevelItem(0)->child(1));
        QTest::keyClick(form.Codes->Tree, Qt::Key_Return);
        QTest::keyClick(&unit, Qt::Key_Return);
    });
    const StatParams params = ShowParamForm(Connection, Sheet).value();
    // Showing the form leaves the book alone; the values reach N4 and O4 through
    // ReplaceParamsInSheet.
    EXPECT_FALSE(Sheet.GetModified());

    TReportCellInfo::ReplaceParamsInSheet(Sheet, params);
    EXPECT_EQ(BlockText(Sheet, 0, "N4:O4"), "0102,01x");
}

TEST_F(StatisticsForms, ABadCodeQueryIsReportedAndTheValueCanStillBeTyped)
{
    // The query gives objname without objjc, so looking up the codes fails. Typing "02" takes two
    // key presses, but one message is expected.
    Sheet.SetCellNote(0, 1, 5, "单位\nselect objname from UN");
    Prompts.ExpectModal<TFormParam>([](TFormParam& form) {
        form.Editor(0).selectAll();
        QTest::keyClicks(&form.Editor(0), "02");
        form.btnOK->click();
    });
    Prompts.AllowMessage("objjc");
    EXPECT_EQ(ShowParamForm(Connection, Sheet).value().front().Value, "02");
    EXPECT_EQ(Prompts.Messages.size(), 1) << "not again at every key";
}

TEST_F(StatisticsForms, TheCodeQueryOnlyReads)
{
    // A delete follows the select in the same note. It must be refused, leaving the code tree
    // empty and the 12 rows of A03 in place.
    Sheet.SetCellNote(0, 1, 5,
                      "单位\nselect objid, parentid, objname, objjc from UN where objid <> 0; delete from A03");
    const ExpectedRefusals refused;
    Prompts.ExpectModal<TFormParam>([](TFormParam& form) {
        QTest::mouseDClick(&form.Editor(0), Qt::LeftButton);
        EXPECT_EQ(form.Codes->Tree->topLevelItemCount(), 0);
        form.btnOK->click();
    });
    Prompts.AllowMessage("delete from A03");
    ShowParamForm(Connection, Sheet);
    EXPECT_EQ(Server.Owner.Scalar("select count(*) from A03"), Value(12));
}

TEST_F(StatisticsForms, ABookWithoutParametersAsksNothing)
{
    // Parameters come from the notes in row 5 of sheet 0. With those cleared, a note in row 4 must
    // not count as one, and the result is present but empty.
    Sheet.ClearNotes(0, 1, 5, 2, 5);
    Sheet.SetCellNote(0, 1, 4, "a note in a page row");
    EXPECT_TRUE(ShowParamForm(Connection, Sheet).value().empty());
}

TEST_F(StatisticsForms, ACellThatCannotBeCalculatedIsMarkedAndSoIsItsTotal)
{
    // C5 fails, so its total C3 is marked too, although C4 holds 8. In column D the empty D5 adds
    // nothing and D3 is 9.
    Sheet.SetCellFormula(3, 5, 1, "1/0");
    Sheet.SetCellNumber(3, 4, 1, 8, false);
    Sheet.SetCellNumber(4, 4, 1, 9, false);
    TReportCellInfo::ApplyPageFormulas(Sheet, CurrentSheetIndex, FormulaMode::Both);
    EXPECT_EQ(BlockText(Sheet, 1, "C3:D5"), "错,9;8,9;错,");
    // The mark changes what is shown and keeps the formula in the cell.
    EXPECT_TRUE(Sheet.HasFormula(3, 5, 1));
    EXPECT_FALSE(Sheet.GetManualCalc());
}

} // namespace
} // namespace zorvik
