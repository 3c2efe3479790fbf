/*
 * Checks the folder itself before deleting anything, then lists its entries and removes them one
 * by one.
 */
#include "workbench/core/directory_tree.h"

#include "platform/error.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>
#include <vector>

namespace zorvik {

namespace fs = std::filesystem;

bool DeleteDirectoryTree(const QString& folder, bool removeFolder)
{
    // cleanPath drops a trailing slash, with which the system would follow a link and hide it from
    // the isSymLink test below.
    const QFileInfo info(QDir::cleanPath(ResolvePath(folder)));
    if (!info.isDir())
        throw Error("无法进入文件夹 " + folder + "。");
    if (info.isSymLink())
        throw Error("文件夹 " + folder + " 是一个链接，不能清空。");

    // Native names, since an entry's name need not be valid in any encoding.
    const fs::path path(QFile::encodeName(info.filePath()).toStdString());
    std::error_code error;
    // The list is complete before the first deletion, because changing a folder while iterating
    // over it may skip or repeat entries.
    std::vector<fs::path> entries;
    for (fs::directory_iterator entry(path, error); !error && entry != fs::directory_iterator(); entry.increment(error))
        entries.push_back(entry->path());
    if (error)
        return false;
    for (const fs::path& entry : entries)
        fs::remove_all(entry, error);
    // Removes an empty folder only, so the folder stays when one of its entries could not be
    // deleted.
    if (removeFolder)
        fs::remove(path, error);
    return true;
}

bool ClearDirectory(const QString& folder)
{
    return !folder.isEmpty() && DeleteDirectoryTree(folder, false);
}

} // namespace zorvik
