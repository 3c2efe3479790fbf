#include "workbench/core/report_sets.h"

#include "data/connection_string.h"
#include "data/database_file.h"
#include "platform/error.h"
#include "platform/guard.h"
#include "platform/paths.h"
#include "platform/secret_settings.h"
#include "sheet/sheet_base.h"
#include "workbench/core/program_settings.h"

namespace zorvik {
namespace {

const QString Placeholder = "[?]";

QString MasterPrefix()
{
    return ProgramFolder() + "/Unit";
}

QString PasswordOptions()
{
    const QString password = QuoteConnectionValue(DatabasePassword());
    return ";Jet OLEDB:Database Password=" + password + ";Jet OLEDB:New Database Password=" + password;
}

/// A folder name may hold a semicolon or a quote, which must not end the value that it stands in.
QString FillPlaceholder(const QString& text, QString prefix)
{
    const qsizetype at = text.indexOf(Placeholder);
    if (at < 0)
        return text;
    const qsizetype after = at + Placeholder.size();
    const qsizetype start = text.lastIndexOf('=', at) + 1;
    const QString head = text.mid(start, at - start).trimmed();
    if (head.startsWith('"') || head.startsWith('\''))
        return text.left(at) + prefix.replace(head[0], QString(2, head[0])) + text.mid(after);
    const QString tail = text.mid(after).section(';', 0, 0);
    return text.left(start) + QuoteConnectionValue(head + prefix + tail.trimmed()) + text.mid(after + tail.size());
}

} // namespace

QString ReportSetsFolder()
{
    return ProgramPath("报表") + '/';
}

QString ReportSetFolder(const QString& setName)
{
    return ResolvePath(ReportSetsFolder() + setName) + '/';
}

QString ReportSetFile(const QString& setName, const QString& fileName)
{
    return JoinPath(ReportSetFolder(setName), fileName);
}

QStringList ListReportSets()
{
    return ListFolders(ReportSetsFolder());
}

bool IsUsableReportSet(const QString& setName)
{
    return FileExists(ReportSetFile(setName, SetFile::Reports)) &&
           FileExists(ReportSetFile(setName, SetFile::Database));
}

QString DatabasePassword()
{
    return SecretSettings().ReadString("Database", "Password");
}

QString ReadConnectionTemplate()
{
    const QString text = SettingsIni().ReadString("COMMON", "ConnectionString");
    if (text.isEmpty())
        throw Error("设置文件 " + SettingsIniPath() + " 不存在、无法读取，或者缺少 [COMMON] ConnectionString。");
    return text;
}

QString FormatConnectionString(const QString& prefix)
{
    return FillPlaceholder(ReadConnectionTemplate(), prefix) + PasswordOptions();
}

QString BuildConnectionString(const QString& prefix)
{
    const QString connectionString = FormatConnectionString(prefix);
    UnmaskDatabase(ResolvePath(prefix + SetFile::Database));
    return connectionString;
}

QString UnitDataConnectionString()
{
    return FormatConnectionString(MasterPrefix());
}

QString OpenUnitDataConnectionString()
{
    return BuildConnectionString(MasterPrefix());
}

void MaskJetHeader(const QString& fileName)
{
    RunIgnoringErrors([&] { MaskDatabase(ResolvePath(fileName)); });
}

void OpenCellFile(TSheetBase& sheet, const QString& fileName)
{
    if (!FileExists(fileName))
        throw Error("找不到报表文件 " + fileName + "。");
    if (!sheet.OpenFile(fileName, DatabasePassword()))
        throw Error("无法打开报表文件 " + fileName + "：文件已损坏、不是报表文件，或者密码不符。");
}

} // namespace zorvik
