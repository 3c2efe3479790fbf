// The panel at the foot of the review window: the received unit, the state of the checks, and the two ways out.
#pragma once

#include "workbench/core/unit_tree.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvik {

class ReviewPanel : public QWidget {
public:
    explicit ReviewPanel(QWidget* parent = nullptr);

    void ShowUnit(const Unit& unit);

    // Back to "not checked", with the accept button disabled.
    void ForgetChecks();

    QLineEdit* const EditForder;
    QLineEdit* const EditObjJC;
    QLineEdit* const EditFuZeRen;
    QLineEdit* const EditTianBaoRen;
    QLineEdit* const EditPhone;
    // Hidden; they hold the outcome of the latest in-page and cross-page checks.
    QLabel* const LabelTableIn;
    QLabel* const LabelTableOut;
    QPushButton* const BtnStartImport;
    QPushButton* const BtnEndImport;
};

} // namespace zorvik
