// The dialog "数据库服务器配置": the fixed server and database of the certificate login.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace zorvik {

/// The values are stored only after the administrator account has connected with them.
class TFrmServerSetup : public QDialog {
public:
    explicit TFrmServerSetup(QWidget* parent = nullptr);

    QLineEdit* const ComboServerName;
    QLineEdit* const ComboDataBaseName;
    QPushButton* const BtnOK;
    QPushButton* const BtnCancel;

private:
    void BtnOKClick();
};

} // namespace zorvik
