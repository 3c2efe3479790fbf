/*
 * Paints single cells and headers into rectangles that the caller supplies. PaintContent chooses
 * between barcode, check box and value, over any picture, and PaintHeader does the same work for
 * row and column headings with a highlight and lines of its own. Text from all of them goes
 * through PaintText, which decides on clipping and draws with whatever pen is set, so callers set
 * the pen first. Fonts are kept per style for the life of the painter object, while decoded
 * pictures are shared by all painters.
 */
#include "spreadsheet/view/cell_painter.h"

#include "spreadsheet/model/number_format.h"
#include "spreadsheet/view/barcode_painter.h"
#include "spreadsheet/view/grid_colors.h"

#include <QCache>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace zorvik {
namespace {

constexpr int NoteMarkSize = 6;
constexpr int HeaderFontPixels = 12;
constexpr qsizetype ImageCacheBytes = 128 << 20;

// Keyed by the file's bytes, so equal pictures are decoded once. A file that cannot be decoded is
// remembered too, as a null image.
QImage DecodedImage(const QByteArray& file)
{
    static QCache<QByteArray, QImage> cache(ImageCacheBytes);
    if (const QImage* known = cache.object(file))
        return *known;
    const QImage image = QImage::fromData(file);
    // The cache deletes an object at once if its cost exceeds the limit, so the local image is
    // returned and not the one handed over.
    cache.insert(file, new QImage(image), image.sizeInBytes() + file.size());
    return image;
}

} // namespace

// Painter, book and options are kept by reference and must outlive this object.
CellPainter::CellPainter(QPainter& painter, const Workbook& book, int sheet, const PaintOptions& options)
    : FPainter(painter), FBook(book), FSheet(book.SheetAt(sheet)), FOptions(options)
{
}

int CellPainter::Scaled(int pixels) const
{
    return qRound(pixels * FOptions.Scale);
}

// The style id is enough as a key because book and scale are fixed for this object. The reference
// points into the hash, so use it before another call can insert a font.
const QFont& CellPainter::FontAt(CellPos pos)
{
    const StyleId id = FSheet.Cells.StyleAt(pos);
    auto font = FFonts.find(id);
    if (font == FFonts.end())
        font = FFonts.insert(id, CellFont(FBook, FBook.Styles.At(id), FOptions.Scale));
    return *font;
}

QColor CellPainter::TextColor(const Cell& cell, const CellStyle& style) const
{
    if (!FOptions.Colors)
        return Qt::black;
    // A link gets its own colour only where the style leaves the text colour at its default.
    if (style.TextColor == DefaultColor && !cell.Extras().Hyperlink.isEmpty())
        return GridColor::Link;
    return FBook.Colors.At(style.TextColor);
}

void CellPainter::PaintBackground(CellPos pos, const QRect& rect) const
{
    if (!FOptions.Colors)
        return;
    const CellStyle& style = FBook.Styles.At(FSheet.Cells.StyleAt(pos));
    if (FBook.Colors.Has(style.BackColor))
        FPainter.fillRect(rect, QColor(FBook.Colors.At(style.BackColor)));
    else if (style.IsReadOnly() && FOptions.ReadOnlyColor.isValid())
        FPainter.fillRect(rect, FOptions.ReadOnlyColor);
}

void CellPainter::PaintContent(CellPos pos, const QRect& rect, const Overflow& overflow)
{
    const Cell& cell = FSheet.Cells.At(pos);
    if (cell.IsBlank() || rect.isEmpty())
        return;
    const CellExtras& extras = cell.Extras();
    // The picture is painted first, so that a barcode, check box or value lies on top of it.
    if (extras.Picture)
        PaintPicture(*extras.Picture, rect);
    if (extras.Barcode)
        PaintBarcode(FPainter, rect, *extras.Barcode, FOptions.Scale);
    else if (extras.CheckBox)
        PaintCheckBox(pos, rect);
    else if (!cell.Content.IsEmpty())
        PaintValue(pos, rect, overflow);
    PaintNoteMark(cell, rect);
}

void CellPainter::PaintValue(CellPos pos, const QRect& rect, const Overflow& overflow)
{
    const Cell& cell = FSheet.Cells.At(pos);
    const CellStyle& style = FBook.Styles.At(FSheet.Cells.StyleAt(pos));
    // A copy, so that underlining a link does not alter the font shared by the style.
    QFont font = FontAt(pos);
    if (!cell.Extras().Hyperlink.isEmpty())
        font.setUnderline(true);
    const int room = rect.width() - 2 * Scaled(CellPadding);
    const bool isNumber = cell.Content.IsNumber();
    int align = style.Align;
    // Only the horizontal part is filled in; vertical bits stay as they are. Numbers go to the
    // right, unless the style treats them as text.
    if (!(align & CellAlign::Horizontal))
        align |= isNumber && style.Kind != NumberKind::Text ? CellAlign::Right : CellAlign::Left;

    FPainter.setPen(TextColor(cell, style));
    if (isNumber) {
        // No overflow is passed, since OfNumber already makes the number fit the room or replaces
        // it.
        PaintText(CellText::OfNumber(cell.Content.Number(), style, font, room, FPainter.device()), rect, align, {});
        return;
    }
    const CellText text(FormatValue(cell.Content, style), style, font, room, FPainter.device());
    // Wrapped text stays inside its own cell, too.
    PaintText(text, rect, align, style.Layout == TextLayout::Wrap ? Overflow() : overflow);
}

void CellPainter::PaintText(const CellText& text, const QRect& rect, int align, const Overflow& overflow) const
{
    // The last pixel of a cell belongs to its grid line.
    const QRect area = rect.adjusted(Scaled(CellPadding), Scaled(1), -Scaled(CellPadding + 1), -Scaled(2));
    // A text of 100 in an area of 70 has an excess of 30: it sticks out by 15 on both sides when
    // centred, by 30 to the left when aligned right, and by 30 to the right otherwise.
    const int excess = text.Width() - area.width();
    if (excess <= 0 && text.Height() <= area.height()) {
        text.Draw(FPainter, area, align);
        return;
    }
    QRect limit = rect;
    if (excess > 0 && overflow) {
        const int left = align & CellAlign::HCenter ? excess / 2 : align & CellAlign::Right ? excess : 0;
        limit = overflow(left, excess - left);
    }
    FPainter.save();
    // Intersecting keeps the text inside any clip that the caller has set, however far `limit`
    // reaches.
    FPainter.setClipRect(limit, Qt::IntersectClip);
    text.Draw(FPainter, area, align);
    FPainter.restore();
}

void CellPainter::PaintCheckBox(CellPos pos, const QRect& rect)
{
    const Cell& cell = FSheet.Cells.At(pos);
    const CellStyle& style = FBook.Styles.At(FSheet.Cells.StyleAt(pos));
    const QString& caption = *cell.Extras().CheckBox;
    // The box shrinks with a cell that is too narrow or too low for it. Without a caption it is
    // centred, otherwise it stands at the left.
    const int size = std::min({Scaled(CheckBoxSize), rect.width(), rect.height()});
    const int indent = caption.isEmpty() ? (rect.width() - size) / 2 : Scaled(CellPadding);
    const QRect box(rect.left() + indent, rect.top() + (rect.height() - size) / 2, size, size);
    const bool ticked = cell.Content.Number() == 1;
    const bool filled = ticked && FOptions.OnScreen;

    FPainter.save();
    FPainter.setRenderHint(QPainter::Antialiasing);
    FPainter.translate(box.topLeft());
    // The shapes below are drawn on a grid of 13 units whatever the size. The outline starts at
    // 0.5 so that its pen, one unit wide, falls wholly inside the box.
    FPainter.scale(size / 13.0, size / 13.0);
    FPainter.setPen(QPen(filled ? GridColor::Accent : GridColor::Divider, 1));
    FPainter.setBrush(filled ? GridColor::Accent : QColor(Qt::white));
    FPainter.drawRoundedRect(QRectF(0.5, 0.5, 12, 12), 1.5, 1.5);
    if (ticked) {
        FPainter.setPen(QPen(filled ? Qt::white : Qt::black, 1.6));
        FPainter.drawPolyline(QPolygonF({{3, 6.5}, {5.5, 9.2}, {10, 3.8}}));
    }
    FPainter.restore();

    const QRect rest = rect.adjusted(indent + size, 0, 0, 0);
    // Set after restore(), which brings back the pen from before the box.
    FPainter.setPen(TextColor(cell, style));
    if (!caption.isEmpty())
        PaintText(CellText(caption, style, FontAt(pos), rest.width(), FPainter.device()), rest, CellAlign::Left, {});
}

void CellPainter::PaintPicture(const CellPicture& picture, const QRect& rect) const
{
    // An id without a picture gives empty bytes, which decode to a null image, and nothing is
    // drawn.
    const QImage image = DecodedImage(FBook.Pictures.value(picture.Id));
    if (image.isNull())
        return;
    QRectF target = rect;
    // Fit keeps the proportions and centres: an image of 200 by 100 in a square of 100 becomes 100
    // by 50. Stretch keeps the whole cell as its target, and any other kind keeps the image's own
    // size from the top left corner.
    if (picture.Fit == PictureFit::Fit) {
        target.setSize(QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio));
        target.moveCenter(QRectF(rect).center());
    } else if (picture.Fit != PictureFit::Stretch) {
        target.setSize(QSizeF(image.size()) * FOptions.Scale);
    }
    FPainter.save();
    FPainter.setClipRect(rect, Qt::IntersectClip);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The offset is in sheet pixels, so it is scaled like the image, and it applies to all kinds
    // of fit.
    FPainter.drawImage(target.translated(QPointF(picture.OffsetX, picture.OffsetY) * FOptions.Scale), image);
    FPainter.restore();
}

// Leaves the painter without a pen, so it comes last in both callers.
void CellPainter::PaintNoteMark(const Cell& cell, const QRect& rect) const
{
    if (!FOptions.OnScreen || cell.Extras().Note.isEmpty())
        return;
    const QPoint corner = rect.topRight();
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(GridColor::Note);
    FPainter.drawPolygon(QPolygon({corner, corner - QPoint(NoteMarkSize, 0), corner + QPoint(0, NoteMarkSize)}));
}

void CellPainter::PaintHeader(CellPos pos, const QRect& rect)
{
    const Block& selected = FOptions.Highlighted;
    // Row 0 holds the column headings, which are matched by column; other headings are matched by
    // row. The default position, the corner, is not highlighted.
    const bool highlighted =
        !selected.IsEmpty() && pos != CellPos{} &&
        (pos.Row == 0 ? selected.Along(Lines::Cols).Contains(pos.Col) : selected.Along(Lines::Rows).Contains(pos.Row));
    if (FOptions.Colors)
        FPainter.fillRect(rect, highlighted ? GridColor::HeaderSelected : GridColor::Header);
    // Painted over the header colour, so a colour in the heading's own style wins, and before the
    // lines, which it would cover.
    PaintBackground(pos, rect);
    // Off the screen the line is half a sheet pixel but at least one unit: at a scale of 8 it is 4
    // units wide.
    const int line = FOptions.OnScreen ? 1 : std::max(1, Scaled(1) / 2);
    FPainter.fillRect(rect.right() + 1 - line, rect.top(), line, rect.height(), GridColor::HeaderLine);
    FPainter.fillRect(rect.left(), rect.bottom() + 1 - line, rect.width(), line, GridColor::HeaderLine);

    const Cell& cell = FSheet.Cells.At(pos);
    if (cell.Extras().CheckBox) {
        // PaintContent adds the note mark itself, hence the return.
        PaintContent(pos, rect);
        return;
    }
    const CellStyle& style = FBook.Styles.At(FSheet.Cells.StyleAt(pos));
    const int room = rect.width() - 2 * Scaled(CellPadding);
    if (!cell.Content.IsEmpty()) {
        FPainter.setPen(TextColor(cell, style));
        const CellText text(FormatValue(cell.Content, style), style, FontAt(pos), room, FPainter.device());
        PaintText(text, rect, style.Align & CellAlign::Horizontal ? style.Align : style.Align | CellAlign::HCenter, {});
    } else if (pos != CellPos{}) {
        QFont font;
        font.setPixelSize(std::max(1, Scaled(HeaderFontPixels)));
        FPainter.setPen(highlighted ? GridColor::Accent.darker(130) : GridColor::HeaderText);
        const QString name = pos.Row == 0 ? ColumnName(pos.Col) : QString::number(pos.Row);
        PaintText(CellText(name, {}, font, room, FPainter.device()), rect, CellAlign::HCenter, {});
    }
    PaintNoteMark(cell, rect);
}

} // namespace zorvik
