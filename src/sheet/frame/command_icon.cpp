/*
 * Turns a short text into a command's icon. Text without a colon names an existing icon. Otherwise
 * the part before the first colon picks a painter and the rest is what it paints: two characters
 * side by side after "signs:", or a small table of nine characters after another prefix. The
 * painters work in 16 by 16 units, which CommandIcon scales for each pixel density.
 */
#include "sheet/frame/command_icon.h"

#include "platform/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace zorvik {
namespace {

constexpr int IconSide = 16;
constexpr int TableSide = 3;
// Three cells of 5 make 15, and the closing line at the right or bottom takes the last of the 16
// pixels.
constexpr int CellSide = 5;
constexpr QColor Ink(0x23, 0x26, 0x29);
constexpr QColor Accent(0x1D, 0x6F, 0xC9);
constexpr QColor AccentFill(0x8F, 0xC3, 0xF2);

void PaintSign(QPainter& painter, QChar sign, const QRectF& room, const QColor& color)
{
    QFont font;
    font.setPixelSize(IconSide);
    QPainterPath path;
    path.addText(0, 0, font, sign);
    const QRectF bounds = path.boundingRect();
    // A sign without an outline, such as a space, would lead to a division by zero below.
    if (bounds.isEmpty())
        return;
    // A sign is only ever shrunk, and each direction by itself: a width of 13 in a room of 6.5
    // gives 0.5.
    const qreal across = std::min(1.0, room.width() / bounds.width());
    const qreal down = std::min(1.0, room.height() / bounds.height());
    // The steps take effect from the last to the first: the sign's centre goes to the origin, is
    // scaled there and then moves to the centre of the room.
    const QTransform place = QTransform()
                                 .translate(room.center().x(), room.center().y())
                                 .scale(across, down)
                                 .translate(-bounds.center().x(), -bounds.center().y());
    painter.setPen(QPen(color, 0.4));
    painter.setBrush(color);
    painter.drawPath(place.map(path));
}

// The text must not be empty. A single character is painted in both places.
void PaintSigns(QPainter& painter, const QString& signs)
{
    painter.setRenderHint(QPainter::Antialiasing);
    PaintSign(painter, signs.front(), {0.5, 2, 6.5, 12}, Ink);
    PaintSign(painter, signs.back(), {8, 2.5, 7.5, 11}, Accent);
}

void PaintBreak(QPainter& painter, QChar sign, QPoint corner)
{
    // A '-' gets only the flat bar, a '|' only the upright one, and another sign gets both.
    if (sign != '-')
        painter.fillRect(QRect(corner + QPoint(2, 1), QSize(2, 3)), Accent);
    if (sign != '|')
        painter.fillRect(QRect(corner + QPoint(1, 2), QSize(3, 2)), Accent);
}

// Expects nine characters, row by row. A capital letter is a tinted cell, a small one a white
// cell, and neighbours with the same letter run together: "AAb" has lines at 0, 10 and 15 but none
// at 5.
void PaintCells(QPainter& painter, const QString& cells)
{
    const auto at = [&](int col, int row) {
        return col >= 0 && col < TableSide && row >= 0 && row < TableSide ? cells[row * TableSide + col] : QChar();
    };
    const auto divides = [](QChar one, QChar other) { return one != other && (one.isLetter() || other.isLetter()); };
    // Both loops go one past the table, where at() gives a null character, so that the right and
    // bottom edges get their lines.
    for (int row = 0; row <= TableSide; ++row) {
        for (int col = 0; col <= TableSide; ++col) {
            const QChar cell = at(col, row);
            const QPoint corner(col * CellSide, row * CellSide);
            if (cell.isLetter())
                painter.fillRect(QRect(corner, QSize(CellSide, CellSide)), cell.isUpper() ? AccentFill : Qt::white);
            else if (!cell.isNull())
                PaintBreak(painter, cell, corner);
        }
    }
    // Lines need a second pass, since a cell's fill covers the pixels on which its left and top
    // lines lie.
    for (int row = 0; row <= TableSide; ++row) {
        for (int col = 0; col <= TableSide; ++col) {
            if (divides(at(col, row), at(col - 1, row)))
                painter.fillRect(col * CellSide, row * CellSide, 1, CellSide + 1, Ink);
            if (divides(at(col, row), at(col, row - 1)))
                painter.fillRect(col * CellSide, row * CellSide, CellSide + 1, 1, Ink);
        }
    }
}

} // namespace

QIcon CommandIcon(const QString& picture)
{
    if (!picture.contains(':'))
        return picture.isEmpty() ? QIcon() : Icon(picture);

    const auto paint = picture.startsWith("signs:") ? PaintSigns : PaintCells;
    QIcon icon;
    for (const int density : {1, 2}) {
        QPixmap pixmap(IconSide * density, IconSide * density);
        pixmap.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is handed to the icon.
            QPainter painter(&pixmap);
            painter.scale(density, density);
            paint(painter, picture.section(':', 1));
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace zorvik
