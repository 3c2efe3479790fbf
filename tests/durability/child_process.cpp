#include "child_process.h"

#include "platform/paths.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// Counts the calls of one kind, and dies in place of the fatal one.
struct CallCounter {
    void Count()
    {
        if (++Calls == Fatal)
            std::raise(SIGKILL);
    }

    qint64 Calls = 0;
    qint64 Fatal = 0;
};

CallCounter syncs;
CallCounter writes;

} // namespace

// These take the place of the C library's in this test program and in the libraries that it loads. What a process
// has written outlives it without a sync, so the tests need not wait for the disk.

extern "C" int fsync(int)
{
    syncs.Count();
    return 0;
}

extern "C" int fdatasync(int descriptor)
{
    return fsync(descriptor);
}

extern "C" ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset)
{
    writes.Count();
    return syscall(SYS_pwrite64, descriptor, bytes, count, offset);
}

namespace zorvik {
namespace {

constexpr unsigned LongestChildSeconds = 300;
constexpr int LongestThreadExitMs = 20'000;

void Require(bool succeeded, const char* call)
{
    if (!succeeded)
        throw std::system_error(errno, std::generic_category(), call);
}

/// Qt paints large areas with a pool of threads. A child would inherit their locks but not the threads, and those
/// still take locks on their way out after the pool has called them done.
void EndOtherThreads()
{
    QThreadPool::globalInstance()->waitForDone();
    const QDeadlineTimer deadline(LongestThreadExitMs);
    while (ListFolders("/proc/self/task").size() > 1 && !deadline.hasExpired())
        QThread::msleep(1);
}

void LimitFileSize(rlim_t bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

ChildEnd RunInChild(const std::function<void()>& body)
{
    EndOtherThreads();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    Require(child >= 0, "fork");
    if (child == 0) {
        ::alarm(LongestChildSeconds);
        EXPECT_NO_THROW(body());
        std::fflush(nullptr);
        ::_exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        Require(errno == EINTR, "waitpid");
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return ChildEnd::Killed;
    return status == 0 ? ChildEnd::Passed : ChildEnd::Failed;
}

Progress Measure(const std::function<void()>& work)
{
    syncs = writes = {};
    QElapsedTimer clock;
    clock.start();
    work();
    return {syncs.Calls, writes.Calls, clock.nsecsElapsed() / 1000};
}

void KillAt(const Progress& point)
{
    syncs = {.Fatal = point.Syncs};
    writes = {.Fatal = point.Writes};

    sigevent death{};
    death.sigev_notify = SIGEV_SIGNAL;
    death.sigev_signo = SIGKILL;
    timer_t timer{};
    const itimerspec delay{.it_value = {point.Microseconds / 1'000'000, point.Microseconds % 1'000'000 * 1000}};
    Require(::timer_create(CLOCK_MONOTONIC, &death, &timer) == 0, "timer_create");
    Require(::timer_settime(timer, 0, &delay, nullptr) == 0, "timer_settime");
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(bytes);
}

FileSizeLimit::~FileSizeLimit()
{
    LimitFileSize(RLIM_INFINITY);
}

void DropPrivileges()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    Require(::syscall(SYS_capset, &header, none) == 0, "capset");
}

} // namespace zorvik
