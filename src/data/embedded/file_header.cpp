#include "data/embedded/file_header.h"

#include "platform/error.h"

#include <cerrno>
#include <map>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {
namespace {

constexpr QByteArrayView Prefix = "SQLi";
/// The rest of SQLite's magic text, a page size of 4096 and the write version of a rollback journal.
constexpr QByteArrayView Signature("te format 3\0\x10\0\x01", 15);
constexpr QByteArrayView Marker = "VEKHEADERHEADER";
static_assert(Signature.size() == Marker.size());

/// Far beyond the data and the bytes that SQLite locks.
constexpr off_t InUseLockOffset = off_t{1} << 40;

using FileIdentity = std::pair<dev_t, ino_t>;

std::optional<FileIdentity> IdentityOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

std::map<FileIdentity, std::weak_ptr<DatabaseFile>>& SharedFiles()
{
    static std::map<FileIdentity, std::weak_ptr<DatabaseFile>> files;
    std::erase_if(files, [](const auto& entry) { return entry.second.expired(); });
    return files;
}

[[noreturn]] void Refuse(const QString& reason, const QString& path)
{
    throw Error(QString("%1。\r\n文件：%2").arg(reason, path));
}

} // namespace

std::shared_ptr<DatabaseFile> DatabaseFile::Share(const QString& path)
{
    const std::optional<FileIdentity> identity = IdentityOf(path);
    if (!identity)
        Refuse("找不到数据库文件", path);
    std::weak_ptr<DatabaseFile>& entry = SharedFiles()[*identity];
    std::shared_ptr<DatabaseFile> file = entry.lock();
    if (!file) {
        file.reset(new DatabaseFile(path));
        entry = file;
    }
    return file;
}

bool DatabaseFile::IsShared(const QString& path)
{
    const std::optional<FileIdentity> identity = IdentityOf(path);
    return identity && SharedFiles().contains(*identity);
}

DatabaseFile::DatabaseFile(const QString& path) : FFile(path)
{
    const QIODevice::OpenMode mode = QIODevice::ExistingOnly | QIODevice::Unbuffered;
    if (!FFile.open(mode | QIODevice::ReadWrite) && !FFile.open(mode | QIODevice::ReadOnly))
        Refuse(QString("无法打开数据库文件（%1）").arg(FFile.errorString()), path);
    if (!Lock(F_RDLCK))
        RefuseDatabaseInUse(path);
}

HeaderState DatabaseFile::State()
{
    FFile.seek(0);
    if (FFile.read(Prefix.size()) != Prefix)
        return HeaderState::Foreign;
    const QByteArray rest = FFile.read(Signature.size());
    if (rest == Marker)
        return HeaderState::Masked;
    return rest == Signature ? HeaderState::Usable : HeaderState::Foreign;
}

void DatabaseFile::RequireUsable()
{
    const HeaderState state = State();
    if (state == HeaderState::Masked)
        Refuse("数据库文件处于闲置保护状态，不能直接打开", FFile.fileName());
    if (state == HeaderState::Foreign)
        Refuse("不可识别的数据库格式", FFile.fileName());
}

void DatabaseFile::RequireExclusive()
{
    if (!FFile.isWritable())
        Refuse("数据库文件是只读的", FFile.fileName());
    if (!Lock(F_WRLCK))
        RefuseDatabaseInUse(FFile.fileName());
}

void DatabaseFile::SetMasked(bool masked)
{
    RequireExclusive();
    const QByteArrayView bytes = masked ? Marker : Signature;
    if (!FFile.seek(Prefix.size()) || FFile.write(bytes.data(), bytes.size()) != bytes.size() ||
        ::fdatasync(FFile.handle()) != 0)
        Refuse("无法写入数据库文件", FFile.fileName());
}

/// False only when another process holds the lock; a file system that has no locks is no reason to refuse.
bool DatabaseFile::Lock(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = InUseLockOffset;
    lock.l_len = 1;
    return ::fcntl(FFile.handle(), F_OFD_SETLK, &lock) == 0 || (errno != EAGAIN && errno != EACCES);
}

void RefuseDatabaseInUse(const QString& path)
{
    Refuse("数据库正在使用中", path);
}

} // namespace zorvik
