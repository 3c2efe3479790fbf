// The about box: the program's picture under a caption that the integration settings may replace.
#pragma once

#include <QDialog>

namespace zorvik {

class TFormAbout : public QDialog {
public:
    // A missing picture is reported; the box then stays empty and keeps its own caption.
    explicit TFormAbout(QWidget* parent = nullptr);
};

} // namespace zorvik
