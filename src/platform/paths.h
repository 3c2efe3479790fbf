// Paths as the system writes them: "\" and "/" both separate, and an existing name is found in any letter case.
#pragma once

#include <QString>
#include <QStringList>

namespace zorvik {

/// The folder of the executable, without a trailing separator.
QString ProgramFolder();
/// Points the program folder elsewhere; an empty text restores the executable's folder.
void SetProgramFolder(const QString& folder);

/// The path in the form the operating system takes: "/" separators, and each existing name in its real letter case.
/// Names that don't exist stay as written. Every file function of this library resolves its paths itself.
QString ResolvePath(const QString& path);
/// `name` below `folder`, resolved.
QString JoinPath(const QString& folder, const QString& name);
/// `name` below the program folder, resolved.
QString ProgramPath(const QString& name);

/// The part after the last separator.
QString FileNameOf(const QString& path);
/// The part before the last separator; empty when there is none.
QString FolderOf(const QString& path);
/// The file name's extension with its dot; empty when there is none.
QString ExtensionOf(const QString& path);
/// The path with the file name's extension replaced by `extension` (given with its dot, or empty).
QString WithExtension(const QString& path, const QString& extension);

bool FileExists(const QString& path);
bool FolderExists(const QString& path);

/// The names of a folder's files that match a mask such as "*.doc" in any letter case, in name order.
QStringList ListFiles(const QString& folder, const QString& mask = "*");
/// The names of a folder's sub-folders, in name order.
QStringList ListFolders(const QString& folder);

/// Whether `path` is `folder` or lies below it, once "..", letter case and symbolic links are resolved.
bool IsWithinFolder(const QString& path, const QString& folder);
/// Whether the text names one entry of a folder: not empty, not "." or "..", without separators or control codes.
bool IsPlainFileName(const QString& name);

} // namespace zorvik
