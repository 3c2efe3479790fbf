#include "data/database_file.h"

#include "data/embedded/file_header.h"
#include "data/embedded/password.h"
#include "data/embedded/sqlite.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <functional>

namespace zorvik {
namespace {

/// Has the database filled beside its place, and moves it there when it is complete.
void BuildDatabase(const QString& target, const std::function<void(SqliteDatabase&)>& fill)
{
    const QString draft = target + ".new";
    WriteFileBytes(draft, {});
    const auto removeDraft = qScopeGuard([&] { QFile::remove(draft); });
    {
        SqliteDatabase database(draft);
        // Nobody can see the draft, and the move syncs it.
        database.Run("PRAGMA journal_mode = OFF");
        database.Run("PRAGMA synchronous = OFF");
        fill(database);
    }
    // A journal that a crash left for the old file would be played back into the new one.
    QFile::remove(target + "-journal");
    MoveIntoPlace(draft, target);
}

} // namespace

void CreateDatabase(const QString& path, const QString& password)
{
    const QString target = ResolvePath(path);
    if (QFileInfo::exists(target))
        throw Error("数据库文件已经存在。\r\n文件：" + target);
    BuildDatabase(target, [&](SqliteDatabase& database) {
        database.Run("PRAGMA page_size = 4096");
        // Any write makes the engine lay down its header.
        database.Run("PRAGMA user_version = 1");
        if (!password.isEmpty())
            StorePassword(database, password);
    });
}

void CopyDatabase(const QString& source, const QString& target)
{
    const auto sourceFile = DatabaseFile::Share(ResolvePath(source));
    sourceFile->RequireUsable();
    if (IsDatabaseOpen(target))
        RefuseDatabaseInUse(target);
    const auto replacedFile = FileExists(target) ? DatabaseFile::Share(ResolvePath(target)) : nullptr;
    if (replacedFile)
        replacedFile->RequireExclusive();

    SqliteDatabase original(ResolvePath(source));
    BuildDatabase(ResolvePath(target), [&](SqliteDatabase& copy) {
        sqlite3_backup* const backup = sqlite3_backup_init(copy.Handle(), "main", original.Handle(), "main");
        if (!backup)
            copy.Fail();
        const int code = sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK || code != SQLITE_DONE)
            throw Error(QString("无法复制数据库（%1）。\r\n文件：%2").arg(sqlite3_errstr(code), source));
    });
}

bool IsDatabaseOpen(const QString& path)
{
    return DatabaseFile::IsShared(ResolvePath(path));
}

void RequireDatabaseUnused(const QString& path)
{
    if (IsDatabaseOpen(path))
        RefuseDatabaseInUse(path);
    if (FileExists(path))
        DatabaseFile::Share(ResolvePath(path))->RequireExclusive();
}

bool IsDatabaseMasked(const QString& path)
{
    return FileExists(path) && DatabaseFile::Share(ResolvePath(path))->State() == HeaderState::Masked;
}

void MaskDatabase(const QString& path)
{
    if (IsDatabaseOpen(path))
        RefuseDatabaseInUse(path);
    const auto file = DatabaseFile::Share(ResolvePath(path));
    if (file->State() == HeaderState::Masked)
        return;
    file->RequireUsable();
    file->SetMasked(true);
}

void UnmaskDatabase(const QString& path)
{
    const auto file = DatabaseFile::Share(ResolvePath(path));
    if (file->State() == HeaderState::Masked)
        file->SetMasked(false);
}

} // namespace zorvik
