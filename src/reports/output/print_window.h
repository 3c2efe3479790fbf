// The frame of the windows that show one book in order to print it: a menu "打印" above the book.
#pragma once

#include <QMainWindow>

namespace zorvik {

class TSheetBase;

class PrintWindow : public QMainWindow {
protected:
    enum class Prints { CurrentSheet, AllSheets };

    PrintWindow(QWidget* parent, const QString& caption);

    // Fills the window with `view` and builds the menu for the sheet that it shows.
    void SetBook(QWidget* view, TSheetBase& sheet, Prints prints);
};

// Opens a book that has no password; throws Error, naming the file, when it cannot.
void OpenTemplate(TSheetBase& sheet, const QString& fileName);

} // namespace zorvik
