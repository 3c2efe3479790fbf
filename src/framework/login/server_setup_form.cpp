#include "framework/login/server_setup_form.h"

#include "framework/login/accounts.h"
#include "framework/login/server_login.h"
#include "framework/login_settings.h"
#include "platform/error.h"
#include "platform/guard.h"
#include "platform/named_widget.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zorvik {
namespace {

constexpr int BoxWidth = 200;

QString StartingDatabase()
{
    for (const QString& key : {LoginKey::ConstDatabase, LoginKey::DatabaseName}) {
        if (const QString name = ReadLoginValue(key); name.trimmed() != LoginValueNotSet)
            return name;
    }
    return {};
}

} // namespace

TFrmServerSetup::TFrmServerSetup(QWidget* parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint),
      ComboServerName(NewNamed<QLineEdit>("ComboServerName", nullptr, ReadLoginValue(LoginKey::ConstServer))),
      ComboDataBaseName(NewNamed<QLineEdit>("ComboDataBaseName", nullptr, StartingDatabase())),
      BtnOK(NewNamed<QPushButton>("BtnOK", nullptr, "确定")),
      BtnCancel(NewNamed<QPushButton>("BtnCancel", nullptr, "取消"))
{
    setObjectName("FrmServerSetup");
    setWindowTitle("数据库服务器配置");
    ComboServerName->setMinimumWidth(BoxWidth);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QFormLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addRow("服务器：", ComboServerName);
    layout->addRow("数据库名：", ComboDataBaseName);
    layout->addRow(buttons);

    BtnOK->setDefault(true);
    OnClick(BtnOK, [this] { BtnOKClick(); });
    OnClick(BtnCancel, [this] { reject(); });
}

void TFrmServerSetup::BtnOKClick()
{
    ComboServerName->setText(ResolveLocalServer(ComboServerName->text()));
    const ServerLogin login{ComboServerName->text().trimmed(), ComboDataBaseName->text().trimmed(), AdminUserName(),
                            AdminPassword()};
    try {
        TADOConnection test;
        OpenLoginConnection(test, login);
    } catch (const Error& error) {
        ShowConnectionFailure(MessageOf(error));
        return;
    }
    WriteLoginValue(LoginKey::ConstServer, login.Server);
    WriteLoginValue(LoginKey::ConstDatabase, login.Database);
    accept();
}

} // namespace zorvik
