#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zorvik {
namespace {

QString programFolderOverride;

qsizetype LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
}

/// `name` as the folder spells it, or as given when the folder has no such entry.
QString RealName(const QString& folderWithSeparator, const QString& name)
{
    if (name.isEmpty() || QFileInfo::exists(folderWithSeparator + name))
        return name;
    const QStringList entries =
        QDir(folderWithSeparator).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

/// The absolute path with symbolic links resolved as far as it exists.
QString CanonicalPath(const QString& path)
{
    const QString resolved = ResolvePath(path);
    const QString absolute = resolved.startsWith('/') ? resolved : QDir::currentPath() + '/' + resolved;
    QString result = "/";
    for (const QString& name : absolute.split('/', Qt::SkipEmptyParts)) {
        result = QDir::cleanPath(result + '/' + name);
        if (const QString real = QFileInfo(result).canonicalFilePath(); !real.isEmpty())
            result = real;
    }
    return result;
}

} // namespace

QString ProgramFolder()
{
    return programFolderOverride.isEmpty() ? QCoreApplication::applicationDirPath() : programFolderOverride;
}

void SetProgramFolder(const QString& folder)
{
    programFolderOverride = folder.isEmpty() ? QString() : QDir(ResolvePath(folder)).absolutePath();
}

QString ResolvePath(const QString& path)
{
    const QString native = QString(path).replace('\\', '/');
    if (native.isEmpty() || QFileInfo::exists(native))
        return native;
    QString resolved;
    for (const QString& name : native.split('/'))
        resolved += RealName(resolved, name) + '/';
    resolved.chop(1);
    return resolved;
}

QString JoinPath(const QString& folder, const QString& name)
{
    const bool separated = LastSeparator(folder) == folder.size() - 1;
    return ResolvePath(separated ? folder + name : folder + '/' + name);
}

QString ProgramPath(const QString& name)
{
    return JoinPath(ProgramFolder(), name);
}

QString FileNameOf(const QString& path)
{
    return path.mid(LastSeparator(path) + 1);
}

QString FolderOf(const QString& path)
{
    const qsizetype separator = LastSeparator(path);
    return separator < 0 ? QString() : path.left(std::max<qsizetype>(separator, 1));
}

QString ExtensionOf(const QString& path)
{
    const qsizetype dot = path.lastIndexOf('.');
    return dot > LastSeparator(path) ? path.mid(dot) : QString();
}

QString WithExtension(const QString& path, const QString& extension)
{
    return path.chopped(ExtensionOf(path).size()) + extension;
}

bool FileExists(const QString& path)
{
    return QFileInfo(ResolvePath(path)).isFile();
}

bool FolderExists(const QString& path)
{
    return QFileInfo(ResolvePath(path)).isDir();
}

QStringList ListFiles(const QString& folder, const QString& mask)
{
    return QDir(ResolvePath(folder)).entryList({mask}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList ListFolders(const QString& folder)
{
    return QDir(ResolvePath(folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

bool IsWithinFolder(const QString& path, const QString& folder)
{
    const QString root = CanonicalPath(folder);
    return (CanonicalPath(path) + '/').startsWith(root.endsWith('/') ? root : root + '/');
}

bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && LastSeparator(name) < 0 &&
           std::ranges::none_of(name, [](QChar c) { return c.unicode() < u' '; });
}

} // namespace zorvik
