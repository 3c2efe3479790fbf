#include "framework/login/log_library.h"

#include "platform/paths.h"
#include "platform/plugin_api.h"
#include "platform/plugin_library.h"
#include "platform/text_encoding.h"

#include <QCoreApplication>

namespace zorvik {

LogResult CallInsertLogRec(const LogRecord& record)
{
    const QString fileName = "LibTALO.dll";
    constexpr int NoContent = 0, WorkbookContent = 3;

    if (!FileExists(ProgramPath(fileName)))
        return LogResult::LibraryMissing;
    const PluginLibrary library(fileName);
    if (!library.IsLoaded())
        return LogResult::Failed;
    auto* const insert = library.Resolve<decltype(InsertLogRec)>("InsertLogRec");
    if (!insert)
        return LogResult::LibraryMissing;

    const QByteArray user = EncodeCp936(record.UserID), file = EncodeCp936(record.AttachedFile);
    const bool taken =
        insert(record.Connection, user.constData(), static_cast<int>(record.Type), user.constData(), nullptr,
               EncodeCp936(ProgramFileName()).constData(), EncodeCp936(record.ComputerName).constData(),
               file.isEmpty() ? NoContent : WorkbookContent, 0, file.isEmpty() ? nullptr : file.constData(), nullptr);
    return taken ? LogResult::Taken : LogResult::Failed;
}

QString ProgramFileName()
{
    return FileNameOf(QCoreApplication::applicationFilePath());
}

} // namespace zorvik
