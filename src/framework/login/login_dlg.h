// The login object: logs in to a personnel database by dialog or by certificate, checks the user's right to run
// the program, and keeps the logs.
#pragma once

#include "framework/login/log_library.h"
#include "framework/login/rights.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zorvik {

class TADOConnection;
class TFormStartImage;
class TFormVEKLogin;
class TSignX;
class TVekConnection;
struct CertificateAccount;
struct ServerLogin;

enum TloginCheckMode {
    /// The login dialog.
    lcDB,
    /// A certificate.
    lcCA
};

/// Only CARU changes anything: it adds the approval and address checks of a certificate user, and the password
/// prompt before printing and output.
enum TLoginCAMode { NoCA, CARU, CAPU };

/// The owner sets the properties and then calls StartUp once.
class TVEKLoginDlg {
public:
    static constexpr char Version[] = "2007.0.0.1";

    TVEKLoginDlg();
    /// A session that it opened stays open until the application ends.
    ~TVEKLoginDlg();
    Q_DISABLE_COPY_MOVE(TVEKLoginDlg)

    /// A cancelled or refused login ends the process.
    bool HaltWhenCancel = true;
    /// StartUp does not log in; the owner calls Login.
    bool LoginLater = false;
    bool LoginMasterDb = false;
    bool StartImageShow = false;
    /// Below the program folder; when empty, "Image\" and the program's name with ".jpg".
    QString StartImageName;
    bool UseRzStyle = false;
    TloginCheckMode CheckMode = lcDB;
    /// The user must have the right to run this program.
    bool CheckRole = false;
    /// Logins, prints and outputs go to the log library.
    bool NeedLog = false;
    TLoginCAMode CAMode = NoCA;
    /// Ends the process with exit code 0.
    std::function<void()> Halt;

    /// The signature control's setting; 0, and not settable, outside lcCA.
    int CAUseFileToken();
    void SetCAUseFileToken(int value);

    /// Names the application (QCoreApplication::applicationName) after its file. Then, unless LoginLater is set, logs
    /// in: with the connection string of the first command-line argument when that connects, else by Login.
    void StartUp();
    void StartUp(const QStringList& commandLine);
    bool Login();
    /// Connects through the login form without showing it first.
    bool ConnectAs(const ServerLogin& login);

    TFormVEKLogin& GetLoginForm();
    TADOConnection& GetConnection();
    QString GetServerName();
    QString GetDatabaseName();
    QString GetUserName();
    /// The certificate's id in lcCA, else the user name.
    QString GetCurrentUserID();

    /// Whether it is the logged-in user's password. Never throws.
    bool CheckPassword(const QString& password);
    /// Appends a row to the database's system log, with the bytes of the file when there is one. Never throws.
    void WriteSystemLog(OperaType type, const QString& content, int opResult, const QString& fileName);

private:
    bool LoginFromCommandLine(QString connectionString);
    bool ShowLoginForm();
    bool LoginByDialog();
    bool LoginByCertificate();
    bool FailLogin(const QString& message = {});
    void Disconnect();

    TSignX* GetSignX();
    void ReadTokenState();
    QString GetCertificateID(TVekConnection* connection = nullptr);
    std::optional<CertificateAccount> GetCALoginAccount();
    bool VerifyRole();
    void CreateCaTempTable();
    void WriteLoginLog();
    void ShowStartImage();

    std::unique_ptr<TFormVEKLogin> FLoginForm;
    std::unique_ptr<TFormStartImage> FStartImage;
    std::unique_ptr<TSignX> FSignX;
    QString FCertificateID;
    /// The control's certificate count; -1 until it is read.
    int FTokenState = -1;
    int FRole = RoleNotRead;
};

/// The file name up to its first dot.
QString TitleFromExeName(const QString& path);

/// The server, database or user name of the live login; otherwise, and for any other key, the stored setting.
QString GetLoginValue(const QString& key);

} // namespace zorvik
