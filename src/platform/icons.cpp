#include "platform/icons.h"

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

} // namespace zorvik
