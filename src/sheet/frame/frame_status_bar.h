// The editor's status bar: what the current cell holds, and the address and size of the selection.
#pragma once

#include <QStatusBar>

#include <array>

class QLabel;

namespace zorvik {

class TCell5;

class FrameStatusBar : public QStatusBar {
public:
    explicit FrameStatusBar(QWidget* parent);

    void Describe(TCell5& control);

    /// The cell, the selection's address, its rows and columns, its width and height, and the spare room.
    std::array<QLabel*, 5> Panels{};
};

} // namespace zorvik
