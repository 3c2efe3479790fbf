/*
 * Draws a chart as a framed white box with title, legend and plot. PaintChart scales the painter
 * so that everything below it works in sheet pixels, then hands a shrinking rectangle from step to
 * step: the title takes its top, the legend its right side, and the plot gets the rest. Bars and
 * lines share one value axis, worked out first from the data, while a pie needs none. Labels are
 * measured with the painter's current font, so the label font must be set before legend or axes
 * are painted.
 */
#include "spreadsheet/view/chart_painter.h"

#include "spreadsheet/model/chart_data.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace zorvik {
namespace {

constexpr int TitlePixels = 15;
constexpr int LabelPixels = 11;
constexpr double Padding = 8;
constexpr double LineHeight = 17;
constexpr double SwatchSize = 9;
constexpr double BarGroupShare = 0.7;
constexpr QRgb RuleColor = 0xD8D8D8;
constexpr QRgb AxisColor = 0x707070;

QColor SeriesColor(qsizetype index)
{
    static constexpr std::array<QRgb, 10> Colors{0x3B73B9, 0xE8862E, 0x4E9F50, 0xCB4B4B, 0x8A68B8,
                                                 0x3FA7B0, 0xD8B429, 0x96684E, 0xD67DB4, 0x7F7F7F};
    // The eleventh series has the first colour again.
    return Colors[index % Colors.size()];
}

// A value axis that includes zero, divided into round steps.
struct ValueAxis {
    // Ticks are whole multiples of Step from First to Last, with First <= 0 <= Last and First <
    // Last. The initial values serve for data that is all zero.
    double Step = 1;
    int First = 0;
    int Last = 1;

    double Position(double value, const QRectF& plot) const
    {
        // With steps of 10 from -1 to 3, the value 10 lies at (1 + 1) / 4, halfway up the plot.
        return plot.bottom() - (value / Step - First) / (Last - First) * plot.height();
    }
    // Twelve digits hide the rounding error of the product: 3 * 0.1 reads 0.3.
    QString Label(int tick) const { return QString::number(tick * Step, 'g', 12); }
};

ValueAxis AxisFor(const ChartData& data)
{
    // Starting both at 0 keeps zero on the axis even if all values lie on one side of it.
    double low = 0;
    double high = 0;
    for (const ChartSeries& series : data.Series)
        for (const double value : series.Values) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    constexpr int WantedSteps = 5;
    // Divided before subtracting, so that extremes near the limits of double do not overflow.
    const double rough = high / WantedSteps - low / WantedSteps;
    // Turns away zero, infinity, NaN and subnormal numbers, which the logarithm and the division
    // below could not use.
    if (!std::isnormal(rough))
        return {};
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double leading = rough / magnitude;
    // Values from -12 to 37 give a rough step of 9.8, which is rounded up to 10; the ticks then
    // run from -2 to 4, that is, from -20 to 40.
    const double step = magnitude * (leading <= 1 ? 1 : leading <= 2 ? 2 : leading <= 5 ? 5 : 10);
    return {step, static_cast<int>(std::floor(low / step)), static_cast<int>(std::ceil(high / step))};
}

double WidestLabel(const QPainter& painter, const QStringList& labels)
{
    const QFontMetricsF metrics(painter.font());
    double width = 0;
    for (const QString& label : labels)
        width = std::max(width, metrics.horizontalAdvance(label));
    // The extra pixel keeps DrawLabel from eliding a label in a box of just this width.
    return std::ceil(width) + 1;
}

void DrawLabel(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text)
{
    painter.setPen(Qt::black);
    painter.drawText(box, static_cast<int>(alignment | Qt::AlignVCenter),
                     QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, box.width()));
}

// Draws the legend at the right of `area` and takes its room out of it.
void PaintLegend(QPainter& painter, QRectF& area, const QStringList& names)
{
    const double textWidth = std::min(WidestLabel(painter, names), area.width() / 3);
    const double left = area.right() - textWidth - SwatchSize - Padding / 2;
    // Names that do not fit the height are left out: 100 pixels hold five.
    const qsizetype count = std::min(names.size(), static_cast<qsizetype>(area.height() / LineHeight));
    for (qsizetype i = 0; i < count; ++i) {
        // Centres the rows on the area: three rows start 1.5 lines above the middle.
        const double top = area.center().y() + (i - count / 2.0) * LineHeight;
        painter.fillRect(QRectF(left, top + (LineHeight - SwatchSize) / 2, SwatchSize, SwatchSize), SeriesColor(i));
        DrawLabel(painter, {area.right() - textWidth, top, textWidth, LineHeight}, Qt::AlignLeft, names[i]);
    }
    area.setRight(left - Padding);
}

// Draws both axes with their labels and returns the plot inside them.
QRectF PaintAxes(QPainter& painter, const QRectF& area, const ValueAxis& axis, const QStringList& categories)
{
    QStringList labels;
    for (int tick = axis.First; tick <= axis.Last; ++tick)
        labels << axis.Label(tick);
    const double labelWidth = WidestLabel(painter, labels);
    // Half a line stays free above for the topmost tick label, and a whole line below for the
    // categories.
    const QRectF plot = area.adjusted(labelWidth + Padding / 2, LineHeight / 2, 0, -LineHeight);
    for (int tick = axis.First; tick <= axis.Last; ++tick) {
        const double y = axis.Position(tick * axis.Step, plot);
        painter.setPen(QColor(tick == 0 ? AxisColor : RuleColor));
        painter.drawLine(QLineF(plot.left(), y, plot.right(), y));
        DrawLabel(painter, {area.left(), y - LineHeight / 2, labelWidth, LineHeight}, Qt::AlignRight, axis.Label(tick));
    }
    // Crowded categories are labelled at intervals.
    const double slot = plot.width() / categories.size();
    const double needed = std::min(WidestLabel(painter, categories), 3.0 * LabelPixels);
    // Slots of 10 pixels and labels of 33 or wider give an interval of 4. With any category
    // present the result is at least 1, as WidestLabel returns no less than 1, so the loop below
    // advances.
    const int every = slot > 0 ? static_cast<int>(std::ceil(std::min<double>(needed / slot, categories.size()))) : 1;
    for (qsizetype i = 0; i < categories.size(); i += every)
        DrawLabel(painter, {plot.left() + (i + 0.5 - every / 2.0) * slot, plot.bottom(), slot * every, LineHeight},
                  Qt::AlignHCenter, categories[i]);
    return plot;
}

void PaintBars(QPainter& painter, const QRectF& plot, const ValueAxis& axis, const ChartData& data)
{
    const double slot = plot.width() / data.Categories.size();
    const double width = slot * BarGroupShare / data.Series.size();
    for (qsizetype s = 0; s < data.Series.size(); ++s)
        for (qsizetype i = 0; i < data.Categories.size(); ++i) {
            // The group of bars is centred in its slot: with two series and a slot of 100, the
            // bars cover 15 to 50 and 50 to 85. Each series must have a value for every category.
            const double left = plot.left() + (i + (1 - BarGroupShare) / 2) * slot + s * width;
            const QRectF bar(QPointF(left, axis.Position(data.Series[s].Values[i], plot)),
                             QPointF(left + width, axis.Position(0, plot)));
            // The rectangle runs from the value to zero, so a negative value gives it a negative
            // height until it is normalized.
            painter.fillRect(bar.normalized(), SeriesColor(s));
        }
}

void PaintLines(QPainter& painter, const QRectF& plot, const ValueAxis& axis, const ChartData& data)
{
    constexpr double DotRadius = 2;
    const double slot = plot.width() / data.Categories.size();
    for (qsizetype s = 0; s < data.Series.size(); ++s) {
        QPolygonF points;
        // Points sit in the middle of their slots, in line with the category labels.
        for (qsizetype i = 0; i < data.Categories.size(); ++i)
            points << QPointF(plot.left() + (i + 0.5) * slot, axis.Position(data.Series[s].Values[i], plot));
        painter.setPen(QPen(SeriesColor(s), 2));
        painter.setBrush(SeriesColor(s));
        painter.drawPolyline(points);
        for (const QPointF& point : std::as_const(points))
            painter.drawEllipse(point, DotRadius, DotRadius);
    }
}

void PaintAxisChart(QPainter& painter, const QRectF& area, ChartKind kind, const ChartData& data)
{
    const ValueAxis axis = AxisFor(data);
    const QRectF plot = PaintAxes(painter, area, axis, data.Categories);
    (kind == ChartKind::Line ? PaintLines : PaintBars)(painter, plot, axis, data);
}

// The shares of the first series; a value that is not positive has no slice.
void PaintPie(QPainter& painter, const QRectF& area, const ChartData& data)
{
    constexpr double FullTurn = 360 * 16;
    constexpr double SmallestLabelledShare = 0.04;
    const QList<double>& values = data.Series.first().Values;
    const double total =
        std::accumulate(values.begin(), values.end(), 0.0, [](double sum, double v) { return sum + std::max(v, 0.0); });
    const double radius = std::min(area.width(), area.height()) / 2;
    const QRectF disc(area.center() - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    double done = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i] <= 0)
            continue;
        // The total is above zero here, because this value is positive and part of it.
        const double share = values[i] / total;
        painter.setPen(Qt::white);
        // Coloured by position, so a skipped value uses up its colour and the slices still match
        // the legend.
        painter.setBrush(SeriesColor(i));
        // Qt counts sixteenths of a degree anticlockwise from three o'clock. Starting at a quarter
        // turn with negative spans runs clockwise from the top: a first share of 0.25 starts at
        // 1440 and spans -1440.
        painter.drawPie(disc, qRound((0.25 - done) * FullTurn), -qRound(share * FullTurn));
        const double angle = (done + share / 2) * 2 * std::numbers::pi;
        // The angle is clockwise from the top and y grows downwards, hence sine for x and minus
        // cosine for y.
        const QPointF middle = disc.center() + QPointF(std::sin(angle), -std::cos(angle)) * radius * 0.68;
        if (share >= SmallestLabelledShare)
            painter.drawText(QRectF(middle, QSizeF()), Qt::AlignCenter | Qt::TextDontClip,
                             QString::number(share * 100, 'f', 1) + "%");
        done += share;
    }
}

QStringList LegendNames(ChartKind kind, const ChartData& data)
{
    // In a pie the colours stand for categories, elsewhere for series.
    if (kind == ChartKind::Pie)
        return data.Categories;
    QStringList names;
    for (const ChartSeries& series : data.Series)
        names << series.Name;
    return names;
}

void SetLabelFont(QPainter& painter, int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    painter.setFont(font);
}

} // namespace

void PaintChart(QPainter& painter, const QRectF& area, const Workbook& book, int sheet, const Chart& chart,
                double scale)
{
    // An area 600 wide at a scale of 2 gives a frame 300 wide, with its origin moved to 0.
    const QRectF frame({}, area.size() / scale);
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    // A clip already set by the caller is narrowed, not replaced.
    painter.setClipRect(frame, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(AxisColor));
    painter.setBrush(Qt::white);
    // Moved in by half a pixel, so that the outline falls wholly within the clip.
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    QRectF inner = frame.adjusted(Padding, Padding, -Padding, -Padding);
    if (!chart.Title.isEmpty()) {
        constexpr double TitleHeight = 24;
        SetLabelFont(painter, TitlePixels, true);
        DrawLabel(painter, {inner.topLeft(), QSizeF(inner.width(), TitleHeight)}, Qt::AlignHCenter, chart.Title);
        inner.setTop(inner.top() + TitleHeight);
    }
    SetLabelFont(painter, LabelPixels, false);
    if (const ChartData data = ReadChartData(book, sheet, chart); data.Series.isEmpty()) {
        DrawLabel(painter, inner, Qt::AlignHCenter, "没有可绘制的数据");
    } else {
        // The legend comes first, because it takes its room out of `inner` before the plot is laid
        // out.
        if (chart.ShowLegend)
            PaintLegend(painter, inner, LegendNames(chart.Kind, data));
        if (chart.Kind == ChartKind::Pie)
            PaintPie(painter, inner, data);
        else
            PaintAxisChart(painter, inner, chart.Kind, data);
    }
    painter.restore();
}

} // namespace zorvik
