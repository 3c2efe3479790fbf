// The pictures of buttons and menus.
#pragma once

#include <QIcon>
#include <QRgb>
#include <QString>

namespace zorvik {

/// An icon of the Breeze theme by name, such as "document-save"; null when the theme has none of that name.
QIcon Icon(const QString& name);

constexpr int ToolbarIconPixels = 22;

/// The theme's pictures are black outlines; a colour for each kind of command makes the long row easier to scan.
constexpr QRgb DataTint = 0x1F5FA8;
constexpr QRgb CalculationTint = 0xB35C00;
constexpr QRgb CheckTint = 0x1B7F3B;
constexpr QRgb QuitTint = 0xC0392B;

/// The icon in one colour, at the size of a toolbar's.
QIcon Tinted(const QIcon& icon, QRgb tint);

} // namespace zorvik
