// The window that shows a copy of a report page with its band chart drawn in.
#pragma once

#include "reports/chart/chart_settings.h"
#include "reports/statistics/run_parameters.h"

#include <QMainWindow>

namespace zorvik {

class TCell5Control;
class TSheetBase;

class TFormZuv_Chart : public QMainWindow {
public:
    explicit TFormZuv_Chart(QWidget* parent);

    TCell5Control* const Cell5Control1;
    QString ChartFolder;
    StatParams PageParams;

    /// Makes the values of the source's current page the window's only sheet.
    void ShowChartCopy(TSheetBase& source);
    /// Queries the database of the framework's login. A query that fails draws nothing.
    void DrawChart();
    void ShowLegend();

private:
    void ReadSettings();

    ChartSettings FSettings;
};

/// The chart's settings are beside the file `templatePath`. The owner keeps the window for its later calls.
void ShowStatisticsChart(TSheetBase& sheet, const StatParams& pageParams, const QString& templatePath, QWidget& owner);

} // namespace zorvik
