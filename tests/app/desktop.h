// A private X display with a window manager, one program running on it, and a user's hands.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace zorvik {

/// Each key and click waits until the one before has had all its effects: a change of focus that arrives between
/// two keys can close a menu.
/// Whatever does not come about throws an Error that says what was awaited and what the program has written.
class Desktop {
public:
    Desktop();
    ~Desktop();

    void Start(const QString& program);
    /// Until a window of that title has the keyboard, other than the one that the previous call waited for.
    void AwaitWindow(const QString& title);
    /// The exit code, or -1 after a crash.
    int AwaitExit();
    QString Output() const;

    /// Keys as xdotool names them, with blanks between: "alt+d Down Return".
    void Press(const QString& keys);
    /// ASCII only.
    void Type(const QString& text);
    /// Clicks so many pixels to the right of and above the lower left corner of the window awaited last.
    void ClickNearFoot(int right, int up);

private:
    void Launch(QProcess& process, const QString& program, const QStringList& arguments);
    void Await(const QString& what, const std::function<bool()>& condition);
    void AwaitRest();
    void Input(const QStringList& arguments);
    /// What it prints; nothing when it fails, as it does over a window that has just gone.
    QString Xdotool(const QStringList& arguments);
    QString FocusedTitle();

    QTemporaryDir FHome;
    QProcessEnvironment FEnvironment = QProcessEnvironment::systemEnvironment();
    QProcess FServer;
    QProcess FWindowManager;
    QProcess FProgram;
    QString FWindow;
    QStringList FInputs;
};

} // namespace zorvik
