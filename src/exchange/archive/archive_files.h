// The path, file and disk routines of the archive components. Their paths may begin with a drive such as "A:".
#pragma once

#include "exchange/archive/archive_time.h"
#include "platform/drives.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace zorvik {

/// A leading letter and colon, or nothing.
QString DrivePart(const QString& path);
/// The drive and folders, with the final separator.
QString FolderPart(const QString& path);
QString NamePart(const QString& path);
QString AddTrailingBackslash(const QString& path);
QString RemoveTrailingBackslash(const QString& path);
/// Fits a path into `limit` bytes of code page 936 by leaving out folders.
QString ShortenPath(const QString& path, int limit);
bool IsExeName(const QString& fileName);

/// The path as the operating system takes it; empty when it names a drive that isn't ready.
QString LocalPath(const QString& path);
QString GetTempFolder();

bool IsFile(const QString& path);
bool IsDirectory(const QString& path);
/// 0 when the file can't be read; likewise the size.
TDateTime GetFileDateTime(const QString& fileName);
qint64 GetFileSizeOf(const QString& fileName);

enum FileAttribute { faUnreadable = -1, faReadOnly = 0x01, faDirectory = 0x10, faArchive = 0x20 };
qint32 FileGetAttr(const QString& path);
/// Whether the attributes say so; unreadable ones say nothing.
bool IsReadOnlyAttribute(qint32 attributes);

/// The names of a folder's files that match a mask ("*.*" matches every name), hidden ones included, in name order.
QStringList FilesMatching(const QString& folder, const QString& mask);
/// The names of a folder's sub-folders, without links, which could lead in a circle.
QStringList SubFolders(const QString& folder);
qint64 FolderSize(const QString& folder, const QString& mask, bool recurse);

/// Sharing is kept by advisory locks, so it binds the programs that take them too.
enum class FileAccess {
    ReadShared,
    ReadDenyWrite,
    ReadWrite,
    /// A new file in place of whatever has the name; a link is replaced, not followed.
    Create,
    /// A new file that only this user can read; fails when the name is taken.
    CreatePrivate,
};

/// Opens a regular file unbuffered, or throws.
std::unique_ptr<QFile> OpenFileStream(const QString& path, FileAccess access);
/// Reports no failure: for working files and files about to be replaced.
void RemoveFile(const QString& path);

/// Throws for a character that is not a letter.
bool DriveReady(QChar letter);
bool IsRemovableDrive(const QString& drive);
/// Both figures are -1 when they can't be read.
DiskSpace GetDiskSpace(const QString& root);
/// Deletes everything on the disk that the name leads to, but only on a removable drive. False at the first failure.
bool ClearDrive(const QString& fileName);

/// A program's standard version strings and the self-extractor's own, as name=value lines.
QStringList ReadVersionStrings(const QString& fileName);

} // namespace zorvik
