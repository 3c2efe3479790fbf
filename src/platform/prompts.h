// The one way to ask or tell the user something: message boxes, input boxes, file dialogs, modal windows, printers
// and the desktop. The application installs the Qt implementation; tests install a scripted one.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

namespace zorvik {

enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString Text;
    QString Caption;
    MessageIcon Icon = MessageIcon::Information;
    MessageButtons Buttons = MessageButtons::Ok;
    /// The first button when not given.
    std::optional<Answer> DefaultButton;
};

struct InputRequest {
    QString Caption;
    QString Prompt;
    QString Text;
    /// Hides what is typed, for passwords.
    bool Masked = false;
};

struct FileRequest {
    QString Caption;
    /// Pairs of description and masks, such as "归档文件(*.exd)|*.exd|网页|*.htm;*.html". Masks ignore letter case.
    QString Filter;
    /// The folder to start in, or the file to offer.
    QString InitialPath;
    /// Added, without its dot, to a name typed without an extension.
    QString DefaultExtension;
    /// Off for callers that ask about an existing file themselves.
    bool ConfirmOverwrite = true;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual Answer Message(const MessageRequest& request) = 0;
    /// Nothing when cancelled; likewise the file dialogs.
    virtual std::optional<QString> Input(const InputRequest& request) = 0;
    virtual std::optional<QString> ChooseFileToOpen(const FileRequest& request) = 0;
    virtual std::optional<QString> ChooseFileToSave(const FileRequest& request) = 0;
    /// Shows any window modally until it closes. Answers a dialog's result code, and 0 for other windows.
    virtual int Modal(QWidget& window) = 0;
    /// Readies a printer for one job, through the print dialog when `askUser` is set or there is no default printer.
    /// False when the user cancels.
    virtual bool ChoosePrinter(QPrinter& printer, bool askUser) = 0;
    /// Opens a file, or a web or mail address, with the desktop's program for it.
    virtual bool Open(const QString& target) = 0;
    /// Starts a program without waiting for it. No shell sees the arguments.
    virtual bool Start(const QString& program, const QStringList& arguments) = 0;
};

/// The installed implementation.
Prompts& Prompt();
/// Installs an implementation, which the caller keeps alive, and answers the previous one.
Prompts* InstallPrompts(Prompts* prompts);

void ShowInformation(const QString& text, const QString& caption = "信息");
void ShowWarning(const QString& text, const QString& caption = "信息");
void ShowError(const QString& text, const QString& caption = "错误");
/// True for Yes.
bool AskYesNo(const QString& text, const QString& caption = "信息");
Answer AskYesNoCancel(const QString& text, const QString& caption = "信息");
/// True when the window is a dialog and was accepted.
bool ShowModal(QWidget& window);
/// Like Prompts::Open, but a missing file or a failure to open it is an Error.
void ShellOpen(const QString& target);

/// Whether the text is a web or mail address rather than a path.
bool IsWebOrMailAddress(const QString& target);

} // namespace zorvik
