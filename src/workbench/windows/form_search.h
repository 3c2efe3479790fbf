// The dialog that asks which units to find.
#pragma once

#include <QDialog>

class QLineEdit;

namespace zorvik {

class TFormSearch : public QDialog {
public:
    explicit TFormSearch(QWidget* parent = nullptr);

    QLineEdit* const edtobjjc;
};

} // namespace zorvik
