// The window in which the row heights and column widths of a report's template file are adjusted and saved.
#pragma once

#include <QMainWindow>

namespace zorvik {

class TCell5;

class TfrmHeigthSet : public QMainWindow {
public:
    TfrmHeigthSet();

    /// Saves the book into the file that it was opened from.
    void N2Click();

    TCell5* const Cell51;
};

} // namespace zorvik
