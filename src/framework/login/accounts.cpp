#include "framework/login/accounts.h"

#include "framework/login/rights.h"
#include "framework/login_settings.h"
#include "platform/format.h"
#include "platform/guard.h"
#include "platform/prompts.h"
#include "platform/secret_settings.h"
#include "platform/text_encoding.h"

#include <md5.h>

namespace zorvik {
namespace {

QString Md5Of(const QString& text)
{
    const QByteArray bytes = EncodeCp936(text);
    char digits[MD5_DIGEST_STRING_LENGTH];
    return MD5Data(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()), digits);
}

void WarnLowDiskSpace(TADOConnection& connection)
{
    constexpr int EnoughMegabytes = 1024;
    const QString drive = connection.Scalar("select filename from  sysfiles").AsString().left(1);
    for (Record disk : connection.Query("EXECUTE master.dbo.xp_fixeddrives")) {
        if (disk[0].AsTrimmed().compare(drive, Qt::CaseInsensitive) != 0)
            continue;
        if (const int free = disk[1].AsInteger(); free < EnoughMegabytes)
            ShowInformation(Format("目前数据库服务器空间是[%d]MB,请及时清理空间", free), "提示");
        return;
    }
}

} // namespace

QString AdminUserName()
{
    return SecretSettings().ReadString(LoginSection, "AdminUserName");
}

QString AdminPassword()
{
    return SecretSettings().ReadString(LoginSection, "AdminPassword");
}

QString ScrambleUserPassword(const QString& userName, const QString& text)
{
    // Only the low four bits change, and always some: a letter stays printable. A server takes a user name in any
    // letter case, so the key must not depend on it.
    constexpr int Masks = 15;
    const QString key = userName.toLower();
    QString result = text;
    for (qsizetype i = 0; i < result.size() && !key.isEmpty(); ++i)
        result[i] = QChar(result[i].unicode() ^ (key[i % key.size()].unicode() % Masks + 1));
    return result;
}

bool IsPasswordOf(TADOConnection& connection, const QString& user, const QString& password)
{
    const bool isAdmin = !user.isEmpty() && user.compare(AdminUserName(), Qt::CaseInsensitive) == 0;
    const QString expected = isAdmin ? Md5Of(password) : ScrambleUserPassword(user, password);
    // A stored null counts as empty. Oracle keeps an empty text as null, which equals nothing, even a parameter
    // bound to an empty text; so an empty password is looked for without one.
    SqlStatement matches{isAdmin ? "select count(*) from vekst_CASepGrantUser where "
                                 : "select count(*) from vekst_users where username = ? and ",
                         isAdmin ? Values() : Values{user}};
    if (expected.isEmpty()) {
        matches.Text += "(password is null or password = '')";
    } else {
        matches.Text += "password = ?";
        matches.Parameters.push_back(expected);
    }
    bool found = false;
    RunIgnoringErrors([&] { found = connection.Scalar(matches.Text, matches.Parameters).AsInteger() > 0; });
    return found;
}

std::optional<CertificateAccount> FindCertificateAccount(TVekConnection& connection, const QString& certificateId,
                                                         const ServerLogin& admin)
{
    // A certificate that could not be read must not match a row whose id was left empty.
    if (certificateId.trimmed().isEmpty() || !connection.TableExists("vekst_CAUser") ||
        !connection.TableExists("vekst_users")) {
        return std::nullopt;
    }
    TADOConnection& database = connection.GetADOConnection();
    // Both tables have an address; the certificate's is the one that CheckIPBinding writes.
    const Recordset users = database.Query("select U.username, U.password, C.ipaddress, U.ipaddress as useraddress "
                                           "from vekst_users U join vekst_CAUser C on C.username = U.username "
                                           "where C.CAID = ?",
                                           {certificateId});
    if (users.IsEmpty()) {
        const int role = database.Scalar("select CaRole from vekst_CAUser where CAID = ?", {certificateId}).AsInteger();
        return IsAdminRole(role) ? std::optional(CertificateAccount{admin}) : std::nullopt;
    }
    const Record row = users[0];
    const QString user = row["username"].AsTrimmed();
    const QString bound = row["ipaddress"].AsTrimmed();
    return CertificateAccount{
        {admin.Server, admin.Database, user, ScrambleUserPassword(user, row["password"].AsString())},
        bound.isEmpty() ? row["useraddress"].AsTrimmed() : bound};
}

bool IsCAUserChecked(TADOConnection& connection, const QString& user)
{
    if (user == AdminUserName())
        return true;
    bool checked = false;
    RunIgnoringErrors([&] {
        const Recordset rows = connection.Query("select checked from dbo.VEKST_CAuser where username = ?", {user});
        checked = rows.RecordCount() == 1 && rows[0][0].AsBoolean();
    });
    return checked;
}

bool CheckIPBinding(TADOConnection& connection, const CertificateAccount& account, const QString& localIP)
{
    if (localIP.isEmpty())
        return true;
    if (account.StoredIP.isEmpty()) {
        RunIgnoringErrors([&] {
            connection.Execute("update VEKST_CAuser set ipaddress = ? where username = ?",
                               {localIP, account.Login.User});
        });
        return true;
    }
    if (account.StoredIP != localIP) {
        ShowInformation("帐号和IP地址不一致，不能登录。");
        return false;
    }
    RunIgnoringErrors([&] { WarnLowDiskSpace(connection); });
    return true;
}

} // namespace zorvik
