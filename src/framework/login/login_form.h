// The dialog "数据库登录". It owns the connection of the framework's login.
#pragma once

#include "data/ado_connection.h"
#include "framework/login/server_login.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zorvik {

class TFormVEKLogin : public QDialog {
public:
    TFormVEKLogin();
    ~TFormVEKLogin() override;

    TADOConnection& Connection() { return FConnection; }
    /// Connects with the values of the boxes. On success the connection becomes SessionConnection, and the values,
    /// less the password, are remembered.
    bool Connect(bool showErrors);

    QString GetServerName() const;
    QString GetDatabaseName() const;
    QString GetUserName() const;
    void SetLogin(const ServerLogin& login);
    /// Connects to the catalog "MASTER", whatever the database box holds.
    void SetLoginMasterDb(bool flag);
    void ApplyRzStyle();

    QComboBox* const ComboServerName;
    QComboBox* const ComboDataBaseName;
    QComboBox* const ComboUserName;
    QLineEdit* const EditPassword;
    QPushButton* const BtnOK;
    QPushButton* const BtnCancel;
    QPushButton* const ButtonHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnOKClick();
    void OpenConnection();
    void RememberLogin() const;

    TADOConnection FConnection;
    bool FLoginMasterDb = false;
};

} // namespace zorvik
