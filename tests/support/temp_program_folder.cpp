/*
 * Points the program folder at a fresh temporary directory for the object's lifetime and puts the
 * previous folder back at the end. The old folder is read before the new one is activated, so
 * nested objects must be destroyed in reverse order.
 */
#include "support/temp_program_folder.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text_file.h"

#include <QCoreApplication>
#include <QDir>

namespace zorvik {

TempProgramFolder::TempProgramFolder() : FFolder(QDir::temp().filePath("zorvik-XXXXXX")), FPrevious(ProgramFolder())
{
    Activate();
}

TempProgramFolder::~TempProgramFolder()
{
    // Runs before FFolder's destructor removes the directory, so the program folder is already
    // elsewhere by then.
    SetProgramFolder(FPrevious);
}

void TempProgramFolder::Activate() const
{
    SetProgramFolder(Path());
}

QString TempProgramFolder::Path(const QString& name) const
{
    return JoinPath(Path(), name);
}

QString TempProgramFolder::WriteText(const QString& name, const QString& text) const
{
    const QString path = Path(name);
    EnsureFolder(FolderOf(path));
    WriteTextFile(path, text);
    return path;
}

void TempProgramFolder::InstallPlugin(const QString& plugin, const QString& fileName) const
{
    WriteFileBytes(Path(fileName),
                   ReadFileBytes(QCoreApplication::applicationDirPath() + "/plugins/" + plugin + ".so"));
}

} // namespace zorvik
