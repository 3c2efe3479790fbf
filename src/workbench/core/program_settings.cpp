#include "workbench/core/program_settings.h"

#include "platform/paths.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace zorvik {
namespace {

const QString Common = "COMMON";
const QString YearKey = "统计时间";
const QString RecentKey = "Recent";

} // namespace

QString StatYear;

QString SettingsIniPath()
{
    return ProgramPath("zeradov.ini");
}

QString UserGuidePath()
{
    return ProgramPath("使用说明.html");
}

QString HelpContentsPath()
{
    const QString help = ProgramPath("QELMOR.CHM");
    return FileExists(help) ? help : UserGuidePath();
}

TIniFile SettingsIni()
{
    return TIniFile(SettingsIniPath());
}

QString ReadStatYear()
{
    return StatYear.isEmpty() ? SettingsIni().ReadString(Common, YearKey, "2001") : StatYear;
}

QString ReadStoredStatYear()
{
    return SettingsIni().ReadString(Common, YearKey);
}

QStringList ReadYearChoices()
{
    if (!FileExists(SettingsIniPath()))
        return {};
    QStringList years = SettingsIni().ReadString(Common, "统计时间范围", "2009").split(',');
    if (years.last().trimmed().isEmpty())
        years.removeLast();
    return years;
}

void ChooseStatYear(const QString& year)
{
    // Left alone when it stands, so that a read-only installation can still be looked at.
    if (SettingsIni().ReadString(Common, YearKey) != year)
        SettingsIni().WriteString(Common, YearKey, year);
    StatYear = year;
}

QString ReadRecentFolder()
{
    return SettingsIni().ReadString(Common, RecentKey);
}

void WriteRecentFolder(const QString& setName)
{
    SettingsIni().WriteString(Common, RecentKey, setName);
}

bool ReadShowSumReport()
{
    return SettingsIni().ReadString(Common, "汇总报表", "0") == "1";
}

QColor ParseRgbText(const QString& text)
{
    constexpr int PrefixLength = 4; // "RGB("
    static const QRegularExpression component(R"(\s*([+-]?[0-9]+)?.?)");
    std::array<int, 3> rgb{};
    auto matches = component.globalMatch(text.mid(PrefixLength));
    for (int& value : rgb) {
        if (matches.hasNext())
            value = std::clamp(matches.next().captured(1).toInt(), 0, 255);
    }
    return {rgb[0], rgb[1], rgb[2]};
}

QColor ReadColour(const QString& key)
{
    return ParseRgbText(SettingsIni().ReadString("格子颜色", key));
}

UnitFieldLengths ReadUnitFieldLengths()
{
    const TIniFile ini = SettingsIni();
    UnitFieldLengths lengths;
    const auto read = [&](const QString& key, int& length) { length = ini.ReadInteger("单位信息长度", key, length); };
    read("单位编码", lengths.Code);
    read("单位名称", lengths.Name);
    read("负责人", lengths.FuZeRen);
    read("填报人", lengths.TianBaoRen);
    read("联系电话", lengths.Phone);
    read("通讯地址", lengths.Address);
    read("邮编", lengths.ZipCode);
    read("电子邮件", lengths.EMail);
    return lengths;
}

} // namespace zorvik
