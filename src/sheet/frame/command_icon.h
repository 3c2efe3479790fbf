// The pictures of the editor's buttons: the theme's where it has a fitting one, otherwise painted.
#pragma once

#include <QIcon>
#include <QString>

namespace zorvik {

/// `picture` is one of
///   "edit-cut"         an icon of the theme;
///   "signs:Σ↓"         two characters, the second one in colour;
///   "cells:AAbAAcdef"  a table of three by three cells, row by row. Neighbours of the same letter are one cell, a
///                      capital is a coloured one, and "|", "-" and "+" are page breaks.
QIcon CommandIcon(const QString& picture);

} // namespace zorvik
