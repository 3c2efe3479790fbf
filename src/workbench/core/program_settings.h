// The workbench's own settings file "zeradov.ini" and the statistics year.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include "platform/ini_file.h"

namespace zorvik {

QString SettingsIniPath();
QString UserGuidePath();
// What F1 opens: the compiled help "QELMOR.CHM" where the installation has one, and the user guide elsewhere.
QString HelpContentsPath();

// "zeradov.ini" of the program folder. A write reaches the file at once.
TIniFile SettingsIni();

// The year of every stored row: [COMMON] 统计时间. Once chosen it holds for the whole run, though another copy of the
// program, started to look at another year, writes that year to the file.
QString ReadStatYear();

// The year chosen in the year dialog during this run; empty until then. It goes into year cells and file names.
extern QString StatYear;

// [COMMON] 统计时间 as the file holds it: empty when the key or the file is missing, and never a default.
QString ReadStoredStatYear();

// The years that the year dialog offers, as they stand in the file; none without the file.
QStringList ReadYearChoices();

// Stores `year` as both readings of the statistics year.
void ChooseStatYear(const QString& year);

// The name of the current report set.
QString ReadRecentFolder();
void WriteRecentFolder(const QString& setName);

bool ReadShowSumReport();

// Reads "RGB(red,green,blue)"; a missing component is 0.
QColor ParseRgbText(const QString& text);

// A key of section [格子颜色].
QColor ReadColour(const QString& key);

// The longest texts that the unit dialogs accept.
struct UnitFieldLengths {
    int Code = 15;
    int Name = 50;
    int FuZeRen = 8;
    int TianBaoRen = 8;
    int Phone = 20;
    int Address = 60;
    int ZipCode = 6;
    int EMail = 30;
};

UnitFieldLengths ReadUnitFieldLengths();

} // namespace zorvik
