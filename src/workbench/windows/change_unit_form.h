// The dialog in which the clerk gives a received unit another code or name, so that it can be merged.
#pragma once

#include "exchange/receive_merge.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvik {

class TChangeUnitForm : public QDialog {
public:
    /// `connection` holds the temporary tables, which alone are changed.
    TChangeUnitForm(TADOConnection& connection, const UnitClash& clash, QWidget* parent = nullptr);

    TADOConnection& Connection;
    const int ObjId;

    QLabel* const LbUnitCode;
    QLabel* const LbUnitName;
    QLineEdit* const EdtUnitCode;
    QLineEdit* const EdtUnitName;
    QPushButton* const BtnOk;
    QPushButton* const BitBtn1;

private:
    void BtnOkClick();
};

} // namespace zorvik
