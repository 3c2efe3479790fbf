/*
 * Encodes a cell's text with Zint and paints the resulting rectangles with QPainter. Encode is the
 * one gate to the library: checking, measuring and painting all call it afresh, and a null symbol
 * means that the text cannot be drawn. PaintBarcode switches the painter to sheet pixels, then
 * hands QR codes to PaintModules as a square and the other kinds to PaintLinear, which makes room
 * for a caption.
 */
#include "spreadsheet/view/barcode_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <zint.h>

#include <algorithm>
#include <memory>

namespace zorvik {
namespace {

constexpr int CaptionPixels = 11;
constexpr double CaptionHeight = 14;
constexpr double BarMargin = 3;

using Symbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

int Symbology(BarcodeKind kind)
{
    switch (kind) {
    case BarcodeKind::Code39:
        return BARCODE_CODE39;
    case BarcodeKind::Ean13:
        return BARCODE_EANX;
    case BarcodeKind::QrCode:
        return BARCODE_QRCODE;
    default:
        return BARCODE_CODE128;
    }
}

// Null when the text does not suit the symbology.
Symbol Encode(BarcodeKind kind, const QString& text)
{
    // Zint would pad a shorter number, or choose another member of the family for it.
    static const QRegularExpression ean13("\\A[0-9]{12,13}\\z");
    // Twelve digits lack the check digit, which Zint then adds.
    if (text.isEmpty() || (kind == BarcodeKind::Ean13 && !ean13.match(text).hasMatch()))
        return {nullptr, ZBarcode_Delete};
    Symbol symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = Symbology(kind);
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options = BARCODE_QUIET_ZONES;
    // Zint's own caption stays off because PaintLinear draws one.
    symbol->show_hrt = 0;
    const QByteArray data = text.toUtf8();
    // Without this mark Chinese text would be stored in the Japanese character set that QR codes default to.
    constexpr int Utf8Eci = 26;
    // UTF-8 takes more bytes than UTF-16 has units as soon as one character is not ASCII, so
    // differing sizes reveal such text: "价" is 3 bytes but 1 unit.
    if (kind == BarcodeKind::QrCode && data.size() != text.size())
        symbol->eci = Utf8Eci;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // Codes below ZINT_ERROR are warnings, and the symbol is still usable after them.
    if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), bytes, static_cast<int>(data.size()), 0) >= ZINT_ERROR)
        symbol.reset();
    return symbol;
}

// One path, so that no seams show between neighbouring modules.
void PaintModules(QPainter& painter, const QRectF& area, const zint_vector& vector)
{
    QPainterPath path;
    // With the default odd-even rule, rectangles that overlap would cancel each other out.
    path.setFillRule(Qt::WindingFill);
    const double scaleX = area.width() / vector.width;
    const double scaleY = area.height() / vector.height;
    for (const zint_vector_rect* bar = vector.rectangles; bar; bar = bar->next)
        path.addRect(area.x() + bar->x * scaleX, area.y() + bar->y * scaleY, bar->width * scaleX, bar->height * scaleY);
    painter.fillPath(path, Qt::black);
}

void PaintLinear(QPainter& painter, const QRectF& area, const zint_symbol& symbol, bool showText)
{
    // A caption needs 2.5 * 14 = 35 pixels of height. In an area 40 high the bars run from 3 to 26
    // and the caption takes the last 14; in one 30 high the bars run from 3 to 27 without a
    // caption.
    const bool hasCaption = showText && area.height() >= 2.5 * CaptionHeight;
    const QRectF bars = area.adjusted(0, BarMargin, 0, hasCaption ? -CaptionHeight : -BarMargin);
    PaintModules(painter, bars, *symbol.vector);
    if (hasCaption)
        painter.drawText(QRectF(bars.bottomLeft(), area.bottomRight()), Qt::AlignCenter,
                         QString::fromUtf8(reinterpret_cast<const char*>(symbol.text)));
}

} // namespace

bool CanEncodeBarcode(const CellBarcode& barcode)
{
    return Encode(barcode.Kind, barcode.Text) != nullptr;
}

QSize LegibleBarcodeSize(const CellBarcode& barcode)
{
    constexpr int QuietModules = 22;
    constexpr int QrModulePixels = 2;
    constexpr double BarModulePixels = 1.25;
    constexpr int BarsHeight = 56;
    const Symbol symbol = Encode(barcode.Kind, barcode.Text);
    // Text that cannot be encoded still gets a size, from the quiet modules alone: 44 by 44 pixels
    // for a QR code, otherwise 28 by 56.
    const int modules = (symbol ? symbol->width : 0) + QuietModules;
    if (barcode.Kind == BarcodeKind::QrCode)
        return QSize(modules, modules) * QrModulePixels;
    return {qRound(modules * BarModulePixels), BarsHeight};
}

void PaintBarcode(QPainter& painter, const QRectF& area, const CellBarcode& barcode, double scale)
{
    // The painter is scaled below, so the frame is divided by the same factor: an area 300 wide at
    // scale 3 is a frame 100 wide. Font size and margins can then stay in sheet pixels. The scale
    // must not be 0.
    const QRectF frame({}, area.size() / scale);
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font;
    font.setPixelSize(CaptionPixels);
    painter.setFont(font);
    painter.setPen(Qt::black);
    if (const Symbol symbol = Encode(barcode.Kind, barcode.Text); !symbol) {
        painter.drawText(frame, Qt::AlignCenter, "条形码内容无效");
    } else if (barcode.Kind == BarcodeKind::QrCode) {
        // PaintModules stretches width and height independently, so only a square area keeps the
        // modules square.
        const double side = std::min(frame.width(), frame.height());
        QRectF square(0, 0, side, side);
        square.moveCenter(frame.center());
        PaintModules(painter, square, *symbol->vector);
    } else {
        PaintLinear(painter, frame, *symbol, barcode.ShowText);
    }
    painter.restore();
}

} // namespace zorvik
