#include "framework/login/certificate.h"

#include "framework/connection/vek_connection.h"
#include "framework/login/rights.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/plugin_api.h"
#include "platform/prompts.h"
#include "platform/text_encoding.h"

namespace zorvik {
namespace {

QString ReadItem(const TSignX& signX, const QString& section, const QString& name)
{
    return section == "主题信息" ? signX.SubjectItem(StrToInt(name)) : signX.ItemByName(name);
}

} // namespace

std::unique_ptr<TSignX> TSignX::Load()
{
    auto control = std::make_unique<TSignX>();
    return control->FLibrary.IsLoaded() ? std::move(control) : nullptr;
}

template <typename Function>
Function& TSignX::Entry(const char* name) const
{
    Function* const entry = FLibrary.Resolve<Function>(name);
    if (!entry)
        throw Error(QString("证书控件 %1 缺少函数 %2。").arg(SignatureControlFileName, name));
    return *entry;
}

int TSignX::UseFileToken() const
{
    return Entry<decltype(SignXGetUseFileToken)>("SignXGetUseFileToken")();
}

void TSignX::SetUseFileToken(int value)
{
    Entry<decltype(SignXSetUseFileToken)>("SignXSetUseFileToken")(value);
}

int TSignX::CertificateCount() const
{
    return Entry<decltype(SignXCertificateCount)>("SignXCertificateCount")();
}

QString TSignX::SubjectItem(int number) const
{
    return DecodeCp936(Entry<decltype(SignXSubjectItem)>("SignXSubjectItem")(number));
}

QString TSignX::ItemByName(const QString& name) const
{
    int index = 0;
    return DecodeCp936(Entry<decltype(SignXItemByName)>("SignXItemByName")(EncodeCp936(name).constData(), &index));
}

void TSignX::Reset()
{
    Entry<decltype(SignXReset)>("SignXReset")();
}

std::optional<TCAConfigInfo> ReadCAConfig(TVekConnection* connection)
{
    try {
        if (!connection || !connection->TableExists("vekst_CAIDconfig"))
            return std::nullopt;
        TADOQuery& config = connection->GetWorkQuery(true);
        config.Open("select * from vekst_CAIDconfig");
        const Record row = config.Current();
        return TCAConfigInfo{row["section"].AsTrimmed(), row["name"].AsTrimmed(), row["user_section"].AsTrimmed(),
                             row["user_name"].AsTrimmed()};
    } catch (const Error& error) {
        ShowInformation("获取CA证书配置信息失败：\r\n" + MessageOf(error));
        return std::nullopt;
    }
}

std::optional<TCAInfo> ReadCertificate(TSignX* signX, bool reset, TVekConnection* connection)
{
    try {
        std::unique_ptr<TVekConnection> ownConnection;
        if (!connection && GetSessionConnection()) {
            ownConnection = CreateConnectionObject(*GetSessionConnection());
            connection = ownConnection.get();
        }
        const std::optional<TCAConfigInfo> config = ReadCAConfig(connection);
        if (!config || !signX)
            return std::nullopt;
        if (reset)
            signX->Reset();
        if (signX->CertificateCount() > 0) {
            return TCAInfo{ReadItem(*signX, config->Section, config->Name),
                           ReadItem(*signX, config->UserSection, config->UserName)};
        }
        ShowInformation("登录CA证书失败。");
    } catch (const Error& error) {
        ShowInformation("获取CA证书信息失败：\r\n" + MessageOf(error));
    }
    return std::nullopt;
}

} // namespace zorvik
