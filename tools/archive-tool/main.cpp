// archive-tool: packs a folder as a report-up does, or unpacks an archive. It needs no display and asks nothing.

#include "exchange/archive/folder_archive.h"
#include "platform/error.h"

#include <QCoreApplication>
#include <QStringList>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace zorvik;
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString command = arguments.size() == 4 ? arguments[1] : QString();
    try {
        if (command == "pack")
            PackFolder(arguments[3], arguments[2]);
        else if (command == "unpack")
            UnpackArchive(arguments[2], arguments[3], UnpackQuestions::None);
        else
            throw Error("用法：archive-tool pack|unpack ARCHIVE FOLDER");
    } catch (const std::exception& error) {
        std::cerr << "archive-tool: " << MessageOf(error).simplified().toStdString() << '\n';
        return 1;
    }
    return 0;
}
