// Report sets: their folders, the connection strings of their databases, and the marker of an idle database.
#pragma once

#include <QString>
#include <QStringList>

namespace zorvik {

class TSheetBase;

namespace SetFile {
inline const QString Reports = QStringLiteral("Reports.cel");
inline const QString SumReports = QStringLiteral("SumReports.cel");
inline const QString Database = QStringLiteral("data.mdf");
inline const QString Config = QStringLiteral("Config.ini");
} // namespace SetFile

// The folder "报表" of the program folder, ending in a separator.
QString ReportSetsFolder();

// The folder of a set, ending in a separator: the `prefix` of the connection strings below.
QString ReportSetFolder(const QString& setName);

// A file of a set, found whatever its letter case.
QString ReportSetFile(const QString& setName, const QString& fileName);

// The names of all set folders, usable or not, in name order.
QStringList ListReportSets();

// Whether the set has both a report book and a database.
bool IsUsableReportSet(const QString& setName);

// The password of the databases and report books, from the settings file that only its owner can read.
QString DatabasePassword();

// [COMMON] ConnectionString, in which "[?]" stands for a prefix. Throws, naming the settings file, when it is empty.
QString ReadConnectionTemplate();

// The connection string of the database <prefix>data.mdf, with the password. Touches no file.
QString FormatConnectionString(const QString& prefix);

// The same after taking the idle marker off that file. Throws when the file is missing.
QString BuildConnectionString(const QString& prefix);

// The two above for the master database "unitdata.mdf".
QString UnitDataConnectionString();
QString OpenUnitDataConnectionString();

// Puts the idle marker on a database file that no connection has open. Ignores every error.
void MaskJetHeader(const QString& fileName);

// Opens a report book with the database password. Throws, naming the file, when it cannot be opened.
void OpenCellFile(TSheetBase& sheet, const QString& fileName);

} // namespace zorvik
