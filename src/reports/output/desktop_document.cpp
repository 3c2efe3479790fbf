/*
 * Writes a document into a new temporary folder and has the desktop open it from there.
 */
#include "reports/output/desktop_document.h"

#include "platform/error.h"
#include "platform/prompts.h"

#include <QTemporaryDir>

namespace zorvik {

void OpenNewDocument(const QString& fileName, const std::function<void(const QString& path)>& write)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Error("无法创建临时文件夹：" + folder.errorString());
    write(folder.filePath(fileName));
    ShellOpen(folder.filePath(fileName));
    // Set last, so that if writing or opening throws, the folder is still deleted.
    folder.setAutoRemove(false);
}

} // namespace zorvik
