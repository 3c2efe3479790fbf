// The colours of the grid itself, as against those that a book gives its cells.
#pragma once

#include <QColor>

namespace zorvik::GridColor {

constexpr QColor Accent(0x2F, 0x78, 0xC4);
constexpr QColor Selection(0x2F, 0x78, 0xC4, 0x26);
constexpr QColor Line(0, 0, 0, 0x22); // translucent, so that it suits any background
constexpr QColor PrintedLine(0xB0, 0xB0, 0xB0);
constexpr QColor Header(0xF3, 0xF4, 0xF6);
constexpr QColor HeaderSelected(0xD6, 0xE4, 0xF4);
constexpr QColor HeaderLine(0xC8, 0xCC, 0xD2);
constexpr QColor HeaderText(0x44, 0x4A, 0x52);
constexpr QColor Outside(0xE4, 0xE7, 0xEB);
constexpr QColor Divider(0x7A, 0x82, 0x8C);
constexpr QColor Link(0x05, 0x63, 0xC1);
constexpr QColor Note(0xD9, 0x30, 0x25);

} // namespace zorvik::GridColor
