// The window that shows one book for printing: a report set's cover, or the feedback form.
#pragma once

#include "reports/output/print_window.h"

namespace zorvik {

class TCell5Control;

class TFormFengMian : public PrintWindow {
public:
    explicit TFormFengMian(QWidget* parent = nullptr);

    // Throws when the book cannot be opened, so that the one shown before is never printed in its place.
    void LoadSheetFile(const QString& fileName);
    // Writes the year into the cell that the settings of `CoverFolder` name. Call it before showing.
    void FormShow();
    // Saves the book as the feedback file and opens the prepared mail. No menu item leads here.
    void SendFeedback();

    TCell5Control* const Cell1;
    // The name of the report set.
    QString CoverFolder;
};

} // namespace zorvik
