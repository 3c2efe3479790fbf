#include "framework/login/login_form.h"

#include "framework/html_help.h"
#include "framework/login/login_dlg.h"
#include "framework/login_settings.h"
#include "framework/session.h"
#include "platform/comma_text.h"
#include "platform/error.h"
#include "platform/guard.h"
#include "platform/named_widget.h"
#include "platform/prompts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace zorvik {
namespace {

constexpr int ConnectSeconds = 5;
constexpr int CommandSeconds = 6000;
constexpr int BoxWidth = 220;

QComboBox* NewBox(const char* name, const QString& loginKey)
{
    auto* box = NewNamed<QComboBox>(name, nullptr);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Completion would turn a new name into an old one that begins alike.
    box->setCompleter(nullptr);
    box->setMinimumWidth(BoxWidth);
    box->setEditText(GetLoginValue(loginKey));
    return box;
}

void Offer(QComboBox& box, const QString& recentNames)
{
    const QString text = box.currentText();
    box.clear();
    box.addItems(FromCommaText(recentNames));
    box.setCurrentIndex(box.findText(text));
    box.setEditText(text);
}

void ButtonHelpClick()
{
    ShowHelpTopic("book030.htm#030020");
}

} // namespace

TFormVEKLogin::TFormVEKLogin()
    : ComboServerName(NewBox("ComboServerName", LoginKey::ServerName)),
      ComboDataBaseName(NewBox("ComboDataBaseName", LoginKey::DatabaseName)),
      ComboUserName(NewBox("ComboUserName", LoginKey::UserName)),
      EditPassword(NewNamed<QLineEdit>("EditPassword", nullptr)),
      BtnOK(NewNamed<QPushButton>("BtnOK", nullptr, "确定")),
      BtnCancel(NewNamed<QPushButton>("BtnCancel", nullptr, "取消")),
      ButtonHelp(NewNamed<QPushButton>("ButtonHelp", nullptr, "帮助"))
{
    setObjectName("FormVEKLogin");
    setWindowTitle("数据库登录");
    FConnection.Timeouts = {.ConnectSeconds = ConnectSeconds, .CommandSeconds = CommandSeconds};
    EditPassword->setEchoMode(QLineEdit::Password);

    auto* panel = NewNamed<QGroupBox>("RzPanelMain", nullptr);
    auto* fields = new QFormLayout(panel);
    fields->addRow("服务器：", ComboServerName);
    fields->addRow("数据库名：", ComboDataBaseName);
    fields->addRow("用户名：", ComboUserName);
    fields->addRow("口令：", EditPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {BtnOK, BtnCancel, ButtonHelp})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(panel);
    layout->addLayout(buttons);

    BtnOK->setDefault(true);
    OnClick(BtnOK, [this] { BtnOKClick(); });
    OnClick(BtnCancel, [this] { reject(); });
    OnClick(ButtonHelp, ButtonHelpClick);
}

TFormVEKLogin::~TFormVEKLogin()
{
    if (SessionConnection == &FConnection)
        SessionConnection = nullptr;
}

void TFormVEKLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    EditPassword->clear();
    Offer(*ComboServerName, ReadRecentServers());
    Offer(*ComboDataBaseName, ReadRecentDatabases());
    Offer(*ComboUserName, ReadRecentUsers());
    if (GetUserName() != LoginValueNotSet)
        EditPassword->setFocus();
}

void TFormVEKLogin::BtnOKClick()
{
    ComboServerName->setEditText(ResolveLocalServer(GetServerName()));
    if (Connect(true))
        accept();
}

bool TFormVEKLogin::Connect(bool showErrors)
{
    try {
        OpenConnection();
    } catch (const Error& error) {
        if (showErrors) {
            ShowConnectionFailure(MessageOf(error));
            EditPassword->setFocus();
            EditPassword->selectAll();
            if (!isVisible())
                ShowModal(*this);
        }
        return false;
    }
    // A settings file that can't be written is worth a message, but is no reason to refuse the login.
    RunGuarded([this] { RememberLogin(); });
    return true;
}

void TFormVEKLogin::OpenConnection()
{
    OpenLoginConnection(FConnection, {GetServerName(), FLoginMasterDb ? "MASTER" : GetDatabaseName(), GetUserName(),
                                      EditPassword->text()});
    SessionConnection = &FConnection;
}

void TFormVEKLogin::RememberLogin() const
{
    WriteLoginValue(LoginKey::ServerName, GetServerName());
    WriteLoginValue(LoginKey::UserName, GetUserName());
    WriteLoginValue(LoginKey::DatabaseName, GetDatabaseName());
    AddRecentDatabase(GetDatabaseName());
    AddRecentServer(GetServerName());
    AddRecentUser(GetUserName());
}

QString TFormVEKLogin::GetServerName() const
{
    return ComboServerName->currentText();
}

QString TFormVEKLogin::GetDatabaseName() const
{
    return ComboDataBaseName->currentText();
}

QString TFormVEKLogin::GetUserName() const
{
    return ComboUserName->currentText();
}

void TFormVEKLogin::SetLogin(const ServerLogin& login)
{
    ComboServerName->setEditText(login.Server);
    ComboDataBaseName->setEditText(login.Database);
    ComboUserName->setEditText(login.User);
    EditPassword->setText(login.Password);
}

void TFormVEKLogin::SetLoginMasterDb(bool flag)
{
    if (std::exchange(FLoginMasterDb, flag) != flag)
        ComboDataBaseName->setEditText(GetLoginValue(LoginKey::DatabaseName));
}

void TFormVEKLogin::ApplyRzStyle()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x6A, 0xA3, 0xE1));
    colours.setColor(QPalette::Button, QColor(0xE2, 0xEA, 0xF5));
    setPalette(colours);
    findChild<QGroupBox*>()->setStyleSheet("QGroupBox { border: 1px solid #E2EAF5; background: qlineargradient(y2: 1, "
                                           "stop: 0 #84B7EA, stop: 1 #DAE8F8) }");
}

} // namespace zorvik
