// The folder "temp" of the program folder, through which every exchange passes its files.
#pragma once

#include <QString>

namespace zorvik {

QString TempFolderPath();

/// Leaves the work folder existing and empty, or throws: a file left in it would travel with the next exchange.
void ResetTempFolder();

/// Empties the work folder when it is created and again when it ends.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    Q_DISABLE_COPY_MOVE(WorkFolder)

    QString Path() const { return TempFolderPath(); }
    QString Path(const QString& fileName) const;
};

} // namespace zorvik
