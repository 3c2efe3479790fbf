// Reading files and replacing them whole. Every failure is an Error that names the file and the reason.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace zorvik {

/// Writes a file beside its destination; only Commit syncs it and puts it in place. Without a Commit the old file
/// stays as it was. A replaced file keeps its permissions.
class FileSaver {
public:
    explicit FileSaver(const QString& path);

    void Write(const QByteArray& bytes);
    void Commit();

private:
    [[noreturn]] void Fail() const;

    QSaveFile FFile;
};

QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

/// Syncs a finished file or folder and renames it to `target` in one step, replacing a file of that name.
void MoveIntoPlace(const QString& source, const QString& target);

/// Creates the folder and its missing parents.
void EnsureFolder(const QString& folder);

} // namespace zorvik
