// The look of the eleven line styles.
#pragma once

#include "spreadsheet/model/style.h"

#include <QColor>
#include <QPen>
#include <QPixmap>

namespace zorvik {

// 0 for no line, 1 for the thin ones, up to 3.
int LineWeight(LineStyle style);

// `unit` is the width of a thin line in painter units.
QPen BorderPen(LineStyle style, const QColor& color, double unit = 1);

// For lists of the styles.
constexpr QSize LineSampleSize(64, 14);
QPixmap LineSample(LineStyle style);
QString LineStyleName(LineStyle style);

} // namespace zorvik
