/*
 * Runs the statistics into the report window and checks the figures and what the window's buttons
 * do with them. A test may first change the source book or the settings, then calls Run with page
 * numbers; the lambda it passes works on the window's own copy of the book. Checks after Run look
 * at what reached the source, which gets figures back through btnSaveDigil. Pages left out of a
 * run close the gap, so with pages 1 and 3 chosen, page 3 is sheet 2 in the window but sheet 3 in
 * Source.
 */
#include "report_window_fixture.h"

#include "framework/login_settings.h"
#include "platform/plugin_api.h"
#include "platform/plugin_library.h"
#include "platform/text_encoding.h"
#include "reports/window/error_window.h"
#include "reports/window/info_form.h"
#include "reports/window/page_panel.h"
#include "sheet/frame/frame_cell5.h"
#include "support/expected_refusals.h"
#include "support/outside_readers.h"
#include "workbench/core/debug_mode.h"
#include "workbench/core/parameter_sheet.h"

#include <QToolBar>
#include <QToolButton>

namespace zorvik {
namespace {

class ReportWindow : public ReportWindowTest {
protected:
    // Writes to sheet 0, where row 1 holds what spans several pages and row n + 1 describes page
    // n, so row 4 belongs to page 3.
    void Describe(int col, int row, const QString& text) { Source.SetCellText(col, row, 0, text, false, false); }
    // Asks through the owner's connection whether a view from a run is still in the database.
    bool ViewExists() { return !Server.Owner.Query("select 1 from sysobjects where name like 'T_VEKUV%'").IsEmpty(); }
    // Gives "hidden" for a list that is not visible, which keeps it apart from a visible list
    // without lines.
    QString Errors() const { return Form->Errors->isVisible() ? Form->Errors->Lines().join('|') : "hidden"; }
};

TEST_F(ReportWindow, HoldsTheFiguresWorkedOutByHandAndLeavesTheBookAlone)
{
    Source.SetCellType(1, 3, 4, CellType::ReadOnly);
    // Cleared after the setup, so that the check after Run sees changes made by the run itself.
    Source.SetModified(false);
    Run({1, 2, 3}, [&](TCellSheet& sheet) {
        EXPECT_EQ(BlockText(sheet, 1, "C3:G7"), StatisticsPage1);
        EXPECT_EQ(BlockText(sheet, 2, "B3:C5"), StatisticsPage2);
        EXPECT_EQ(BlockText(sheet, 3, "C3:D4"), StatisticsPage3);
        EXPECT_EQ(sheet.GetCurrentSheet(), 1);
        EXPECT_EQ(sheet.GetZeroDisplay(3, 7, 1), ZeroDisplay::Hidden);
        EXPECT_EQ(sheet.GetCellType(1, 3, 4), CellType::Normal);
        EXPECT_THAT(Form->windowTitle(), HasText(" － HR1.Personnel.clerk"));
        for (const char* name : {"btnTranToStat", "TB_GetChart", "ToolbarButton977", "btnPrint", "btnPreView"})
            EXPECT_FALSE(Button(name).isVisible()) << name;
        EXPECT_FALSE(Button("tbtnCellProperty").isEnabled());

        Prompts.ExpectMessage("当前将打印所有表页", Answer::Yes);
        // Four files for three pages, because sheet 0 is printed as well.
        for (const char* file : {"0.pdf", "1.pdf", "2.pdf", "3.pdf"})
            Prompts.ExpectPrint(Folder.Path(file));
        Click("btnPrintAll");
        EXPECT_THAT(PdfPages(Folder.Path("1.pdf")).join(' '), HasText("124600"));
        Click("btnReturn");
        EXPECT_FALSE(Form->isVisible());
    });
    EXPECT_FALSE(Source.GetModified());
    // Two empty cells leave just the separator: the figures stayed in the window.
    EXPECT_EQ(BlockText(Source, 1, "C4:D4"), ",");
}

TEST_F(ReportWindow, ChosenPagesKeepTheirParametersAndReferences)
{
    Unit = "02";
    // CELL counts sheets from 1, so CELL(7,7,3) means G7 on sheet 2, the -40 set here. It must be
    // found although page 2 is not part of the run.
    Source.SetCellNumber(7, 7, 2, -40, false);
    // Page 3 takes its unit from page 2's row, and one figure each from page 1, from page 2 and from itself.
    Source.SetCellFormula(ParameterColumn::FirstParameter, 4, 0, "N3");
    Source.SetCellNote(3, 1, 1, "A            COUNT,A02.A0100\r\n1\r\nA01.B0110 = '@单位'");
    Source.SetCellFormula(6, 6, 3, "CELL(3,3,2)-CELL(7,7,3)");
    Describe(ParameterColumn::Formulas, 4, "G6=CELL(3,4,4)+CELL(7,7,3)");
    Describe(ParameterColumn::Parent, 4, "2");
    // In the window a failing formula becomes 错误, while the text #ERROR becomes empty, both in
    // column H and in parameter column P.
    Source.SetCellFormula(7, 4, 0, "1/0");
    Source.SetCellText(8, 4, 0, " #ERROR ", true, true);
    // Makes room for column P, number 16, two past the first parameter in N.
    Source.SetColCount(0, 17);
    Source.SetCellText(ParameterColumn::FirstParameter + 2, 4, 0, " #ERROR ", true, true);
    Run({1, 3}, [&](TCellSheet& sheet) {
        ASSERT_EQ(sheet.GetSheetCount(), 3);
        // Page 2's row is gone, so the parameter row moves up from 5 to 4 and A4 holds the chosen
        // unit.
        EXPECT_EQ(BlockText(sheet, 0, "A2:A4"), "人数和工资统计表;工资记录统计表;02");
        // The notes tie each remaining row to its source: page 1 is sheet 1, and page 3 has become
        // sheet 2.
        EXPECT_EQ(sheet.GetCellNote(0, 0, 2) + ' ' + sheet.GetCellNote(0, 0, 3), "1,1 3,2");
        EXPECT_EQ(BlockText(sheet, 0, "F3:H3") + '|' + BlockText(sheet, 0, "P3"), "2,错误,|");
        // Unit "02": eight people, of whom six earn above 6000 and three are women.
        EXPECT_EQ(BlockText(sheet, 2, "C3:D4"), "12,4;3,3");
        // F6 is C3 of page 1 less G7 of page 2, 8 - (-40) = 48. G6 is C4 of page 3 plus the same
        // cell, 3 + (-40) = -37.
        EXPECT_EQ(BlockText(sheet, 2, "F6:G6"), "48,-37");
    });
}

TEST_F(ReportWindow, SavesNumbersRoundedDownToTheirOwnPagesAndNamesThoseItCannot)
{
    Run({2, 3}, [&](TCellSheet& sheet) {
        EXPECT_EQ(Form->Pages->lstPagesName->topLevelItemCount(), 2);
        // The window's G6 is empty, and saving must carry that over: the 99 is gone from the
        // source afterwards.
        Source.SetCellNumber(7, 6, 3, 99, false);
        sheet.SetCellNumber(3, 6, 2, 12.7, false);
        // Lies a hair below 3 and is still saved as 3, so rounding down has to allow for
        // floating-point error.
        sheet.SetCellNumber(4, 6, 2, 0.1 * 3 * 10 - 1e-15, false);
        // Gives E6 two decimals. The 12.999 that follows then shows as 13.00 and is saved as 13,
        // where rounding the bare number down would give 12.
        sheet.SetCellNumberText(5, 6, 2, "12.00", false);
        sheet.SetCellNumber(5, 6, 2, 12.999, false);
        sheet.SetCellText(6, 6, 2, "备注", false, false);
        // Column A is outside the figures, so this text is not saved, unlike the one in F6.
        sheet.SetCellText(1, 6, 2, "定义", false, false);

        Prompts.ExpectMessage("不能插入或删除表页");
        sheet.DeleteSheets(1, 1);
        sheet.SetCurrentSheet(2);
        Form->Cell5Control1->Frame->RowColSelectMode(true);
        // Page 2 is the one that cannot be saved. It is named in the message, and page 3 is saved
        // all the same.
        Prompts.ExpectMessage("没有保存：\r\n名单");
        Click("btnSaveDigil");
    });
    EXPECT_EQ(BlockText(Source, 3, "C3:D4"), StatisticsPage3);
    EXPECT_EQ(BlockText(Source, 3, "A6:G6"), ",,12,3,13,备注,");
    EXPECT_EQ(BlockText(Source, 2, "B3") + BlockText(Source, 1, "C3"), "");
    EXPECT_EQ(Source.GetCurrentSheet(), 1);
    EXPECT_TRUE(Source.GetModified());
}

TEST_F(ReportWindow, FiguresThatTheUserHasMovedAreNeitherSavedNorTraced)
{
    Run({1, 3}, [&](TCellSheet& sheet) {
        // One row goes in above the figures and one comes out below, so the sheet keeps its size
        // while every figure sits a row lower. Saving and tracing must notice this from the
        // positions, not from the row count.
        sheet.InsertRows(3, 1, 2, true);
        sheet.DeleteRows(7, 1, 2);
        sheet.SetCurrentSheet(2);
        sheet.MoveTo(3, 4);
        Prompts.ExpectMessage("当前没有统计数据！");
        Form->ReverseLookup(TfrmReportOut::LookupMode::SqlText);

        // The first call leaves neither sheet in its own place, so both pages are refused. The
        // same call again restores the order, and then 工资 alone is refused, because its rows have
        // moved.
        sheet.Dispatch270(1, 2);
        Prompts.ExpectMessage("没有保存：\r\n工资、人数");
        Click("btnSaveDigil");
        sheet.Dispatch270(1, 2);
        Prompts.ExpectMessage("没有保存：\r\n工资");
        Click("btnSaveDigil");
    });
    EXPECT_EQ(BlockText(Source, 1, "C3:G7"), StatisticsPage1);
    EXPECT_EQ(BlockText(Source, 3, "C3:C5"), ";;");
}

TEST_F(ReportWindow, ReverseLookupGivesTheRowsBehindACell)
{
    Folder.InstallPlugin("data_preview", "LibTAVO.dll");
    // Loaded here to reach its DataPreviewHook, a std::function replaced below so that the lambda
    // receives the window's call. The locals it captures by reference outlive the Run.
    const PluginLibrary library("LibTAVO.dll");
    QStringList people;
    *library.Resolve<std::function<decltype(DataPreview)>>("DataPreviewHook") =
        [&](std::uintptr_t owner, void* connection, const char* sql, TDataStyleRec style) {
            EXPECT_EQ(owner, Form->winId());
            EXPECT_EQ(QString("%1 %2 %3").arg(style.DisplayKind).arg(style.Tables, DecodeCp936(style.Title)),
                      "5 A02,A01 统计报表数据反查结果...");
            auto& database = *static_cast<TADOConnection*>(connection);
            // The query arrives as code page 936 bytes and has to be decoded before it can be run.
            for (Record row : database.Query(DecodeCp936(sql)))
                people.append(row["A02_A0100"].AsString());
            const ExpectedRefusals refused;
            EXPECT_THAT(ErrorOf([&] { database.Execute("delete from A03"); }), HasText("delete from A03"));
            return 0;
        };
    Run({3}, [&](TCellSheet& sheet) {
        sheet.MoveTo(4, 3);
        Click("tbtnCellProperty");
        // The lookup gives records, not distinct people: 033 and 036 have two each.
        EXPECT_THAT(people, testing::UnorderedElementsAre("033", "033", "036", "036"));
        EXPECT_FALSE(ViewExists());
        EXPECT_EQ(Server.Owner.Scalar("select count(*) from A03"), Value(12)) << "the preview only reads";

        Prompts.ExpectModal<TfrmInfo>([](TfrmInfo& info) { EXPECT_THAT(info.Text(), HasText("A01.A0107 = '2'")); });
        Form->ReverseLookup(TfrmReportOut::LookupMode::SqlText);

        // Makes the server fail during the next lookup; the button must be usable again after the
        // error.
        Server.FailOn = "Pr_sysSortTables";
        Prompts.ExpectMessage("");
        Click("tbtnCellProperty");
        EXPECT_TRUE(Button("tbtnCellProperty").isEnabled());

        // Neither E3 of the first page nor D3 of sheet 0 has records to trace. The count of people
        // staying at 4 shows that no preview was opened for them.
        for (const auto& [page, col] : {std::pair{1, 5}, {0, 4}}) {
            sheet.SetCurrentSheet(page);
            sheet.MoveTo(col, 3);
            Prompts.ExpectMessage("当前没有统计数据！");
            Click("tbtnCellProperty");
        }
        EXPECT_EQ(people.size(), 4);
    });
}

TEST_F(ReportWindow, ChecksRecalculatesAndColoursItsOwnCopy)
{
    // The relation with 28 and the CELL one hold. The second fails because D3 of page 3 is 4, not
    // above 28, and the third is listed because 行10 lies below the figures, which end at row 7.
    Describe(ParameterColumn::Relations, 1,
             "表人数列1行1=28\r\n表工资列2行1>表人数列1行1\r\n表人数列1行10 = 0\r\nCELL(4,3,4)=4");
    // 行 counts from the first row of figures, sheet row 3, so 行1=行2+行3 means C3=C4+C5 in column C.
    Describe(ParameterColumn::Relations, 2, "行1=行2+行3\r\nC4<C5");
    Describe(ParameterColumn::Formulas, 2, "行1=行2+行3\r\nG7=C3/C7");
    Run({1, 3}, [&](TCellSheet& sheet) {
        // A formula that fails marks its own cell and does not open the error list.
        EXPECT_EQ(Errors(), "hidden");
        EXPECT_EQ(BlockText(sheet, 1, "G7"), "错");
        Click("ToolbarButton971");
        EXPECT_EQ(Errors(), "人数|\tC4<C5|工资|\t没有错误");
        Click("ToolbarButton972");
        EXPECT_EQ(Errors(), "表工资列2行1>表人数列1行1|表人数列1行10=0");

        // With C4 at 5 the sum in C3 is wrong while C4<C5 now holds, so a different relation is
        // listed than before. btnFuntion works the sum out again, and the next check finds
        // nothing.
        sheet.SetCellNumber(3, 4, 1, 5, false);
        Click("btnCheck");
        EXPECT_EQ(Errors(), "人数|\t行1=行2+行3|\t\tC3=C4+C5");
        Click("btnFuntion");
        Click("btnCheck");
        EXPECT_EQ(Errors(), "人数|\t没有错误");

        Click("btnRefresh");
        const auto back = [&](int col, int row) { return sheet.Dispatch167(sheet.GetCellBackColor(col, row, 1)); };
        // C3 and G7 are the corners of the figures and get the colour; B3 and C2 lie just outside
        // and stay white.
        EXPECT_THAT((std::array{back(3, 3), back(7, 7), back(2, 3), back(3, 2)}),
                    testing::ElementsAre(0x99CCFF, 0x99CCFF, 0xFFFFFF, 0xFFFFFF));
    });
}

TEST_F(ReportWindow, StaysOpenWithWhatWasComputedAfterAFailure)
{
    // The condition names a column that does not exist, so page 3 fails. Page 1 must keep its
    // figures, and both pages stay in the list.
    Source.SetCellNote(3, 1, 3, "\r\n1\r\nA02.Nothing > 1");
    const auto look = [&](TCellSheet& sheet) {
        EXPECT_EQ(BlockText(sheet, 1, "C3:G7"), StatisticsPage1);
        EXPECT_EQ(Form->Pages->lstPagesName->topLevelItemCount(), 2);
    };
    Run({1, 3}, look, "Nothing");
    EXPECT_FALSE(ViewExists());
    // Without any page the window still opens, holding sheet 0 alone.
    Run({}, [](TCellSheet& sheet) { EXPECT_EQ(sheet.GetSheetCount(), 1); });
}

TEST_F(ReportWindow, FollowsItsSettingsAndTheDebugFlag)
{
    // The settings and the plugin are put in place before Run, since they decide which buttons the
    // window shows.
    GetLoginIniFile().WriteString("Reports", "Faster", "true");
    GetLoginIniFile().WriteString("SUM", "显示保存数字功能", "0");
    Folder.InstallPlugin("sibling_export", "LibTAXE.dll");
    Folder.WriteText("System/NARVTran/TranConfig.ini", "[SystemConfig]\nShow=1");
    Run({1}, [&](TCellSheet& sheet) {
        EXPECT_EQ(BlockText(sheet, 1, "C6:C7"), "5;");
        EXPECT_FALSE(Button("btnSaveDigil").isVisible());
        EXPECT_TRUE(Button("btnTranToStat").isVisible());

        Form->activateWindow();
        // Qt delivers shortcuts in the active window, so the keys would do nothing before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form));
        // The same keys switch the flag on and then off, which also leaves it off at the end of
        // the test.
        for (const bool on : {true, false}) {
            QTest::keyClick(Form, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
            EXPECT_EQ(GetDebugMode(), on);
            EXPECT_EQ(Form->findChild<QToolBar*>("ToolbarDebug")->isVisible(), on);
        }
    });
    // The "1" counts as the fifth entry, with the program name as the first; in fourth place it
    // does not.
    EXPECT_TRUE(EndsWithReportWindow({"Zorvik", "a", "b", "c", "1"}));
    EXPECT_FALSE(EndsWithReportWindow({"Zorvik", "a", "b", "1"}));
}

TEST_F(ReportWindow, ThePageTreeUnfoldsUnderTheMouseAndFollowsTheSheet)
{
    Run({1, 3}, [&](TCellSheet& sheet) {
        Form->showNormal();
        Form->resize(1200, 600);
        QCoreApplication::processEvents();
        QTreeWidget& tree = *Form->Pages->lstPagesName;
        EXPECT_EQ(Form->Pages->PanelLeft->width(), 1);
        EXPECT_EQ(Form->Cell5Control1->x(), 1);
        // Sent straight to the viewport, so that unfolding does not depend on where the real mouse
        // pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(), QPointF(), Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(tree.viewport(), &move);
        EXPECT_EQ(Form->Pages->PanelLeft->width(), 200);

        // Tree and sheet follow each other: a click on the second entry shows sheet 2, and showing
        // sheet 1 selects the first entry.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.topLevelItem(1)).center());
        EXPECT_EQ(sheet.GetCurrentSheet(), 2);
        sheet.SetCurrentSheet(1);
        EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
        Form->findChild<QToolButton*>("btnFold")->click();
        EXPECT_EQ(Form->Pages->PanelLeft->width(), 1);
    });
}

} // namespace
} // namespace zorvik
