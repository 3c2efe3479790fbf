// Login, print and output records for the optional log library.
#pragma once

#include <QString>

namespace zorvik {

class TADOConnection;

/// The numbers are stored in the logs.
enum class OperaType { RefusedLogin = 0, Login = 1, Print = 4, Output = 5 };

struct LogRecord {
    TADOConnection* Connection = nullptr;
    QString UserID;
    OperaType Type = OperaType::Login;
    QString ComputerName;
    /// The saved workbook that was printed or put out; empty for a login.
    QString AttachedFile;
};

enum class LogResult { Taken = 0, LibraryMissing = -2, Failed = -3 };

LogResult CallInsertLogRec(const LogRecord& record);

/// Without its folder. The logs and the module rights know the program by this name.
QString ProgramFileName();

} // namespace zorvik
