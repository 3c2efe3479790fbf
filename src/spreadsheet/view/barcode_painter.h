// Draws a text as a barcode, in vector form so that it scans at any printer resolution.
#pragma once

#include "spreadsheet/model/cell.h"

#include <QRectF>

class QPainter;

namespace zorvik {

bool CanEncodeBarcode(const CellBarcode& barcode);
// The least room, in pixels, in which the printed symbol scans well.
QSize LegibleBarcodeSize(const CellBarcode& barcode);

// A text that the symbology cannot hold is drawn as a notice instead. `scale` is painter units to a sheet pixel.
void PaintBarcode(QPainter& painter, const QRectF& area, const CellBarcode& barcode, double scale = 1);

} // namespace zorvik
