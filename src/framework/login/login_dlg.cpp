#include "framework/login/login_dlg.h"

#include "data/sql_text.h"
#include "framework/login/accounts.h"
#include "framework/login/certificate.h"
#include "framework/login/login_form.h"
#include "framework/login/server_setup_form.h"
#include "framework/login_settings.h"
#include "framework/session.h"
#include "framework/splash_form.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/secret_settings.h"
#include "platform/show_at_once.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QScopeGuard>

#include <cstdlib>

namespace zorvik {
namespace {

constexpr int TokenNotRead = -1;

/// The form of the session's connection, once its login object has gone.
std::unique_ptr<TFormVEKLogin> orphanedForm;

void SetTitleFromExeName()
{
    QCoreApplication::setApplicationName(TitleFromExeName(ProgramFileName()));
}

bool ShowServerSetup()
{
    TFrmServerSetup setup(MainForm());
    return ShowModal(setup);
}

ServerLogin AdminLogin()
{
    return {GetLoginValue(LoginKey::ConstServer), GetLoginValue(LoginKey::ConstDatabase), AdminUserName(),
            AdminPassword()};
}

} // namespace

// Leaving from the middle of an event handler, the process can't run its destructors in a safe order.
TVEKLoginDlg::TVEKLoginDlg() : Halt([] { std::quick_exit(EXIT_SUCCESS); }) {}

TVEKLoginDlg::~TVEKLoginDlg()
{
    if (ActiveLoginDlg == this)
        ActiveLoginDlg = nullptr;
    if (FLoginForm && SessionConnection == &FLoginForm->Connection()) {
        if (!orphanedForm)
            qAddPostRoutine([] { orphanedForm.reset(); });
        orphanedForm = std::move(FLoginForm);
    }
    if (FSignX)
        RunIgnoringErrors([this] { FSignX->Reset(); });
}

void TVEKLoginDlg::StartUp()
{
    StartUp(QCoreApplication::arguments());
}

void TVEKLoginDlg::StartUp(const QStringList& commandLine)
{
    if (UseRzStyle)
        GetLoginForm().ApplyRzStyle();
    SetTitleFromExeName();
    if (LoginLater)
        return;
    ReadTokenState();
    if (commandLine.size() < 2 || !LoginFromCommandLine(commandLine[1]))
        Login();
}

/// False when the string does not connect.
bool TVEKLoginDlg::LoginFromCommandLine(QString connectionString)
{
    if (connectionString.startsWith('"'))
        connectionString = connectionString.mid(1, connectionString.size() - 2);
    if (!RunIgnoringErrors([&] { GetConnection().Open(connectionString); })) {
        Disconnect();
        return false;
    }
    // The rights and the logs go by the form's user, who must be the one that has just connected.
    const ConnectionOptions options(connectionString);
    GetLoginForm().SetLogin({options.Get("Data Source"), options.Get("Initial Catalog"), options.Get("User ID")});
    SessionConnection = &GetConnection();
    if (VerifyRole()) {
        ActiveLoginDlg = this;
        WriteLoginLog();
    } else {
        Disconnect();
        Halt();
    }
    return true;
}

bool TVEKLoginDlg::Login()
{
    CaTempTableName.clear();
    return CheckMode == lcCA ? LoginByCertificate() : LoginByDialog();
}

bool TVEKLoginDlg::ShowLoginForm()
{
    return ShowModal(GetLoginForm());
}

bool TVEKLoginDlg::LoginByDialog()
{
    const bool connected = ShowLoginForm();
    if (connected && VerifyRole()) {
        ActiveLoginDlg = this;
        WriteLoginLog();
        ShowStartImage();
        return true;
    }
    if (connected)
        Disconnect();
    if (HaltWhenCancel)
        Halt();
    return false;
}

bool TVEKLoginDlg::LoginByCertificate()
{
    // The account is looked up as the administrator. No refusal or error may leave that connection behind.
    auto disconnect = qScopeGuard([this] { Disconnect(); });
    if (!GetSignX())
        return FailLogin("没有安装证书控件（" + SignatureControlFileName + "），无法使用证书登录。");
    if (AdminUserName().isEmpty())
        return FailLogin("尚未在 " + SecretSettingsFileName + " 中设置管理员帐号，无法使用证书登录。");
    ReadTokenState();
    const std::optional<CertificateAccount> account = FTokenState < 0 ? std::nullopt : GetCALoginAccount();
    if (!account)
        return FailLogin();
    if (CAMode == CARU && !IsCAUserChecked(GetConnection(), account->Login.User))
        return FailLogin("您没有权限访问该功能模块！");
    if (!ConnectAs(account->Login))
        return FailLogin("无法连接数据库服务器，请使用服务器设置工具进行配置。");
    if (!VerifyRole())
        return FailLogin();

    ActiveLoginDlg = this;
    ShowStartImage();
    WriteLoginLog();
    CreateCaTempTable();
    if (CAMode == CARU && !CheckIPBinding(GetConnection(), *account, GetLocalIPAddress())) {
        Halt();
        return false;
    }
    disconnect.dismiss();
    return true;
}

bool TVEKLoginDlg::FailLogin(const QString& message)
{
    if (!message.isEmpty())
        ShowInformation(message);
    if (FSignX)
        RunIgnoringErrors([this] { FSignX->Reset(); });
    if (HaltWhenCancel)
        Halt();
    return false;
}

void TVEKLoginDlg::Disconnect()
{
    // Merely closed, the connection would open again at its next statement.
    if (FLoginForm)
        FLoginForm->Connection().SetConnectionString({});
}

bool TVEKLoginDlg::ConnectAs(const ServerLogin& login)
{
    GetLoginForm().SetLogin(login);
    return GetLoginForm().Connect(CheckMode == lcDB);
}

TFormVEKLogin& TVEKLoginDlg::GetLoginForm()
{
    if (!FLoginForm)
        FLoginForm = std::make_unique<TFormVEKLogin>();
    FLoginForm->SetLoginMasterDb(LoginMasterDb);
    return *FLoginForm;
}

TADOConnection& TVEKLoginDlg::GetConnection()
{
    return GetLoginForm().Connection();
}

QString TVEKLoginDlg::GetServerName()
{
    return GetLoginForm().GetServerName();
}

QString TVEKLoginDlg::GetDatabaseName()
{
    return GetLoginForm().GetDatabaseName();
}

QString TVEKLoginDlg::GetUserName()
{
    return GetLoginForm().GetUserName();
}

QString TVEKLoginDlg::GetCurrentUserID()
{
    return CheckMode == lcCA ? GetCertificateID() : GetUserName();
}

TSignX* TVEKLoginDlg::GetSignX()
{
    if (!FSignX)
        FSignX = TSignX::Load();
    return FSignX.get();
}

int TVEKLoginDlg::CAUseFileToken()
{
    return CheckMode == lcCA && GetSignX() ? FSignX->UseFileToken() : 0;
}

void TVEKLoginDlg::SetCAUseFileToken(int value)
{
    if (CheckMode == lcCA && GetSignX())
        FSignX->SetUseFileToken(value);
}

void TVEKLoginDlg::ReadTokenState()
{
    if (CheckMode != lcCA || FTokenState != TokenNotRead || !GetSignX())
        return;
    SetCAUseFileToken(GetLoginIniFile().ReadInteger(LoginSection, LoginKey::CAUseFileToken, 0));
    GetLoginIniFile().WriteInteger(LoginSection, LoginKey::CAUseFileToken, CAUseFileToken());
    FTokenState = FSignX->CertificateCount();
    if (FTokenState < 0)
        FailLogin();
}

QString TVEKLoginDlg::GetCertificateID(TVekConnection* connection)
{
    if (FCertificateID.isEmpty())
        FCertificateID = ReadCertificate(GetSignX(), false, connection).value_or(TCAInfo()).ID;
    return FCertificateID;
}

std::optional<CertificateAccount> TVEKLoginDlg::GetCALoginAccount()
{
    if (!ConnectAs(AdminLogin()) && !(ShowServerSetup() && ConnectAs(AdminLogin())))
        return std::nullopt;
    const std::unique_ptr<TVekConnection> connection = CreateConnectionObject(GetConnection());
    if (!connection)
        return std::nullopt;
    return FindCertificateAccount(*connection, GetCertificateID(connection.get()), AdminLogin());
}

bool TVEKLoginDlg::VerifyRole()
{
    if (FRole == RoleNotRead && CAMode == CARU) {
        RunIgnoringErrors([this] {
            const Recordset roles =
                GetConnection().Query("select carole from VEKST_CAuser where caid = ?", {GetCertificateID()});
            if (roles.RecordCount() == 1)
                FRole = roles[0][0].AsInteger();
        });
    }
    if (!CheckRole || (CheckMode == lcCA && CAMode == CARU && IsAdminRole(FRole)))
        return true;

    const QString module = ProgramFileName();
    const ModuleRight right = CheckModuleRight(GetCurrentUserID(), module, CheckMode == lcDB);
    FRole = right.Granted ? right.Role : RoleNotRead;
    if (!right.Granted) {
        ShowInformation("您没有权限使用模块[" + module + "],如确需使用，请联系管理员。", "提示");
        WriteSystemLog(OperaType::RefusedLogin, "登录", 0, {});
    }
    return right.Granted;
}

void TVEKLoginDlg::CreateCaTempTable()
{
    const QString name = "CaTempTable";
    const bool created = RunIgnoringErrors([&] {
        GetConnection().Execute("IF (object_id('tempdb..#" + name + "') IS not Null) drop table #" + name);
        GetConnection().Execute("create table #" + name + " (UserName varchar(50) ) ");
        GetConnection().Execute("insert into #" + name + " values (?)", {GetCurrentUserID()});
    });
    CaTempTableName = created ? name : QString();
}

void TVEKLoginDlg::ShowStartImage()
{
    if (!StartImageShow)
        return;
    const QString file =
        ProgramPath(StartImageName.isEmpty() ? "Image/" + WithExtension(ProgramFileName(), ".jpg") : StartImageName);
    if (!FileExists(file))
        return;
    FStartImage = std::make_unique<TFormStartImage>();
    FStartImage->LoadPicture(file);
    FStartImage->CenterOnScreen();
    ShowAtOnce(*FStartImage);
}

bool TVEKLoginDlg::CheckPassword(const QString& password)
{
    return GetSessionConnection() && IsPasswordOf(*SessionConnection, GetUserName(), password);
}

void TVEKLoginDlg::WriteLoginLog()
{
    if (NeedLog)
        CallInsertLogRec({SessionConnection, GetCurrentUserID(), OperaType::Login, GetLocalComputerName()});
}

void TVEKLoginDlg::WriteSystemLog(OperaType type, const QString& content, int opResult, const QString& fileName)
{
    if (!GetSessionConnection())
        return;
    RunIgnoringErrors([&] {
        QString columns = "username, operatype, operatime, ipaddress, logcontent, cardno, operappname, opresult";
        Values values = {GetUserName(),
                         static_cast<int>(type),
                         QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"),
                         GetLocalIPAddress(),
                         content,
                         GetCurrentUserID(),
                         QCoreApplication::applicationName(),
                         opResult};
        if (!fileName.isEmpty() && FileExists(fileName)) {
            columns += ", TEXTCONTEXT";
            values.emplace_back(ReadFileBytes(fileName));
        }
        SessionConnection->Execute("insert into VEKST_USERSYSTEMLOGRec (" + columns + ") values (" +
                                       Placeholders(static_cast<int>(values.size())) + ")",
                                   values);
    });
}

QString TitleFromExeName(const QString& path)
{
    return FileNameOf(path).section('.', 0, 0);
}

QString GetLoginValue(const QString& key)
{
    QString value;
    if (ActiveLoginDlg && ActiveLoginDlg->GetConnection().Connected()) {
        const auto is = [&](const QString& name) { return key.compare(name, Qt::CaseInsensitive) == 0; };
        if (is(LoginKey::ServerName))
            value = ActiveLoginDlg->GetServerName();
        else if (is(LoginKey::DatabaseName))
            value = ActiveLoginDlg->GetDatabaseName();
        else if (is(LoginKey::UserName))
            value = ActiveLoginDlg->GetUserName();
    }
    return value.isEmpty() ? ReadLoginValue(key) : value;
}

} // namespace zorvik
