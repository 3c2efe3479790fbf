#include "platform/icons.h"

#include <QPainter>

namespace zorvik {

QIcon Icon(const QString& name)
{
    // One theme whatever the desktop's is: others lack most of the spreadsheet pictures.
    static const QString theme = "breeze";
    if (QIcon::themeName() != theme) {
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << "/usr/share/icons");
        QIcon::setThemeName(theme);
    }
    // hasThemeIcon is false for a name that only a shorter one would stand in for.
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
}

QIcon Tinted(const QIcon& icon, QRgb tint)
{
    QIcon tinted;
    for (const int scale : {1, 2}) {
        QPixmap picture = icon.pixmap({ToolbarIconPixels, ToolbarIconPixels}, scale);
        if (picture.isNull())
            break;
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(picture.rect(), QColor(tint));
        painter.end();
        tinted.addPixmap(picture);
    }
    return tinted;
}

} // namespace zorvik
