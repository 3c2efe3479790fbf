#include "exchange/work_folder.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/paths.h"
#include "workbench/core/directory_tree.h"

#include <QDir>

namespace zorvik {

QString TempFolderPath()
{
    return ProgramPath("temp");
}

void ResetTempFolder()
{
    const QString folder = TempFolderPath();
    EnsureFolder(folder);
    if (!ClearDirectory(folder) ||
        !QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        throw Error("无法清空临时目录 " + folder + "。");
    }
}

WorkFolder::WorkFolder()
{
    ResetTempFolder();
}

WorkFolder::~WorkFolder()
{
    RunIgnoringErrors(ResetTempFolder);
}

QString WorkFolder::Path(const QString& fileName) const
{
    return JoinPath(Path(), fileName);
}

} // namespace zorvik
