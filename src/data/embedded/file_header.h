// Plain access to the header of a database file, kept clear of the connections that have the file open.
#pragma once

#include <QFile>
#include <QString>

#include <memory>

namespace zorvik {

enum class HeaderState { Usable, Masked, Foreign };

/// One descriptor of a database file, shared by everyone in the process who uses that file. Closing any descriptor
/// drops all of the process's locks on the file, so this one is closed only after the last connection has gone.
/// It also holds a lock by which other processes see that the file is in use.
class DatabaseFile {
public:
    /// Throws Error when the file is missing or unreadable.
    static std::shared_ptr<DatabaseFile> Share(const QString& path);
    /// Whether someone in this process holds the file.
    static bool IsShared(const QString& path);

    HeaderState State();
    /// Throws an Error that says what is wrong with a masked or foreign file.
    void RequireUsable();
    /// Throws Error while another process uses the file; keeps others out from then on.
    void RequireExclusive();
    void SetMasked(bool masked);

private:
    explicit DatabaseFile(const QString& path);
    bool Lock(short type);

    QFile FFile;
};

/// The error for a database that someone has open.
[[noreturn]] void RefuseDatabaseInUse(const QString& path);

} // namespace zorvik
