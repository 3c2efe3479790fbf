#include "platform/secret_settings.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <QFile>

namespace zorvik {
namespace {

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions OthersRights = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;

} // namespace

TIniFile SecretSettings()
{
    const QString path = ProgramPath(SecretSettingsFileName);
    if (QFile::permissions(path) & OthersRights)
        QFile::setPermissions(path, OwnerOnly);
    return TIniFile(path);
}

void WriteSecretSetting(const QString& section, const QString& key, const QString& value)
{
    // The file is made empty first, so that its rights are narrowed before it holds anything.
    if (const QString path = ProgramPath(SecretSettingsFileName); !FileExists(path))
        WriteFileBytes(path, {});
    SecretSettings().WriteString(section, key, value);
}

} // namespace zorvik
