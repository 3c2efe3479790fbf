/*
 * Reads a page's chart settings from INI files and turns colour text into QColor values.
 * AreChartsOn looks in the program's own file, while HasChart and ReadChartSettings look in the
 * folder they are given. ReadChartSettings starts from the caller's earlier settings, overwrites
 * what the page gives and passes each listed colour through ParseColourText.
 */
#include "reports/chart/chart_settings.h"

#include "platform/comma_text.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

#include <QHash>

#include <algorithm>

namespace zorvik {
namespace {

/// The other names are "cl" and the colour's name on the web.
const QHash<QString, QRgb> OwnColourNames = {
    {"clltgray", 0xC0C0C0}, {"cldkgray", 0x808080},  {"clmoneygreen", 0xC0DCC0}, {"clskyblue", 0xA6CAF0},
    {"clcream", 0xFFFBF0},  {"clmedgray", 0xA0A0A4}, {"clwindow", 0xFFFFFF},     {"clbtnface", 0xF0F0F0},
};

} // namespace

bool AreChartsOn()
{
    return TIniFile(ProgramPath("system\\NARV\\CONFIG.INI")).ReadString("SYSTEM", "IsGetChart").trimmed() == "1";
}

bool HasChart(const QString& folder, const QString& pageLabel)
{
    return TIniFile(JoinPath(folder, ChartIniName)).ReadString("Page", pageLabel).trimmed() == "1";
}

ChartSettings ReadChartSettings(const QString& folder, const QString& pageLabel, ChartSettings previous)
{
    ChartSettings settings = std::move(previous);
    if (!HasChart(folder, pageLabel))
        return settings;
    const TIniFile ini(JoinPath(folder, ChartIniName));
    settings.BeginRow = StrToInt(ini.ReadString("BeginRow", pageLabel));
    // BeginCol may be blank and then keeps its earlier value, whereas the text of BeginRow is
    // converted whatever it is.
    if (const QString col = ini.ReadString("BeginCol", pageLabel); !col.isEmpty())
        settings.BeginCol = StrToInt(col);
    // An INI value sits on one line, so the query's line breaks are written in it as the literal
    // text "#13#10".
    settings.Sql = ini.ReadString("SQL", pageLabel).replace("#13#10", "\r\n");
    const QStringList colours = FromCommaText(ini.ReadString("Color", pageLabel));
    // With four colours listed, the last two of the six keep their earlier values; a seventh is
    // ignored.
    for (int index = 0; index < std::min<qsizetype>(colours.size(), ChartCategoryCount); ++index)
        settings.Colours[index] = ParseColourText(colours[index]);
    return settings;
}

QColor ParseColourText(const QString& text)
{
    const QString name = text.trimmed().toLower();
    if (OwnColourNames.contains(name))
        return OwnColourNames[name];
    if (name.startsWith("cl") && QColor::isValidColorName(name.mid(2)))
        return QColor::fromString(name.mid(2));

    const qsizetype hexPrefix = name.startsWith('$') ? 1 : name.startsWith("0x") ? 2 : 0;
    bool isNumber = false;
    const uint bgr = name.mid(hexPrefix).toUInt(&isNumber, hexPrefix ? 16 : 10);
    if (!isNumber)
        throw Error("“" + text + "”不是有效的颜色。");
    // Red is the lowest byte here but the third in a QRgb, so qBlue fetches it: "$0000FF" and
    // "255" both give (255, 0, 0).
    return {qBlue(bgr), qGreen(bgr), qRed(bgr)};
}

} // namespace zorvik
