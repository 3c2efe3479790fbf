// An empty program folder for one test.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zorvik {

/// Is the program folder while it lives, and is removed afterwards.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    /// Makes this the program folder again, for tests that work in several.
    void Activate() const;

    QString Path() const { return FFolder.path(); }
    QString Path(const QString& name) const;

    /// Writes a text file below the folder, creating sub-folders, and answers its path.
    QString WriteText(const QString& name, const QString& text) const;
    /// Copies the library built from support/plugins/<plugin>.cpp into the folder as `fileName`.
    void InstallPlugin(const QString& plugin, const QString& fileName) const;

private:
    QTemporaryDir FFolder;
    QString FPrevious;
};

} // namespace zorvik
