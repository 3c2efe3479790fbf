/*
 * Checks the chart from its pure layout up to the window that draws it. Periods are laid out as
 * rows of bar cells, which the layout tests compare as short text sketches. The window tests write
 * settings and a table, click the report's chart button and look at the sheet while the modal
 * window is open: the settings choose page, start cell, colours and query, and the query's records
 * become pictures in a copy of the page. Each callback is registered before the click, because the
 * click doesn't return until the window closes.
 */
#include "../window/report_window_fixture.h"

#include "platform/format.h"
#include "reports/chart/band_layout.h"
#include "reports/chart/chart_form.h"
#include "reports/chart/legend_form.h"
#include "spreadsheet/view/cell5.h"
#include "support/expected_refusals.h"
#include "workbench/core/program_settings.h"

namespace zorvik {
namespace {

/// Each row is its cells up to the last one in use, "+" before a row that continues. A cell is its label, then "="
/// for a full bar and "[from-to]" for each other one.
QString Sketch(const std::vector<BandPeriod>& periods)
{
    QStringList rows;
    for (const BandRow& row : LayOutBands(periods)) {
        QString text = row.Continues ? "+" : "";
        for (const auto& [label, segments] : row.Cells) {
            text += label ? QString::number(*label) : QString();
            for (const BandSegment& bar : segments)
                text += bar.To - bar.From == 1 ? "=" : QString("[%1-%2]").arg(bar.From).arg(bar.To);
            text += ' ';
        }
        rows.append(text.trimmed());
    }
    return rows.join('|');
}

QString FullCells(int first, int last)
{
    QStringList cells;
    for (int unit = first; unit <= last; ++unit)
        cells.append(Format("%d=", unit));
    return cells.join(' ');
}

TEST(BandLayout, PeriodsFollowOneAnotherAndRunOnIntoFurtherRows)
{
    const QString unnumberedRow = QString("= ").repeated(BandCellsPerRow).trimmed();
    // Units that no bar touches get no cell, so 1 to 2 and 6.5 to 7.5 give 1= followed by
    // 6[0.5-1]. A cell without a bar closes a row whose last period ends on a whole unit. In a
    // further row, a period carried over has no labels if its stretch there ends on a whole unit:
    // 1 to 19 gives two bare bars, while 1 to 18.5 gives 17 and 18. The last case drops periods
    // with the number 0 or 7, a reversed one and one up to 1e300, but the first name still keeps
    // its empty row.
    const std::pair<std::vector<BandPeriod>, QString> cases[] = {
        {{}, ""},
        {{{"", 3, 5, 1}}, "3= 4= 5"},
        {{{"a", 3, 5, 1}, {"a", 5, 5.5, 2}, {"b", 3.5, 4.25, 6}}, "3= 4= 5[0-0.5]|3[0.5-1] 4[0-0.25]"},
        {{{"a", 7.1, 7.3, 1}, {"a", 7.3, 8, 2}, {"a", 8, 9, 3}}, "7[0.1-0.3][0.3-1] 8= 9"},
        {{{"a", 1, 2, 1}, {"a", 6.5, 7.5, 2}, {"a", 9, 10, 3}}, "1= 6[0.5-1] 7[0-0.5] 9= 10"},
        {{{"a", 1, 18.5, 1}, {"a", 18.5, 19, 2}}, FullCells(1, 16) + "|+17= 18[0-0.5][0.5-1] 19"},
        {{{"a", 1, 19, 1}, {"a", 19, 20, 2}}, FullCells(1, 16) + "|+= = 19= 20"},
        {{{"a", 1, 32.5, 1}}, FullCells(1, 16) + "|+" + FullCells(17, 31) + " 32[0-0.5]"},
        {{{"a", 1, 33.5, 1}, {"b", 1, 2, 1}}, FullCells(1, 16) + "|+" + unnumberedRow + "|+33[0-0.5]|1= 2"},
        {{{"a", 1, 2, 0}, {"b", 1, 2, 1}, {"b", 2, 3, 7}, {"b", 9, 4, 1}, {"b", 2, 1e300, 1}}, "|1= 2"},
    };
    for (const auto& [periods, sketch] : cases)
        EXPECT_EQ(Sketch(periods), sketch);
    // At 16 units to a row this needs 62.5 million rows, which is an error and not a skipped
    // period.
    EXPECT_THAT(ErrorOf([] { LayOutBands({{"a", 0, 1e9, 1}}); }), HasText("行数"));
}

TEST(ChartColours, AreNamesOrNumbersWithBlueInTheHighByte)
{
    for (const char* red : {"clRed", "CLRED", "$0000FF", "$000000ff", "0xFF", "255"})
        EXPECT_EQ(ParseColourText(red), QColor(Qt::red)) << red;
    EXPECT_EQ(ParseColourText("clGreen"), QColor(0, 128, 0));
    EXPECT_THAT(ErrorOf([] { ParseColourText("clNothing"); }), HasText("clNothing"));
}

class ChartWindow : public ReportWindowTest {
protected:
    ChartWindow()
    {
        WriteRecentFolder("年报");
        Folder.WriteText("system/NARV/CONFIG.INI", "[SYSTEM]\nIsGetChart=1");
        // The #13#10 in the query stands for a line break, which an INI value can't hold, and the
        // blanks around the page number must not matter.
        Folder.WriteText("报表/年报/Zuv_Chart.ini",
                         "[Page]\n人数=\" 1 \"\n工资=0\n[BeginRow]\n人数=3\n[BeginCol]\n人数=3\n"
                         "[Color]\n人数=clRed,$00FF00,clBlue,clYellow,clAqua,clGray,clBlack\n"
                         "[SQL]\n人数=select * from K01#13#10where B0110 = '#veks_@单位#' order by K0101, K0108");
        Server.Owner.Execute(
            "create table K01 (B0110 varchar(9), K0101 varchar(9), K0108 float, K0109 float, A5001 int)");
        // The first two periods meet at 4.25, inside a cell. The null start can't be drawn, and
        // the query leaves out unit 02.
        Server.Owner.Execute("insert into K01 values ('01', 'a', 3.5, 4.25, 1), ('01', 'a', 4.25, 20.5, 2), "
                             "('01', 'b', 1, 3, 3), ('01', 'b', null, 9, 3), ('02', 'c', 1, 2, 4)");
    }

    void OpenChart(const std::function<void(TFormZuv_Chart&, TCellSheet&)>& look)
    {
        Prompts.ExpectModal<TFormZuv_Chart>([&](TFormZuv_Chart& form) { look(form, *form.Cell5Control1->Sheet); });
        Click("TB_GetChart");
    }

    /// The colours across a cell's bar, at 10, 40 and 90 per cent.
    static QString Bar(TCellSheet& sheet, int col, int row)
    {
        const QImage picture =
            QImage::fromData(sheet.CellControl->Doc().Book().Pictures.value(sheet.GetCellPicture(col, row, 0)));
        return picture.pixelColor(3, 28).name() + picture.pixelColor(12, 28).name() + picture.pixelColor(27, 28).name();
    }
};

TEST_F(ChartWindow, DrawsTheQuerysPeriodsIntoACopyOfThePage)
{
    const auto look = [&](TFormZuv_Chart& form, TCellSheet& chart) {
        // 3.5 to 20.5 covers units 3 to 20. Sixteen fit into row 4, so 19 and 20 go on in row 5;
        // rows 3 and 7 keep the page's own text.
        EXPECT_EQ(BlockText(chart, 0, "B3:E7"),
                  "合计,28,124600,909;男,3,4,5;,19,20,;女,1,2,3;年长或年轻的男职工,5,23200,0");
        EXPECT_EQ(Bar(chart, 3, 4), "#ffffff#ffffff#ff0000");
        // Unit 4 turns from the first colour to the second at 25 per cent, between the first two
        // samples.
        EXPECT_EQ(Bar(chart, 4, 4), "#ff0000#00ff00#00ff00");
        EXPECT_EQ(Bar(chart, 18, 4), "#00ff00#00ff00#00ff00");
        EXPECT_EQ(Bar(chart, 4, 5), "#00ff00#00ff00#ffffff");
        EXPECT_EQ(Bar(chart, 4, 6), "#0000ff#0000ff#0000ff");
        EXPECT_EQ(Bar(chart, 18, 6), "#ffffff#ffffff#ffffff");
        EXPECT_EQ(chart.GetCellType(0, 18, 6), CellType::ReadOnly);
        // Width 30 and height 39 in one number.
        EXPECT_EQ(chart.GetColWidth(18, 0) * 100 + chart.GetRowHeight(6, 0), 3039);
        EXPECT_TRUE(chart.CellControl->OnAllowSizeCol({2, 0}));
        EXPECT_FALSE(chart.CellControl->OnAllowSizeCol({3, 0}) || chart.CellControl->OnAllowSizeRow({0, 1}));

        Prompts.ExpectModal<TFormSetZuv_Chart>([](TFormSetZuv_Chart& legend) {
            EXPECT_EQ(legend.findChild<QWidget*>("ColorEdit3")->palette().window().color(), QColor(Qt::blue));
            EXPECT_FALSE(legend.findChild<QWidget*>("Edt_BeginRow")->isVisible());
        });
        form.findChild<QAction*>("btnLegend")->trigger();
    };
    Run({1, 3}, [&](TCellSheet& sheet) {
        OpenChart(look);
        // A second window must show the same, so the first may leave nothing behind in the report.
        OpenChart(look);
        EXPECT_EQ(BlockText(sheet, 1, "C3:G7"), StatisticsPage1);
        sheet.SetCurrentSheet(2);
        EXPECT_FALSE(Button("TB_GetChart").isVisible());
        sheet.SetCurrentSheet(1);
        EXPECT_TRUE(Button("TB_GetChart").isVisible());
        Folder.WriteText("system/NARV/CONFIG.INI", "");
        EXPECT_FALSE(Form->ChartEnabledForPage());
    });
}

TEST_F(ChartWindow, DrawsNothingForAHostileValueAFailedQueryOrBadSettings)
{
    // Put between the query's quotes, unescaped, this would make the condition true for every
    // record.
    Unit = "x' or '1'='1";
    const auto isBare = [](TFormZuv_Chart&, TCellSheet& chart) { EXPECT_LT(chart.GetCellPicture(3, 4, 0), 0); };
    Run({1}, [&](TCellSheet&) {
        OpenChart(isBare);
        const TIniFile ini(Folder.Path("报表/年报/Zuv_Chart.ini"));
        for (const auto& [row, message] : {std::pair{"三", "三"}, {"-2", "超出了表页的范围"}}) {
            ini.WriteString("BeginRow", "人数", row);
            Prompts.ExpectMessage(message);
            Click("TB_GetChart");
        }
        Server.FailOn = "K01";
        OpenChart(isBare);
        // Otherwise the next bare chart could be due to this failure.
        Server.FailOn.clear();
        // The value is neither a number nor a name, so it can't stand outside quotes: the query is never sent.
        ini.WriteString("BeginRow", "人数", "3");
        ini.WriteString("SQL", "人数", "select * from K01 where B0110 = #veks_@单位#");
        OpenChart(isBare);
    });
}

TEST_F(ChartWindow, ItsQueryOnlyReads)
{
    TIniFile(Folder.Path("报表/年报/Zuv_Chart.ini")).WriteString("SQL", "人数", "select * from K01; delete from K01");
    const ExpectedRefusals refused;
    Run({1}, [&](TCellSheet&) {
        OpenChart([](TFormZuv_Chart&, TCellSheet& chart) { EXPECT_LT(chart.GetCellPicture(3, 4, 0), 0); });
    });
    EXPECT_THAT(refused.Logged().join('\n'), HasText("delete from K01"));
    EXPECT_EQ(Server.Owner.Scalar("select count(*) from K01"), Value(5));
}

} // namespace
} // namespace zorvik
