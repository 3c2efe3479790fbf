/*
 * Runs a program on a private X server with its own window manager, and drives it by keyboard and
 * mouse through xdotool. The constructor brings up the server and then the window manager; Start
 * adds the program. Waiting for a condition goes through Await, which polls and throws with the
 * inputs so far and the collected output when time runs out or a needed process ends. Input waits
 * for all three processes to be idle before it sends anything, so one input has taken effect
 * before the next.
 */
#include "desktop.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>

namespace zorvik {
namespace {

/// Only a failing test waits this long; it is generous for the sake of sanitizers on a busy machine.
constexpr int PatienceMs = 120'000;
// Also sets the shortest rest: four looks have three pauses between them, 30 ms.
constexpr int PollMs = 10;
/// One look could miss work that is passing from one process to another.
constexpr int LooksAtRest = 4;

/// With bindings the window manager would hold each click back, and later keys could overtake it.
constexpr char NoBindings[] = "<openbox_config xmlns='http://openbox.org/3.4/rc'><keyboard/><mouse/></openbox_config>";

/// Whether every thread waits for an event, rather than running or waiting for a processor or the disk.
bool IsAsleep(const QProcess& process)
{
    const QString threads = QString("/proc/%1/task/").arg(process.processId());
    // The state letter follows the name in parentheses, as in "1234 (name) S 1". R for running and
    // D for a disk wait do not match. A thread that ends before its file is opened counts as not
    // asleep, which merely costs another look.
    return std::ranges::all_of(ListFolders(threads), [&](const QString& thread) {
        QFile status(threads + thread + "/stat");
        return status.open(QIODevice::ReadOnly) && status.readAll().contains(") S ");
    });
}

} // namespace

Desktop::Desktop()
{
    // keys() returns a copy of the names, so entries can be removed during the loop.
    for (const QString& name : FEnvironment.keys()) {
        if (name.startsWith("QT_") || name.startsWith("XDG_") || name == "WAYLAND_DISPLAY" || name == "XMODIFIERS" ||
            name == "SESSION_MANAGER")
            FEnvironment.remove(name);
    }
    // The insertions must follow the loop, which would otherwise remove XDG_RUNTIME_DIR and
    // QT_QPA_PLATFORM again.
    FEnvironment.insert("HOME", FHome.path());
    FEnvironment.insert("XDG_RUNTIME_DIR", FHome.path());
    FEnvironment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    FEnvironment.insert("QT_QPA_PLATFORM", "xcb");
    FEnvironment.insert("LC_ALL", "C.UTF-8");

    // -r: a key whose release is held up must not repeat.
    Launch(
        FServer, "Xvfb",
        {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset", "-r", "-extension", "GLX"});
    // The server picks a free display and writes its number to standard output. No event loop runs
    // here, so waitForReadyRead(0) fetches what has arrived; the comma makes this look fail, and
    // the next one tests for a full line.
    Await("the X server", [&] { return FServer.canReadLine() || (FServer.waitForReadyRead(0), false); });
    // The line "5" becomes ":5". Processes launched from here on get it, as Launch copies the
    // environment.
    FEnvironment.insert("DISPLAY", ':' + QString(FServer.readLine()).trimmed());

    WriteFileBytes(FHome.filePath("rc.xml"), NoBindings);
    // The startup command runs once openbox is up. Its file and rc.xml are relative to the home
    // folder, where Launch sets the working directory.
    Launch(FWindowManager, "openbox", {"--config-file", "rc.xml", "--startup", "touch managing"});
    Await("the window manager", [&] { return FileExists(FHome.filePath("managing")); });
    // Where no menu or dialog will open under it.
    Xdotool({"mousemove", "0", "767"});
}

Desktop::~Desktop()
{
    // The clients go before the server they are connected to.
    FProgram.kill();
    FWindowManager.kill();
    // It has a socket to remove.
    FServer.terminate();
    for (QProcess* process : {&FProgram, &FWindowManager, &FServer})
        process->waitForFinished();
}

void Desktop::Launch(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setProcessEnvironment(FEnvironment);
    process.setWorkingDirectory(FHome.path());
    // Appending lets the processes share one file, which Output reads back.
    process.setStandardErrorFile(FHome.filePath("output"), QIODevice::Append);
    // Nothing outlives a test that is killed.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, arguments);
    if (!process.waitForStarted(PatienceMs))
        throw Error("Cannot start " + program + ": " + process.errorString());
}

void Desktop::Await(const QString& what, const std::function<bool()>& condition)
{
    // The condition is tested before the first pause, so one that already holds costs no time.
    // waitForFinished(0) is false for a program not yet started, which lets the constructor wait
    // here too.
    for (const QDeadlineTimer deadline(PatienceMs); !condition(); QThread::msleep(PollMs)) {
        if (deadline.hasExpired() || FProgram.waitForFinished(0) || FServer.state() == QProcess::NotRunning)
            throw Error("Waited in vain for " + what + "; the keyboard is with \"" + FocusedTitle() +
                        "\" after: " + FInputs.join(' ') + '\n' + Output());
    }
}

void Desktop::AwaitRest()
{
    int looks = 0;
    Await("the program to come to rest", [&] {
        // A single busy look starts the count again: after three quiet looks and a busy one, four
        // more quiet ones are needed.
        looks = IsAsleep(FServer) && IsAsleep(FWindowManager) && IsAsleep(FProgram) ? looks + 1 : 0;
        return looks == LooksAtRest;
    });
}

void Desktop::Input(const QStringList& arguments)
{
    AwaitRest();
    FInputs << arguments.last();
    Xdotool(arguments);
}

QString Desktop::Xdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(FEnvironment);
    xdotool.start("xdotool", arguments);
    const bool worked = xdotool.waitForFinished(PatienceMs) && xdotool.exitCode() == 0;
    // Failure gives an empty string instead of an exception, so Await can still build its message,
    // and AwaitWindow reads it as no window yet.
    return worked ? QString(xdotool.readAllStandardOutput()).trimmed() : QString();
}

QString Desktop::FocusedTitle()
{
    return Xdotool({"getwindowfocus", "getwindowname"});
}

void Desktop::Start(const QString& program)
{
    Launch(FProgram, program, {});
}

void Desktop::AwaitWindow(const QString& title)
{
    QString window;
    Await("the window \"" + title + '"', [&] {
        window = Xdotool({"getwindowfocus"});
        // The window must differ from the last one awaited, so a second dialog with the same title
        // is not mistaken for the first.
        return !window.isEmpty() && window != FWindow && Xdotool({"getwindowname", window}) == title;
    });
    FWindow = window;
}

int Desktop::AwaitExit()
{
    // The state is tested first because waitForFinished also returns false for a process that has
    // already ended.
    if (FProgram.state() != QProcess::NotRunning && !FProgram.waitForFinished(PatienceMs))
        throw Error("The program does not end; the keyboard is with \"" + FocusedTitle() + "\".\n" + Output());
    // A crash gives -1, as it has no exit code of its own.
    return FProgram.exitStatus() == QProcess::NormalExit ? FProgram.exitCode() : -1;
}

QString Desktop::Output() const
{
    return ReadFileBytes(FHome.filePath("output"));
}

void Desktop::Press(const QString& keys)
{
    // "Tab Tab Return" is sent as three inputs, each after a rest; a chord such as "ctrl+s" has no
    // space and stays one.
    for (const QString& key : keys.split(' ', Qt::SkipEmptyParts))
        Input({"key", key});
}

void Desktop::Type(const QString& text)
{
    for (const QChar character : text)
        Input({"type", character});
}

void Desktop::ClickNearFoot(int right, int up)
{
    // The output ends in a size such as "400x300", whose last part is the height. With up = 20 the
    // click falls at y = 280. FWindow is set by AwaitWindow, which must have run before.
    const int height = Xdotool({"getwindowgeometry", FWindow}).section('x', -1).toInt();
    Input({"mousemove", "--window", FWindow, QString::number(right), QString::number(height - up), "click", "1"});
}

} // namespace zorvik
