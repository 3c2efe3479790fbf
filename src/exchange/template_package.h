// Installs a superior's template package (".EXR") as a report set (docs/exchange-files.md).
#pragma once

#include <QString>

namespace zorvik {

inline const QString PackageMemoName = "memo_qelmor.txt";

/// Shows the package's description and asks the clerk. True when the set was installed. It is built aside and put in
/// place when complete, so a refusal or an error leaves the report sets as they were.
bool InstallTemplatePackage(const QString& fileName, const QString& currentSet);

/// Puts back a set that had been moved aside for its replacement when the program died. For start-up.
void UndoInterruptedInstallation();

/// Makes the database of a new set, in `folder` (with its final separator), from the unit registry and the set's book:
/// unit 1 alone, with an empty row for each data row of the statistics year. It is left masked.
void PrepareReportFolderDatabase(const QString& folder);

} // namespace zorvik
