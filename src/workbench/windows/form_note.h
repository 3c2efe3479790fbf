// The window that shows the note of a cell.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace zorvik {

class TFormNote : public QDialog {
public:
    explicit TFormNote(const QString& note, QWidget* parent = nullptr);

    QPlainTextEdit* const Memo1;
};

} // namespace zorvik
