#include "framework/login/login_dlg.h"

#include "framework/login/accounts.h"
#include "framework/login/certificate.h"
#include "framework/login/login_form.h"
#include "framework/login/server_setup_form.h"
#include "framework/login_settings.h"
#include "framework/session.h"
#include "framework/splash_form.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/secret_settings.h"
#include "support/data/test_database.h"
#include "support/personnel/personnel_database.h"
#include "support/testing.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace zorvik {
namespace {

const ServerLogin &Admin = PersonnelDatabase::Admin, &Clerk = PersonnelDatabase::Clerk,
                  &Guest = PersonnelDatabase::Guest;

class Login : public testing::Test {
protected:
    Login()
    {
        qputenv("ZORVIK_PLUGIN_LOG", Folder.Path("plugin.log").toUtf8());
        WriteSecretSetting(LoginSection, "AdminUserName", Admin.User);
        WriteSecretSetting(LoginSection, "AdminPassword", Admin.Password);
        Renew();
    }

    void Renew()
    {
        Dlg.emplace();
        Dlg->Halt = [this] { ++Halts; };
        Halts = 0;
    }

    QString PluginLog() const
    {
        return FileExists(Folder.Path("plugin.log")) ? ReadFileBytes(Folder.Path("plugin.log")) : QString();
    }

    void ExpectLoggedOut()
    {
        EXPECT_EQ(GetSessionConnection(), nullptr);
        EXPECT_NE(ErrorOf([&] { Dlg->GetConnection().Scalar("select 1"); }), "") << "it must not open again";
    }

    TempProgramFolder Folder;
    ScriptedPrompts Prompts;
    PersonnelDatabase Server;
    std::optional<TVEKLoginDlg> Dlg;
    int Halts = 0;
};

TEST_F(Login, LoginLaterOnlyNamesTheApplication)
{
    const auto restore =
        qScopeGuard([name = QCoreApplication::applicationName()] { QCoreApplication::setApplicationName(name); });
    QCoreApplication::setApplicationName("Zorvik"); // as the program names itself before the login
    Dlg->LoginLater = true;
    Dlg->StartUp({"program", LoginConnectionString(SqlServerProviderName, Clerk)});
    EXPECT_EQ(QCoreApplication::applicationName(), "framework_tests");
    EXPECT_EQ(ActiveLoginDlg, nullptr);
    EXPECT_TRUE(Server.Logins.isEmpty());
    EXPECT_EQ(TitleFromExeName("C:\\a.b\\Report.Tool.exe"), "Report");
}

TEST_F(Login, TheDialogStaysOpenUntilItConnectsAndRemembersAllButThePassword)
{
    Folder.InstallPlugin("log_library", "LibTALO.dll");
    Dlg->NeedLog = Dlg->CheckRole = true;
    Prompts.ExpectModal<TFormVEKLogin>([&](TFormVEKLogin& form) {
        form.SetLogin({"localhost", "Personnel", "clerk", "wrong"});
        form.BtnOK->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.focusWidget(), form.EditPassword);
        EXPECT_FALSE(FileExists(GetLoginIniFile().FileName()));
        form.EditPassword->setText(Clerk.Password);
        QTest::keyClick(form.EditPassword, Qt::Key_Return);
    });
    Prompts.ExpectMessage("不能连接到数据库，提示信息如下：\r\nLogin failed");
    ASSERT_TRUE(Dlg->Login());

    const QString computer = ResolveLocalServer(".");
    EXPECT_TRUE(computer.startsWith(GetLocalComputerName(), Qt::CaseInsensitive));
    EXPECT_EQ(ActiveLoginDlg, &*Dlg);
    EXPECT_EQ(SessionConnection, &Dlg->GetConnection());
    EXPECT_EQ(Server.Logins.last().Timeouts.ConnectSeconds, 5);
    EXPECT_EQ(ReadLoginValue(LoginKey::ServerName) + ReadRecentServers() + ReadRecentUsers(),
              computer + computer + "clerk");
    EXPECT_FALSE(ReadFileBytes(GetLoginIniFile().FileName()).contains("clerk-"));
    EXPECT_EQ(PluginLog(), "connection|clerk|1|clerk|nil|framework_tests|" + computer + "|0|0|nil|nil\n");

    WriteLoginValue(LoginKey::UserName, "stored");
    EXPECT_EQ(GetLoginValue("user name"), "clerk");
    EXPECT_EQ(GetLoginValue(LoginKey::ConstServer), ".");
    SessionConnection->Close();
    EXPECT_EQ(GetLoginValue("user name"), "stored");

    Prompts.ExpectModal<TFormVEKLogin>([](TFormVEKLogin& form) {
        EXPECT_EQ(form.EditPassword->text(), "");
        EXPECT_EQ(form.ComboDataBaseName->itemText(0), "Personnel");
        form.BtnCancel->click();
    });
    EXPECT_FALSE(Dlg->Login());
    EXPECT_EQ(Halts, 1);
}

TEST_F(Login, TheConnectionStringFollowsProviderAndCatalog)
{
    Dlg->LoginMasterDb = true;
    ASSERT_TRUE(Dlg->ConnectAs(Admin));
    EXPECT_EQ(Dlg->GetConnection().ConnectionString(),
              "Provider=SQLOLEDB.1;Password=\"Adm;n'pw\";Persist Security "
              "Info=True;User ID=dbadmin;Initial Catalog=MASTER;Data Source=HR1");
    EXPECT_EQ(ReadLoginValue(LoginKey::DatabaseName), "Personnel");

    WriteLoginValue("Provider", OracleProviderName);
    ASSERT_TRUE(Dlg->ConnectAs(Guest));
    EXPECT_EQ(Dlg->GetConnection().ConnectionString(),
              "Provider=MSDAORA.1;Password=guest-pw;Persist Security Info=True;User ID=guest;Data Source=HR1");
    Dlg.reset();
    EXPECT_NE(GetSessionConnection(), nullptr) << "the session outlives the login object";
}

TEST_F(Login, AUserWithoutTheModuleRightIsRefusedAndLogged)
{
    Dlg->CheckRole = true;
    Dlg->HaltWhenCancel = false;
    ExpectLogin(Prompts, Guest);
    Prompts.ExpectMessage("您没有权限使用模块[framework_tests]");
    EXPECT_FALSE(Dlg->Login());
    EXPECT_EQ(Halts, 0);
    ExpectLoggedOut();
    EXPECT_EQ(RowsText(Server.Owner.Query(
                  "select username, operatype, logcontent, cardno, opresult, TEXTCONTEXT from VEKST_USERSYSTEMLOGRec")),
              "guest,0,登录,guest,0,null");
}

TEST_F(Login, TheCommandLineUserIsTheOneWhoseRightIsChecked)
{
    const auto start = [&](const ServerLogin& login) {
        Renew();
        Dlg->CheckRole = true;
        Dlg->StartUp({"program", '"' + LoginConnectionString(SqlServerProviderName, login) + '"'});
    };
    start(Clerk);
    EXPECT_EQ(ActiveLoginDlg, &*Dlg);

    WriteLoginValue(LoginKey::UserName, Clerk.User);
    Prompts.ExpectMessage("您没有权限使用模块");
    start(Guest);
    EXPECT_EQ(Halts, 1);
    ExpectLoggedOut();

    ExpectLogin(Prompts, Clerk);
    start({"nowhere"});
    EXPECT_EQ(ActiveLoginDlg, &*Dlg);
}

TEST_F(Login, PasswordsAreCheckedAgainstTheirTables)
{
    EXPECT_FALSE(Dlg->CheckPassword(""));
    ASSERT_TRUE(Dlg->ConnectAs({"HR1", "Personnel", "DBAdmin", Admin.Password}));
    EXPECT_TRUE(Dlg->CheckPassword(Admin.Password));
    EXPECT_FALSE(Dlg->CheckPassword(""));

    ASSERT_TRUE(Dlg->ConnectAs({"HR1", "Personnel", "Clerk", Clerk.Password}));
    EXPECT_TRUE(Dlg->CheckPassword(Clerk.Password));
    for (const QString& wrong : {Admin.Password, Guest.Password, ScrambleUserPassword("clerk", Clerk.Password),
                                 QString(), ScrambleUserPassword("clerk", "' or ''='")})
        EXPECT_FALSE(Dlg->CheckPassword(wrong));
    Server.Owner.Execute("update vekst_users set password = null");
    EXPECT_TRUE(Dlg->CheckPassword(""));
    Server.FailOn = "vekst_users";
    EXPECT_FALSE(Dlg->CheckPassword(""));
}

TEST_F(Login, OracleChecksRightsAndPasswordsInItsOwnTerms)
{
    WriteLoginValue("Provider", OracleProviderName);
    Dlg->CheckRole = true;
    ExpectLogin(Prompts, Clerk);
    ASSERT_TRUE(Dlg->Login());
    EXPECT_TRUE(Dlg->CheckPassword(Clerk.Password));
    EXPECT_FALSE(Dlg->CheckPassword(""));
    // Oracle stores an empty text as null.
    Server.Owner.Execute("update vekst_users set password = null");
    EXPECT_TRUE(Dlg->CheckPassword(""));
    EXPECT_FALSE(Dlg->CheckPassword(Clerk.Password));

    Renew();
    Dlg->CheckRole = true;
    ExpectLogin(Prompts, Guest);
    Prompts.ExpectMessage("您没有权限使用模块[framework_tests]");
    EXPECT_FALSE(Dlg->Login());
}

TEST_F(Login, TheStartPictureFollowsTheLogin)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    EnsureFolder(Folder.Path("Image"));
    picture.save(Folder.Path("Image/framework_tests.jpg"));
    Dlg->StartImageShow = true;
    ExpectLogin(Prompts, Clerk);
    ASSERT_TRUE(Dlg->Login());
    EXPECT_TRUE(std::ranges::any_of(QApplication::topLevelWidgets(), [](QWidget* window) {
        return dynamic_cast<TFormStartImage*>(window) && window->isVisible() && window->size() == QSize(40, 30);
    }));
}

TEST_F(Login, TheLogLibraryAnswersForEachWayItCanFail)
{
    EXPECT_EQ(CallInsertLogRec({}), LogResult::LibraryMissing);
    Folder.WriteText("LibTALO.dll", "not a library");
    EXPECT_EQ(CallInsertLogRec({}), LogResult::Failed);
    QFile::remove(Folder.Path("LibTALO.dll"));
    Folder.InstallPlugin("no_entry_points", "LibTALO.dll");
    EXPECT_EQ(CallInsertLogRec({}), LogResult::LibraryMissing);

    const TempProgramFolder other;
    other.InstallPlugin("log_library", "LibTALO.dll");
    EXPECT_EQ(CallInsertLogRec({}), LogResult::Taken);
    qputenv("ZORVIK_PLUGIN_LOG", other.Path().toUtf8());
    EXPECT_EQ(CallInsertLogRec({}), LogResult::Failed);
}

TEST(RealDriver, AClosedPortIsReportedAndLeavesTheDialogUsable)
{
    const TempProgramFolder folder;
    ScriptedPrompts prompts;
    TVEKLoginDlg login;
    login.HaltWhenCancel = false;
    std::optional<PersonnelDatabase> server;
    prompts.ExpectModal<TFormVEKLogin>([&](TFormVEKLogin& form) {
        form.SetLogin({"127.0.0.1,1", "Personnel", "clerk", "s3cret"});
        form.BtnOK->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        server.emplace();
        form.SetLogin(Clerk);
        form.BtnOK->click();
    });
    prompts.ExpectMessage("Unable to connect");
    EXPECT_TRUE(login.Login());
    EXPECT_FALSE(prompts.Messages.value(0).Text.contains("s3cret"));
}

class CertificateLogin : public Login {
protected:
    CertificateLogin()
    {
        Folder.InstallPlugin("signature_control", SignatureControlFileName);
        WriteLoginValue(LoginKey::ConstServer, "HR1");
        WriteLoginValue(LoginKey::ConstDatabase, "Personnel");
    }

    bool LogInWith(const char* certificate, TLoginCAMode mode = CARU)
    {
        qputenv("ZORVIK_CERTIFICATE", certificate);
        Renew();
        Dlg->CheckMode = lcCA;
        Dlg->CAMode = mode;
        Dlg->CheckRole = true;
        return Dlg->Login();
    }

    QString SessionUser() const { return SessionConnection->Scalar("select system_user").AsString(); }
};

TEST_F(CertificateLogin, ACertificateLogsInAsItsUser)
{
    GetLoginIniFile().WriteInteger(LoginSection, LoginKey::CAUseFileToken, 7);
    ASSERT_TRUE(LogInWith("CERT-CLERK", NoCA));
    EXPECT_EQ(SessionUser(), "clerk");
    EXPECT_EQ(Dlg->GetCurrentUserID(), "CERT-CLERK");
    EXPECT_EQ(RowsText(SessionConnection->Query("select * from #" + CaTempTableName)), "CERT-CLERK");
    EXPECT_EQ(ReadLoginValue(LoginKey::CAUseFileToken), "1") << "as the control took it";
    EXPECT_EQ(ReadCertificate(TSignX::Load().get(), true, nullptr)->SecondItem, "持有人");
    EXPECT_EQ(PluginLog(), "reset\n");

    ASSERT_TRUE(LogInWith("CERT-ADMIN"));
    EXPECT_EQ(SessionUser(), "dbadmin");

    Server.Owner.Execute("update VEKST_MODULES_USERS set Operight = 'Y'");
    Server.FailOn = "create table #";
    EXPECT_TRUE(LogInWith("CERT-GUEST")) << "by the user's right, where the role has none";
    EXPECT_EQ(CaTempTableName, "");
}

TEST_F(CertificateLogin, EveryRefusalLeavesNoConnection)
{
    const struct {
        const char* Certificate;
        QString Change;
        QString Message;
    } cases[] = {
        {"error"},
        {"", "insert into VEKST_CAuser values ('', 'blank', 1, 1, null)", "登录CA证书失败。"},
        {"CERT-UNKNOWN"},
        {"x' or '1'='1"},
        {"CERT-NOBODY"},
        {"CERT-GUEST", "", "您没有权限使用模块["},
        {"CERT-CLERK", "update vekst_users set password = 'stale'", "无法连接数据库服务器"},
        {"CERT-CLERK", "update VEKST_CAuser set checked = 0", "您没有权限访问该功能模块！"},
        {"CERT-CLERK", "update vekst_CAIDconfig set name = 'x'", "获取CA证书信息失败：\r\n"},
        {"CERT-CLERK", "alter table vekst_CAIDconfig drop column section", "获取CA证书配置信息失败：\r\n"},
        {"CERT-ADMIN", "drop table vekst_CAIDconfig"},
    };
    for (const auto& [certificate, change, message] : cases) {
        SCOPED_TRACE(certificate + (' ' + change.toStdString()));
        Server.Owner.Execute(change);
        if (!message.isEmpty())
            Prompts.ExpectMessage(message);
        EXPECT_FALSE(LogInWith(certificate));
        EXPECT_GT(Halts, 0);
        EXPECT_EQ(ActiveLoginDlg, nullptr);
        ExpectLoggedOut();
        Prompts.Verify();
    }
}

TEST_F(CertificateLogin, NeedsTheControlAndTheAdministratorAccount)
{
    WriteSecretSetting(LoginSection, "AdminUserName", "");
    Prompts.ExpectMessage("管理员帐号");
    EXPECT_FALSE(LogInWith("CERT-ADMIN"));
    const TempProgramFolder withoutControl;
    Prompts.ExpectMessage("没有安装证书控件");
    EXPECT_FALSE(LogInWith("CERT-ADMIN"));
    EXPECT_TRUE(Server.Logins.isEmpty());
}

TEST_F(CertificateLogin, AnAccountIsBoundToItsFirstComputer)
{
    if (GetLocalIPAddress().isEmpty())
        GTEST_SKIP() << "This computer's name has no address.";
    ASSERT_TRUE(LogInWith("CERT-CLERK"));
    EXPECT_EQ(Server.Owner.Scalar("select ipaddress from VEKST_CAuser where username = 'clerk'"),
              Value(GetLocalIPAddress()));
    Prompts.ExpectMessage("目前数据库服务器空间是[1023]MB");
    EXPECT_TRUE(LogInWith("CERT-CLERK"));

    Server.Owner.Execute("update VEKST_CAuser set ipaddress = '192.0.2.1'");
    EXPECT_TRUE(LogInWith("CERT-CLERK", CAPU));
    Prompts.ExpectMessage("帐号和IP地址不一致，不能登录。");
    EXPECT_FALSE(LogInWith("CERT-CLERK"));
    EXPECT_EQ(Halts, 1);
    ExpectLoggedOut();
}

TEST_F(CertificateLogin, AnUnreachableServerOpensTheSetupWhichStoresOnlyWhatConnects)
{
    WriteLoginValue(LoginKey::ConstServer, "nowhere");
    WriteLoginValue(LoginKey::ConstDatabase, ".");
    Prompts.ExpectModal<TFrmServerSetup>([](TFrmServerSetup& form) {
        EXPECT_EQ(form.ComboDataBaseName->text(), "");
        form.ComboServerName->setText("HR2");
        form.BtnOK->click();
    });
    Prompts.ExpectMessage("Cannot open database");
    EXPECT_FALSE(LogInWith("CERT-CLERK"));
    EXPECT_EQ(ReadLoginValue(LoginKey::ConstServer), "nowhere");

    WriteLoginValue(LoginKey::DatabaseName, "Personnel");
    Prompts.ExpectModal<TFrmServerSetup>([](TFrmServerSetup& form) {
        form.ComboServerName->setText(" HR2 ");
        form.BtnOK->click();
    });
    EXPECT_TRUE(LogInWith("CERT-CLERK"));
    EXPECT_EQ(Dlg->GetServerName() + '/' + ReadLoginValue(LoginKey::ConstDatabase), "HR2/Personnel");
}

TEST_F(CertificateLogin, RightsFollowRoleBitsAndReportErrors)
{
    EXPECT_TRUE(HasRoleBit(0, 5) && !HasRoleBit(1, 5) && HasRoleBit(2, 5) && !HasRoleBit(0, RoleNotRead));
    EXPECT_FALSE(CheckUserModule("clerk", "framework_tests").Granted) << "without a session";
    ASSERT_TRUE(Dlg->ConnectAs(Admin));
    Server.Owner.Execute("update VEKST_CAuser set CARole = 24 where username = 'nobody'");
    EXPECT_TRUE(CheckCARoleModule("CERT-NOBODY", "Other.exe").Granted);
    EXPECT_FALSE(CheckCARoleModule("CERT-CLERK", "Other.exe").Granted);
    EXPECT_EQ(CheckCAUserModule("CERT-GUEST", "Other.exe").Role, 16);
    Prompts.ExpectMessage("无法找到该CA证书信息。");
    EXPECT_FALSE(CheckModuleRight("CERT-UNKNOWN", "Other.exe", false).Granted);
    Server.FailOn = "VEKST_MODULES";
    Prompts.ExpectMessage("获取用户信息失败：\r\n");
    EXPECT_FALSE(CheckModuleRight("guest", "Other.exe", true).Granted);
}

} // namespace
} // namespace zorvik
