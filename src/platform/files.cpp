#include "platform/files.h"

#include "platform/error.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zorvik {
namespace {

Error WriteError(const QString& path, const QString& reason)
{
    return Error(QString("无法写入文件“%1”：%2").arg(path, reason));
}

/// 0, or the error number.
int Sync(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    const int result = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return result;
}

/// Makes a rename durable. Some file systems can't sync a folder, and the file is in place either way.
void SyncFolderOf(const QString& path)
{
    Sync(QFileInfo(path).absolutePath());
}

} // namespace

FileSaver::FileSaver(const QString& path) : FFile(ResolvePath(path))
{
    if (!FFile.open(QIODevice::WriteOnly))
        Fail();
}

void FileSaver::Write(const QByteArray& bytes)
{
    if (FFile.write(bytes) != bytes.size())
        Fail();
}

void FileSaver::Commit()
{
    // QSaveFile::commit overlooks a failure of the last flush and of the sync, as on a full disk.
    if (FFile.error() != QFileDevice::NoError || !FFile.flush())
        Fail();
    if (::fsync(FFile.handle()) != 0)
        throw WriteError(FFile.fileName(), qt_error_string(errno));
    if (!FFile.commit())
        Fail();
    SyncFolderOf(FFile.fileName());
}

void FileSaver::Fail() const
{
    throw WriteError(FFile.fileName(), FFile.errorString());
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(ResolvePath(path));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFileDevice::NoError)
        throw Error(QString("无法读取文件“%1”：%2").arg(file.fileName(), file.errorString()));
    return bytes;
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    FileSaver saver(path);
    saver.Write(bytes);
    saver.Commit();
}

void MoveIntoPlace(const QString& source, const QString& target)
{
    const QString from = ResolvePath(source);
    const QString to = ResolvePath(target);
    if (const int error = Sync(from))
        throw WriteError(to, qt_error_string(error));
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw WriteError(to, qt_error_string(errno));
    SyncFolderOf(to);
}

void EnsureFolder(const QString& folder)
{
    const QString resolved = ResolvePath(folder);
    if (!QDir().mkpath(resolved))
        throw Error(QString("无法创建文件夹“%1”。").arg(resolved));
}

} // namespace zorvik
