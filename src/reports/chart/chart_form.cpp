/*
 * Shows a copy of a statistics page in a modal window, with a band chart drawn over it.
 * ShowStatisticsChart fills the form in a fixed order: first the page copy, then the folder and
 * the parameters, and then DrawChart, which needs all three. DrawChart reads the settings, runs
 * their query with the page's parameter values, and hands the resulting periods to the layout and
 * drawing functions.
 */
#include "reports/chart/chart_form.h"

#include "data/ado_connection.h"
#include "framework/session.h"
#include "platform/format.h"
#include "platform/guard.h"
#include "platform/icons.h"
#include "platform/named_widget.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "reports/chart/band_drawing.h"
#include "reports/chart/legend_form.h"
#include "reports/statistics/sql_templates.h"
#include "reports/window/report_copy.h"
#include "sheet/cell5_control.h"

#include <QAction>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace zorvik {
namespace {

constexpr int ChartSheet = 0;
constexpr QSize WindowSize(900, 600);
// ShowStatisticsChart finds an existing form by this name, so the constructor must set the same
// one.
constexpr char WindowName[] = "FormZuv_Chart";

// Works on its own copy of the parameters, so the caller's keep their names. A parameter named X
// is replaced where the query has "#veks_X#".
QString WithParameterValues(const QString& sql, StatParams params)
{
    for (TVekStatParam& param : params)
        param.Name = "#veks_" + param.Name + '#';
    return SubstituteParameterNames(sql, params);
}

std::vector<BandPeriod> PeriodsOf(const Recordset& records)
{
    std::vector<BandPeriod> periods;
    for (Record record : records) {
        const Value &start = record["K0108"], &end = record["K0109"];
        // A record without a start or an end, or whose category is not a number, gets category 0.
        // LayOutBands draws nothing for it but still keeps a row for its item.
        const bool complete = !start.IsNull() && !end.IsNull();
        const int category = complete ? ParseInteger(record["A5001"].AsString()).value_or(0) : 0;
        periods.push_back({record["K0101"].AsString(), start.AsFloat(), end.AsFloat(), category});
    }
    return periods;
}

} // namespace

TFormZuv_Chart::TFormZuv_Chart(QWidget* parent)
    : QMainWindow(parent), Cell5Control1(NewNamed<TCell5Control>("ChartControl", this))
{
    setObjectName(WindowName);
    setWindowTitle("显示统计图表");
    setContextMenuPolicy(Qt::NoContextMenu);
    const QRect desktop = screen()->availableGeometry();
    // On a screen with less room than 900 by 600 the window shrinks to the space available.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, WindowSize.boundedTo(desktop.size()), desktop));
    setCentralWidget(Cell5Control1);
    Cell5Control1->SetToolBarVisible(false);
    // Only columns left of the chart can be resized, as the bars are drawn for a fixed cell width.
    // FSettings is read at each drag, so the limit follows the settings last read.
    Cell5Control1->OnAllowSizeCol = [this](TCell5*, int col, int, bool& approve) {
        approve = col < FSettings.BeginCol;
    };
    Cell5Control1->OnAllowSizeRow = [](TCell5*, int, int, bool& approve) { approve = false; };

    QToolBar* toolbar = addToolBar("图表");
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* legend = toolbar->addAction(Icon("format-list-unordered"), "图例");
    legend->setObjectName("btnLegend");
    OnClick(legend, [this] { ShowLegend(); });
    QAction* preview = toolbar->addAction(Icon("document-print-preview"), "预览");
    preview->setObjectName("btnChartPreview");
    OnClick(preview, [this] { Cell5Control1->Sheet->PrintPreview(); });
}

void TFormZuv_Chart::ShowChartCopy(TSheetBase& source)
{
    SheetSnapshot book;
    source.SaveToVariant(book);
    // The page on show becomes the book's only sheet and so gets index 0, which the drawing relies
    // on.
    book->Sheets = {book->SheetAt(source.GetCurrentSheet())};
    book->Sheets.first().Print.GridLines = false;
    // The names may refer to sheets that were just dropped.
    book->Names.clear();
    book->ActiveSheet = ChartSheet;

    TSheetBase& sheet = *Cell5Control1->Sheet;
    sheet.LoadFromVariant(book);
    // The other pages are not here, and the chart takes the place of figures: the formulas could only go wrong.
    sheet.SetManualCalc(true);
    const int cols = sheet.GetColCount(ChartSheet), rows = sheet.GetRowCount(ChartSheet);
    sheet.ClearRange(1, 1, cols - 1, rows - 1, ChartSheet, ClearWhat::Formulas);
    // Adds one column and one row, unless the page already has the largest size.
    sheet.SetColCount(ChartSheet, std::min(cols + 1, MaxColCount));
    sheet.SetRowCount(ChartSheet, std::min(rows + 1, MaxRowCount));
    MakeSheetWritable(sheet, ChartSheet);
}

void TFormZuv_Chart::ReadSettings()
{
    // The settings are looked up by the label of the copied page, so ShowChartCopy must have run
    // and ChartFolder must be set.
    FSettings = ReadChartSettings(ChartFolder, Cell5Control1->Sheet->GetSheetLabel(ChartSheet), FSettings);
}

void TFormZuv_Chart::DrawChart()
{
    ReadSettings();
    Recordset records;
    // A value that can't stand in the query stops the drawing like a query that fails.
    const auto query = [&] {
        const QString sql = WithParameterValues(FSettings.Sql, PageParams);
        // Lasts only for this query: it ends with the lambda, also when the query throws.
        const ReadOnlyScope readOnly(*SessionConnection);
        records = SessionConnection->Query(sql);
    };
    // Without a connection or a result the page copy is shown with no chart. DrawBands runs
    // outside RunIgnoringErrors, so its own errors reach the caller.
    if (SessionConnection && RunIgnoringErrors(query))
        DrawBands(*Cell5Control1->Sheet, LayOutBands(PeriodsOf(records)), FSettings, ChartFolder);
}

void TFormZuv_Chart::ShowLegend()
{
    if (!FileExists(JoinPath(ChartFolder, ChartIniName)))
        return;
    // Read again for the legend, while the bars already drawn stay as they are.
    ReadSettings();
    TFormSetZuv_Chart legend(FSettings, this);
    ShowModal(legend);
}

void ShowStatisticsChart(TSheetBase& sheet, const StatParams& pageParams, const QString& templatePath, QWidget& owner)
{
    // The form is a child of the owner and stays after it is closed, so a later call finds it and
    // fills it anew. A widget of this name but another type counts as not found.
    auto* form = dynamic_cast<TFormZuv_Chart*>(owner.findChild<QWidget*>(WindowName));
    if (!form)
        form = new TFormZuv_Chart(&owner);
    form->ShowChartCopy(sheet);
    form->ChartFolder = FolderOf(templatePath);
    form->PageParams = pageParams;
    form->DrawChart();
    ShowModal(*form);
}

} // namespace zorvik
