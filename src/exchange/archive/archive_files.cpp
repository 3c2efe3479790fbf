/*
 * Answers questions about files, folders and disks for paths that may begin with a drive letter.
 * DrivePart, NamePart and FolderPart cut such a path up as text alone, while the routines that
 * touch the disk first pass it through LocalPath, which swaps the drive for its root folder. An
 * empty result there means a drive that isn't ready, and the callers turn it into no names, zero,
 * false or -1. OpenFileStream is the one way to open a file here: it creates, checks and locks in
 * a fixed order.
 */
#include "exchange/archive/archive_files.h"

#include "platform/error.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {
namespace {

bool EndsWithSeparator(const QString& path)
{
    return path.endsWith('\\') || path.endsWith('/');
}

bool IsDriveLetter(QChar letter)
{
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
}

qsizetype ByteLength(const QString& text)
{
    return EncodeCp936(text).size();
}

QStringList Entries(const QString& folder, const QString& mask, QDir::Filters kinds)
{
    // An empty path must stop here, because QDir takes it for the current folder and would list
    // that instead of the missing drive.
    const QString local = LocalPath(folder);
    if (local.isEmpty())
        return {};
    // To QDir, "*.*" demands a dot and would pass over a name such as README.
    return QDir(local).entryList({mask == "*.*" ? "*" : mask}, kinds | QDir::Hidden | QDir::NoDotAndDotDot,
                                 QDir::Name | QDir::IgnoreCase);
}

int OpenFlags(FileAccess access)
{
    switch (access) {
    case FileAccess::ReadShared:
    case FileAccess::ReadDenyWrite:
        return O_RDONLY;
    case FileAccess::ReadWrite:
        return O_RDWR;
    case FileAccess::Create:
    case FileAccess::CreatePrivate:
        break;
    }
    // O_EXCL makes both creating modes fail on a name that exists, even as a dangling link, so
    // nothing is ever opened through a planted or leftover name.
    return O_RDWR | O_CREAT | O_EXCL;
}

/// A file system that keeps no locks doesn't stop the work.
bool IsHeldByAnother(int descriptor, FileAccess access)
{
    // ReadDenyWrite shares its lock with other readers, the writing modes want the file alone, and
    // ReadShared asks for no lock. LOCK_NB answers at once instead of waiting.
    const int lock = access == FileAccess::ReadDenyWrite ? LOCK_SH : LOCK_EX;
    return access != FileAccess::ReadShared && ::flock(descriptor, lock | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

} // namespace

QString DrivePart(const QString& path)
{
    return path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0]) ? path.left(2) : QString();
}

QString FolderPart(const QString& path)
{
    // Whatever NamePart doesn't claim is the folder: "A:\data\x.arc" gives "A:\data\".
    return path.chopped(NamePart(path).size());
}

QString NamePart(const QString& path)
{
    return FileNameOf(path.mid(DrivePart(path).size()));
}

QString AddTrailingBackslash(const QString& path)
{
    // An empty path stays empty; a lone backslash would turn a relative path into one from the
    // root.
    return path.isEmpty() || EndsWithSeparator(path) ? path : path + '\\';
}

QString RemoveTrailingBackslash(const QString& path)
{
    return EndsWithSeparator(path) ? path.chopped(1) : path;
}

QString ShortenPath(const QString& path, int limit)
{
    static const QRegularExpression Separator(R"([\\/])");
    const QString dots = "...";
    // Lengths are counted in encoded bytes, so a Chinese character counts as two. A path of
    // exactly `limit` bytes is already shortened.
    if (ByteLength(path) < limit)
        return path;

    QString name = NamePart(path);
    if (ByteLength(name) > limit) {
        // No character takes less than a byte, so the cut to `limit` characters loses nothing that
        // could fit and keeps the loop short. Whole characters are then dropped until the dots
        // fit: a limit of 20 leaves 17 bytes for the name.
        name.truncate(limit);
        while (ByteLength(name) > limit - dots.size())
            name.chop(1);
        return name + dots;
    }

    const QString drive = AddTrailingBackslash(DrivePart(path));
    const QString gap = dots + '\\';
    const QStringList folders = FolderPart(path).mid(DrivePart(path).size()).split(Separator, Qt::SkipEmptyParts);
    if (folders.size() > 1) {
        const QString first = folders.first() + '\\';
        const QString last = folders.last() + '\\';
        // Tried from the most telling to the least: "C:\a\b\c\x.txt" becomes "C:\a\...\c\x.txt",
        // then "C:\...\c\x.txt", then "C:\a\...\x.txt".
        for (const QString& middle : {first + gap + last, gap + last, first + gap}) {
            if (ByteLength(drive + middle + name) < limit)
                return drive + middle + name;
        }
    }
    return drive + gap + name;
}

bool IsExeName(const QString& fileName)
{
    return ExtensionOf(fileName).toUpper() == ".EXE";
}

QString LocalPath(const QString& path)
{
    const QString drive = DrivePart(path);
    if (drive.isEmpty())
        return ResolvePath(path);
    // Roots are asked for in upper case, so "a:" and "A:" lead to the same disk.
    const QString root = CurrentDrives().RootFolder(drive.toUpper());
    return root.isEmpty() ? QString() : ResolvePath(root + '/' + path.mid(drive.size()));
}

QString GetTempFolder()
{
    return AddTrailingBackslash(QDir::tempPath());
}

bool IsFile(const QString& path)
{
    return QFileInfo(LocalPath(path)).isFile();
}

bool IsDirectory(const QString& path)
{
    return QFileInfo(LocalPath(path)).isDir();
}

TDateTime GetFileDateTime(const QString& fileName)
{
    const QFileInfo file(LocalPath(fileName));
    return file.isFile() ? ToFileDate(file.lastModified()) : 0;
}

qint64 GetFileSizeOf(const QString& fileName)
{
    const QFileInfo file(LocalPath(fileName));
    return file.isFile() ? file.size() : 0;
}

qint32 FileGetAttr(const QString& path)
{
    const QFileInfo file(LocalPath(path));
    if (!file.exists())
        return faUnreadable;
    // This looks at the owner's write permission, not at whether this process may write. A
    // write-protected file gives 0x20 | 0x01 = 0x21.
    return (file.isDir() ? faDirectory : faArchive) | (file.permission(QFile::WriteOwner) ? 0 : faReadOnly);
}

bool IsReadOnlyAttribute(qint32 attributes)
{
    // faUnreadable is -1, which has every bit set, so without the first test a missing file would
    // count as read-only.
    return attributes != faUnreadable && (attributes & faReadOnly) != 0;
}

QStringList FilesMatching(const QString& folder, const QString& mask)
{
    return Entries(folder, mask, QDir::Files);
}

QStringList SubFolders(const QString& folder)
{
    return Entries(folder, "*", QDir::Dirs | QDir::NoSymLinks);
}

qint64 FolderSize(const QString& folder, const QString& mask, bool recurse)
{
    const QString prefix = AddTrailingBackslash(folder);
    qint64 size = 0;
    for (const QString& name : FilesMatching(folder, mask))
        size += GetFileSizeOf(prefix + name);
    // The mask picks files only; every sub-folder is entered, whatever its name.
    for (const QString& name : recurse ? SubFolders(folder) : QStringList())
        size += FolderSize(prefix + name, mask, true);
    return size;
}

std::unique_ptr<QFile> OpenFileStream(const QString& path, FileAccess access)
{
    // Both texts go into one arg call, so a "%2" inside the path isn't mistaken for the place of
    // the reason.
    const auto failure = [&](const QString& reason) {
        return Error(QString("无法打开文件“%1”：%2").arg(QString(path).replace('\\', '/'), reason));
    };
    // The old name must go first, since the exclusive open would refuse it. If it can't be
    // removed, that open fails and reports it.
    if (access == FileAccess::Create)
        RemoveFile(path);
    const int flags = OpenFlags(access);
    const mode_t mode = access == FileAccess::CreatePrivate ? 0600 : 0666;
    // O_NONBLOCK: opening a pipe must not wait for its other end.
    const int descriptor = ::open(QFile::encodeName(LocalPath(path)).constData(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (descriptor < 0)
        throw failure(qt_error_string(errno));

    auto file = std::make_unique<QFile>();
    const QIODevice::OpenMode openMode = flags == O_RDONLY ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    // Until this open succeeds the descriptor belongs to nobody and needs the explicit close.
    // Afterwards `file` owns it, and the throws below close it by destroying `file`.
    if (!file->open(descriptor, openMode | QIODevice::Unbuffered, QFile::AutoCloseHandle)) {
        ::close(descriptor);
        throw failure(file->errorString());
    }
    if (struct stat status{}; ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        throw failure("它不是普通文件。");
    // The lock belongs to the open descriptor, so it lasts as long as the returned QFile stays
    // open.
    if (IsHeldByAnother(descriptor, access))
        throw failure("另一个程序正在使用它。");
    return file;
}

void RemoveFile(const QString& path)
{
    ::unlink(QFile::encodeName(LocalPath(path)).constData());
}

bool DriveReady(QChar letter)
{
    if (!IsDriveLetter(letter))
        throw Error("Not a valid drive ID");
    return GetDiskSpace(QString(letter) + ":\\").Total >= 0;
}

bool IsRemovableDrive(const QString& drive)
{
    // A path without a drive is never removable, which keeps ClearDrive from deleting anything for
    // it.
    return !DrivePart(drive).isEmpty() && CurrentDrives().IsRemovable(DrivePart(drive).toUpper());
}

DiskSpace GetDiskSpace(const QString& root)
{
    const QString folder = LocalPath(root);
    const auto space = folder.isEmpty() ? std::nullopt : CurrentDrives().Space(folder);
    return space.value_or(DiskSpace{-1, -1});
}

bool ClearDrive(const QString& fileName)
{
    // With nothing to clear, the answer is success.
    if (!IsRemovableDrive(fileName))
        return true;
    const QString root = LocalPath(DrivePart(fileName));
    if (root.isEmpty())
        return false;
    const auto entries =
        QDir(root).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Stops at the first entry that can't be deleted; those before it are gone by then.
    return std::ranges::all_of(entries, [](const QFileInfo& entry) {
        const QString path = entry.filePath();
        // A link to a folder is removed as a link, so the files it points to survive.
        return entry.isDir() && !entry.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
    });
}

QStringList ReadVersionStrings(const QString& fileName)
{
    constexpr int LongestValue = 255;
    const QMap<QString, QString> strings = CurrentDrives().VersionStrings(LocalPath(fileName));
    QStringList lines;
    // This list, not the map, sets the order of the lines. A missing key gives no line, an empty
    // value gives "key=", and a value is cut after 255 characters.
    for (const QString key :
         {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright", "OriginalFilename",
          "ProductName", "ProductVersion", "Author", "Comment", "SFXCodeSize", "TagInfoSize"}) {
        if (strings.contains(key))
            lines.append(key + '=' + strings[key].left(LongestValue));
    }
    return lines;
}

} // namespace zorvik
