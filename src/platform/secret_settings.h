// The installation's passwords and accounts, kept in a file that only its owner can read.
#pragma once

#include "platform/ini_file.h"

#include <QString>

namespace zorvik {

inline const QString SecretSettingsFileName = "secrets.ini";

/// The settings file in the program folder. Rights that others have on it, as after a careless copy, are taken away.
TIniFile SecretSettings();

/// Writes one setting, creating the file with owner-only rights when it is missing.
void WriteSecretSetting(const QString& section, const QString& key, const QString& value);

} // namespace zorvik
