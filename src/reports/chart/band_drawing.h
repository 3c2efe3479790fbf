// Draws a band chart into the cells of a sheet, as one small picture for each cell.
#pragma once

#include "reports/chart/band_layout.h"
#include "reports/chart/chart_settings.h"

#include <QImage>

#include <vector>

namespace zorvik {

class TSheetBase;

/// The frame and the bars of one cell.
QImage DrawBarBitmap(const std::vector<BandSegment>& segments, const ChartSettings& settings);

/// Into sheet 0, which grows as needed. The pictures pass through the file "1.bmp" of `folder`.
void DrawBands(TSheetBase& sheet, const std::vector<BandRow>& rows, const ChartSettings& settings,
               const QString& folder);

} // namespace zorvik
