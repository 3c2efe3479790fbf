/*
 * Turns a line style into a pen, a sample picture and a name. LineWeight decides the thickness and
 * whether there is a line at all, and BorderPen adds the dashes for both the samples and other
 * callers.
 */
#include "spreadsheet/view/border_lines.h"

#include <QPainter>

#include <algorithm>

namespace zorvik {
namespace {

QList<qreal> Dashes(LineStyle style)
{
    switch (style) {
    case LineStyle::Dash:
    case LineStyle::HeavyDash:
        // Qt measures dash patterns in pen widths, so a heavy style shares the numbers of its thin
        // one and comes out twice as long.
        return {4, 2};
    case LineStyle::Dot:
    case LineStyle::HeavyDot:
        return {1, 1};
    case LineStyle::DashDot:
    case LineStyle::HeavyDashDot:
        return {6, 2, 1, 2};
    case LineStyle::DashDotDot:
    case LineStyle::HeavyDashDotDot:
        return {6, 2, 1, 2, 1, 2};
    default:
        return {};
    }
}

} // namespace

int LineWeight(LineStyle style)
{
    if (!BorderLine{style}.IsVisible())
        return 0;
    if (style == LineStyle::Thick)
        return 3;
    // Relies on the heavy styles standing last in the enumeration.
    return style == LineStyle::Medium || style >= LineStyle::HeavyDash ? 2 : 1;
}

QPen BorderPen(LineStyle style, const QColor& color, double unit)
{
    if (LineWeight(style) == 0)
        return Qt::NoPen;
    // Flat caps keep the gaps open; square ones would lengthen dots until they touch. A unit of
    // 0.3 rounds to 0 and is raised to 1.
    QPen pen(color, LineWeight(style) * std::max(1, qRound(unit)), Qt::SolidLine, Qt::FlatCap);
    if (const QList<qreal> dashes = Dashes(style); !dashes.isEmpty())
        pen.setDashPattern(dashes);
    return pen;
}

QPixmap LineSample(LineStyle style)
{
    QPixmap picture(LineSampleSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(BorderPen(style, Qt::black));
    painter.drawLine(0, picture.height() / 2, picture.width(), picture.height() / 2);
    painter.end();
    return picture;
}

QString LineStyleName(LineStyle style)
{
    const QStringList names{"细线",     "中线",   "粗线",   "划线",     "点线",      "点划线",
                            "点点划线", "粗划线", "粗点线", "粗点划线", "粗点点划线"};
    // The names follow the enumeration from Thin on. A style outside the list gives an empty
    // string.
    return names.value(static_cast<int>(style) - static_cast<int>(LineStyle::Thin));
}

} // namespace zorvik
