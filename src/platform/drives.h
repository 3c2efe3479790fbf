// Drive letters, free space and the version strings of programs, behind an interface so that tests can present a full
// or a removable disk.
#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace zorvik {

struct DiskSpace {
    double Total = 0;
    double Free = 0;
};

/// The system's own answers. It has no drive letters, so no mount point is ever taken for a removable disk.
class Drives {
public:
    virtual ~Drives() = default;

    /// The folder that holds the files of a drive such as "A:"; empty when there is no such drive or no disk in it.
    virtual QString RootFolder(const QString& drive) const;
    virtual bool IsRemovable(const QString& drive) const;
    /// The size of the disk that holds a folder and the bytes this user may still write to it.
    virtual std::optional<DiskSpace> Space(const QString& folder) const;
    /// The strings of a Windows program's version resource, in its first translation.
    virtual QMap<QString, QString> VersionStrings(const QString& path) const;
};

const Drives& CurrentDrives();
/// Installs an implementation, which the caller keeps alive; null restores the system's own.
void InstallDrives(const Drives* drives);

} // namespace zorvik
