// The settings of the band charts: "Zuv_Chart.ini" of a report set, by page label (docs/band-charts.md).
#pragma once

#include <QColor>
#include <QString>

#include <array>

namespace zorvik {

inline const QString ChartIniName = "Zuv_Chart.ini";
inline constexpr int ChartCategoryCount = 6;

struct ChartSettings {
    /// The chart's first line is the row after this.
    int BeginRow = 1;
    int BeginCol = 1;
    QString Sql;
    std::array<QColor, ChartCategoryCount> Colours{Qt::darkGreen, Qt::green, Qt::yellow,
                                                   Qt::magenta,   Qt::red,   Qt::gray};
};

/// The switch for charts as a whole.
bool AreChartsOn();
bool HasChart(const QString& folder, const QString& pageLabel);

/// What the file doesn't give, which for a page without a chart is everything, stays as in `previous`. A value that
/// can't be read is an Error.
ChartSettings ReadChartSettings(const QString& folder, const QString& pageLabel, ChartSettings previous);

/// A name such as "clRed", or a number whose bytes are blue, green and red: "$0000FF", "0x0000FF", "255".
QColor ParseColourText(const QString& text);

} // namespace zorvik
