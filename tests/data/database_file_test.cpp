/*
 * Creates a small password-protected database file for every test and checks how it is opened,
 * masked, copied and locked. The fixture makes the file with one table t holding 7, and
 * ConnectError turns a failed opening into its message. The later tests need a second process,
 * because a process can't see its own file locks and a file may be in use by another program; they
 * fork a child and read its exit code or hold it on a pipe.
 */
#include "data/database_file.h"

#include "platform/files.h"
#include "support/data/test_database.h"
#include "support/testing.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvik {
namespace {

class DatabaseFiles : public testing::Test {
protected:
    DatabaseFiles()
    {
        CreateDatabase(Path, Password);
        TADOConnection(EmbeddedConnectionString(Path, Password)).Execute("select 7 as a into t");
    }

    QString ConnectError(const QString& path, const QString& password)
    {
        // The connection lives only inside the lambda, so a successful opening leaves nothing open
        // behind it; the result is then empty.
        return ErrorOf([&] { TADOConnection connection(EmbeddedConnectionString(path, password)); });
    }

    // Must stay above Path, whose initialiser calls it: members are initialised in the order of
    // their declaration.
    TempProgramFolder Folder;
    // The semicolon and the quote, like the semicolon in the file's name, would break a connection
    // string that didn't quote its values.
    const QString Password = "秘密;\"x";
    const QString Path = Folder.Path("单位;data.mdf");
};

TEST_F(DatabaseFiles, ThePasswordIsCheckedAndKeptOutOfSight)
{
    EXPECT_THAT(ConnectError(Path, "wrong"), HasText("密码不正确"));
    EXPECT_THAT(ConnectError(Path, ""), HasText("密码不正确"));
    EXPECT_FALSE(ReadFileBytes(Path).contains(Password.toUtf8()));
    EXPECT_THROW(CreateDatabase(Path), Error);

    // The same file reached by a backslash and by a name in other case.
    TADOConnection db(EmbeddedConnectionString(Folder.Path() + "\\单位;DATA.mdf", Password));
    EXPECT_EQ(db.GetTableNames(), QStringList{"t"});
    const ReadOnlyScope readOnly(db);
    EXPECT_THROW(db.Query("select * from ZORVIK_PASSWORD"), Error);
}

TEST_F(DatabaseFiles, MaskingChangesOnlyTheSignatureAndIsUndoneExactly)
{
    const QByteArray original = ReadFileBytes(Path);
    MaskDatabase(Path);
    // The second masking must leave the file masked, not turn it back.
    MaskDatabase(Path);
    EXPECT_TRUE(IsDatabaseMasked(Path));
    EXPECT_THAT(ConnectError(Path, Password), HasText("闲置保护"));
    // The mark has 15 characters and replaces bytes 4 to 18, so the size stays the same and the
    // first four bytes remain.
    EXPECT_TRUE(ReadFileBytes(Path) == QByteArray(original).replace(4, 15, "VEKHEADERHEADER"));
    UnmaskDatabase(Path);
    EXPECT_TRUE(ReadFileBytes(Path) == original);
}

TEST_F(DatabaseFiles, MissingAndForeignFilesAreNamedAndNeverWritten)
{
    const QString path = Folder.Path("other.mdf");
    EXPECT_THAT(ConnectError(path, ""), testing::AllOf(HasText("找不到"), HasText(path)));
    EXPECT_THROW(UnmaskDatabase(path), Error);
    EXPECT_THROW(MaskDatabase(path), Error);
    EXPECT_FALSE(QFile::exists(path));

    // An empty file, one that ends after four bytes, and one with the mark in its place behind the
    // wrong first bytes.
    for (const QByteArray bytes : {"", "SQLi", "abcdVEKHEADERHEADER and more"}) {
        WriteFileBytes(path, bytes);
        EXPECT_THAT(ConnectError(path, ""), HasText("不可识别"));
        EXPECT_THROW(MaskDatabase(path), Error);
        // Does nothing to an existing file that isn't masked, while a missing one throws.
        UnmaskDatabase(path);
        EXPECT_TRUE(ReadFileBytes(path) == bytes);
    }
}

/// Whether another process sees the lock that SQLite holds during a write transaction.
bool IsWriteLocked(const QString& path)
{
    constexpr off_t ReservedByte = 0x40000001;
    const QByteArray name = QFile::encodeName(path);
    // F_GETLK reports only locks of other processes, so the question must come from a child.
    // Opening and closing the file here would also drop the locks that this process holds on it.
    if (fork() == 0) {
        struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = ReservedByte, .l_len = 1};
        fcntl(open(name, O_RDWR), F_GETLK, &lock);
        _exit(lock.l_type != F_UNLCK);
    }
    int status = 0;
    wait(&status);
    return WEXITSTATUS(status) == 1;
}

TEST_F(DatabaseFiles, AnOpenDatabaseCanBeCopiedButNotMaskedAndKeepsItsLocks)
{
    const QString copy = Folder.WriteText("copy.mdf", "to be replaced");
    TADOConnection db(EmbeddedConnectionString(Path, Password));
    Transaction transaction(db);
    db.Execute("update t set a = 8");

    EXPECT_THAT(ErrorOf([&] { MaskDatabase(Path); }), HasText("正在使用"));
    UnmaskDatabase(Path);
    CopyDatabase(Path, copy);
    EXPECT_THROW(CopyDatabase(copy, Path), Error);
    EXPECT_THAT(ErrorOf([&] { TADOConnection(db.ConnectionString()).Execute("delete from t"); }),
                HasText("正被其他程序使用"));
    // Closing any descriptor of a file drops all the process's POSIX locks on it. The calls above,
    // refused or not, must therefore not have cost the open transaction its lock.
    EXPECT_TRUE(IsWriteLocked(Path));

    EXPECT_THAT(ConnectError(copy, ""), HasText("密码不正确"));
    MaskDatabase(copy);
    UnmaskDatabase(copy);
    // 7 and not 8: the update was uncommitted when the copy was made.
    EXPECT_EQ(TADOConnection(EmbeddedConnectionString(copy, Password)).Scalar("select a from t"), Value(7));
}

TEST_F(DatabaseFiles, ADatabaseThatAnotherProcessHasOpenIsNotMasked)
{
    int finish[2];
    ASSERT_EQ(pipe(finish), 0);
    {
        // The child inherits the descriptor that marks the file as in use, and keeps it after this scope.
        const TADOConnection db(EmbeddedConnectionString(Path, Password));
        if (fork() == 0) {
            // Without this the child would hold a write end itself, and its read would never meet
            // the end of the pipe.
            close(finish[1]);
            char ignored = 0;
            _exit(static_cast<int>(read(finish[0], &ignored, 1)));
        }
    }
    // This process has closed its connection, so only the child's inherited descriptor can cause
    // the refusal below.
    EXPECT_FALSE(IsDatabaseOpen(Path));
    EXPECT_THAT(ErrorOf([&] { MaskDatabase(Path); }), HasText("正在使用"));
    close(finish[0]);
    close(finish[1]);
    // The descriptor is surely gone only when the child has ended; masking earlier could still be
    // refused.
    wait(nullptr);
    MaskDatabase(Path);
}

} // namespace
} // namespace zorvik
