// Asks an optional library in the program folder for the picture that belongs to a record.
#pragma once

#include <QString>

namespace zorvik {

/// Empty when the library or its entry point is missing. A library stays loaded from its first use on.
QString GetMediaFilePath(const QString& settingsFile, const QString& values, const QString& kind,
                         const QString& libraryName);

} // namespace zorvik
