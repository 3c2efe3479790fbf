/*
 * Turns each request of the Prompts interface into a Qt dialog or a desktop call and maps the
 * result back into the interface's own types. Dialogs built here take their parent from Owner and
 * run through Exec, which sets the cursor and the stacking order; a window that is no dialog runs
 * in a WindowLoop instead. The question about replacing a file goes through Prompt(), so it
 * reaches whichever implementation is installed.
 */
#include "platform/qt_prompts.h"

#include "platform/application.h"
#include "platform/busy.h"
#include "platform/paths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

#include <algorithm>

namespace zorvik {
namespace {

/// The window that a new dialog belongs to.
QWidget* Owner()
{
    // The active modal window comes first, so that a dialog opened from another dialog belongs to
    // that one and not to the blocked main form.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* main = MainForm();
    return main && main->isVisible() ? main : nullptr;
}

/// Runs a dialog with the normal cursor, and in front of the splash or wait form, which stay on top.
int Exec(QDialog& dialog)
{
    const CursorScope arrow(Qt::ArrowCursor);
    if (std::ranges::any_of(QApplication::topLevelWidgets(), [](const QWidget* window) {
            return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        })) {
        // Must be set before exec() shows the dialog, because changing a window flag hides a
        // window that is already visible.
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    return dialog.exec();
}

/// Ends when the window it watches is closed or hidden by the program; minimising it does not count.
class WindowLoop final : public QEventLoop {
public:
    // Qt drops the filter by itself when the loop is destroyed, so the window may outlive the
    // loop.
    explicit WindowLoop(QWidget& window) { window.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // A hide reported by the window system is spontaneous. One that follows from close() or
        // hide() is not, even when the user closed the window by its title bar.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            quit();
        return false;
    }
};

QMessageBox::Icon QtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton QtButton(Answer answer)
{
    switch (answer) {
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// The order matters twice in Message: the first answer is the default button, and the last stands
// for a result that matches no button. For YesNoCancel these are Yes and Cancel.
QList<Answer> AnswersOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case MessageButtons::YesNo:
        return {Answer::Yes, Answer::No};
    case MessageButtons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case MessageButtons::Ok:
        break;
    }
    return {Answer::Ok};
}

// Turns "网页|*.htm;*.html" into Qt's form, "网页 (*.htm *.html)". A last description without masks is
// dropped.
QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // As a wildcard, "*.*" would leave out names without a dot.
        const QString masks = QString(parts[i + 1]).replace("*.*", "*").replace(';', ' ');
        // Qt takes the masks from the brackets, so the description is cut at its own:
        // "归档文件(*.exd)" gives "归档文件".
        filters.append(QString("%1 (%2)").arg(parts[i].section('(', 0, 0).trimmed(), masks));
    }
    return filters;
}

bool ConfirmReplacing(const QString& path, const QString& caption)
{
    return Prompt().Message({QString("%1 已存在。\r\n要替换它吗？").arg(FileNameOf(path)), caption,
                             MessageIcon::Warning, MessageButtons::YesNo, Answer::No}) == Answer::Yes;
}

std::optional<QString> ChooseFile(const FileRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(Owner(), request.Caption, ResolvePath(request.InitialPath));
    // The desktop's own dialogs match masks by letter case and don't speak Chinese everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.DefaultExtension);
    if (!request.Filter.isEmpty())
        dialog.setNameFilters(NameFilters(request.Filter));
    // A refusal to replace the file runs the same dialog again; only cancelling it ends the loop
    // without a path.
    while (Exec(dialog) == QDialog::Accepted) {
        const QString typed = dialog.selectedFiles().value(0);
        const QString path = ResolvePath(typed);
        // The dialog asks only about the name as typed, but a file is found, and replaced, in any letter case.
        const bool unasked = request.ConfirmOverwrite && path != typed && FileExists(path);
        if (!unasked || ConfirmReplacing(path, request.Caption))
            return path;
    }
    return std::nullopt;
}

} // namespace

Answer QtPrompts::Message(const MessageRequest& request)
{
    // CR LF is replaced before the single CR, or each pair would become two line breaks.
    QMessageBox box(QtIcon(request.Icon), request.Caption,
                    QString(request.Text).replace("\r\n", "\n").replace('\r', '\n'), QMessageBox::NoButton, Owner());
    // Messages quote names from received files, which must not be taken for markup.
    box.setTextFormat(Qt::PlainText);
    const QList<Answer> answers = AnswersOf(request.Buttons);
    for (const Answer answer : answers)
        box.addButton(QtButton(answer));
    box.setDefaultButton(QtButton(request.DefaultButton.value_or(answers.first())));

    const int pressed = Exec(box);
    // exec() answers the value of the pressed standard button, so the way back is found by
    // converting each offered answer.
    const auto found = std::ranges::find_if(answers, [&](Answer answer) { return QtButton(answer) == pressed; });
    return found != answers.end() ? *found : answers.last();
}

std::optional<QString> QtPrompts::Input(const InputRequest& request)
{
    QInputDialog dialog(Owner());
    dialog.setWindowTitle(request.Caption);
    dialog.setLabelText(request.Prompt);
    dialog.setTextValue(request.Text);
    dialog.setTextEchoMode(request.Masked ? QLineEdit::Password : QLineEdit::Normal);
    if (Exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    // A confirmed empty text comes back as an empty string, which callers can tell from the
    // nullopt of a cancelled dialog.
    return dialog.textValue();
}

std::optional<QString> QtPrompts::ChooseFileToOpen(const FileRequest& request)
{
    return ChooseFile(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompts::ChooseFileToSave(const FileRequest& request)
{
    return ChooseFile(request, QFileDialog::AcceptSave);
}

int QtPrompts::Modal(QWidget& window)
{
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        return Exec(*dialog);

    const CursorScope arrow(Qt::ArrowCursor);
    // Set before show(), since a change of modality has no effect on a visible window.
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    // show() returns at once, so the loop is what makes the caller wait. A window that closed
    // itself while being shown has already sent its Hide event, and the loop would never end.
    if (window.isVisible())
        WindowLoop(window).exec(QEventLoop::DialogExec);
    return 0;
}

bool QtPrompts::ChoosePrinter(QPrinter& printer, bool askUser)
{
    // An output file counts as a destination too, even with no printer name.
    const bool hasDestination = !printer.printerName().isEmpty() || !printer.outputFileName().isEmpty();
    if (!askUser && hasDestination)
        return true;
    QPrintDialog dialog(&printer, Owner());
    return Exec(dialog) == QDialog::Accepted;
}

bool QtPrompts::Open(const QString& target)
{
    // A path must not be parsed as a URL: a drive letter would pass for a scheme, and "#" in a
    // name would start a fragment.
    return QDesktopServices::openUrl(IsWebOrMailAddress(target) ? QUrl(target) : QUrl::fromLocalFile(target));
}

bool QtPrompts::Start(const QString& program, const QStringList& arguments)
{
    // True means only that the program was started, not that it succeeded. It runs with the
    // program folder as its working directory.
    return QProcess::startDetached(ResolvePath(program), arguments, ProgramFolder());
}

} // namespace zorvik
