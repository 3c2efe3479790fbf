// Runs part of a test in a copy of the process, where it can be killed or kept from writing.
#pragma once

#include <QtGlobal>

#include <functional>

namespace zorvik {

enum class ChildEnd { Passed, Failed, Killed };

/// Passed unless `body` throws, crashes or fails an expectation. No database may be open: a connection can't be
/// shared with a child.
ChildEnd RunInChild(const std::function<void()>& body);

/// A point in the work of the process, by each of three measures.
struct Progress {
    /// Calls of fsync and fdatasync. Each lasting step of a file's or database's replacement lies between two.
    qint64 Syncs = 0;
    /// The pieces in which the database engine writes its files and journals.
    qint64 Writes = 0;
    qint64 Microseconds = 0;
};

Progress Measure(const std::function<void()>& work);

/// This process gets SIGKILL when it has come that far from here; a measure that is 0 doesn't count.
void KillAt(const Progress& point);

/// Writing beyond that offset of any file fails while this lives, much as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    Q_DISABLE_COPY_MOVE(FileSizeLimit)
};

/// Makes file permissions bind this process even when it runs as root. There is no way back.
void DropPrivileges();

} // namespace zorvik
