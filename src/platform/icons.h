// The pictures of buttons and menus.
#pragma once

#include <QIcon>
#include <QString>

namespace zorvik {

/// An icon of the Breeze theme by name, such as "document-save"; null when the theme has none of that name.
QIcon Icon(const QString& name);

} // namespace zorvik
