/*
 * Plays the user for code that asks its questions through the Prompts interface. The Expect
 * methods append steps to one queue, and a prompt takes the front step through Take, which fails
 * the test when the kind or the content differs. Messages, input boxes and file dialogs are
 * recorded before they are matched, so the lists also hold the unexpected ones. Opening and
 * starting are only recorded and always succeed.
 */
#include "support/scripted_prompts.h"

#include <QDialog>
#include <QPrinter>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace zorvik {

// The prompts that were in force before are kept and put back by the destructor, so nested objects
// must end in the reverse order of their creation.
ScriptedPrompts::ScriptedPrompts() : FPrevious(InstallPrompts(this)) {}

ScriptedPrompts::~ScriptedPrompts()
{
    Verify();
    InstallPrompts(FPrevious);
}

void ScriptedPrompts::ExpectMessage(const QString& text, Answer answer)
{
    FScript.emplace_back(MessageStep{text, answer});
}

void ScriptedPrompts::ExpectInput(const std::optional<QString>& reply)
{
    FScript.emplace_back(InputStep{reply});
}

void ScriptedPrompts::ExpectFile(const std::optional<QString>& path)
{
    FScript.emplace_back(FileStep{path});
}

void ScriptedPrompts::ExpectPrint(const std::optional<QString>& pdfPath)
{
    FScript.emplace_back(PrintStep{pdfPath});
}

void ScriptedPrompts::AllowMessage(const QString& text, Answer answer)
{
    FAllowed.append({text, answer});
}

void ScriptedPrompts::Verify()
{
    for (const auto& step : FScript) {
        const auto* message = std::get_if<MessageStep>(&step);
        ADD_FAILURE() << "Expected but never shown: " << (message ? message->Text.toStdString() : "a dialog");
    }
    // Emptied so that the destructor's own call doesn't report the same steps again.
    FScript.clear();
}

template <typename Step>
std::optional<Step> ScriptedPrompts::Take(const QString& what, const std::function<bool(const Step&)>& matches)
{
    const Step* next = FScript.empty() ? nullptr : std::get_if<Step>(&FScript.front());
    // On a mismatch the step stays at the front, so a stray question doesn't use up the answer
    // meant for the next one.
    if (!next || (matches && !matches(*next))) {
        ADD_FAILURE() << "Unexpected " << what.toStdString();
        return std::nullopt;
    }
    // Copied first, because pop_front destroys the element that next points to.
    const Step step = *next;
    FScript.pop_front();
    return step;
}

Answer ScriptedPrompts::Message(const MessageRequest& request)
{
    Messages.append(request);
    const auto matches = [&](const MessageStep& step) { return request.Text.contains(step.Text); };
    const auto* next = FScript.empty() ? nullptr : std::get_if<MessageStep>(&FScript.front());
    // The script goes before the allowed texts: a message that is both expected and allowed still
    // uses up its step.
    if (!next || !matches(*next)) {
        for (const MessageStep& allowed : std::as_const(FAllowed)) {
            if (matches(allowed))
                return allowed.Reply;
        }
    }
    const auto step = Take<MessageStep>("message: " + request.Text, matches);
    return step ? step->Reply : Answer::Cancel;
}

std::optional<QString> ScriptedPrompts::Input(const InputRequest& request)
{
    Inputs.append(request);
    // After a mismatch the empty step has no reply, which reads as a cancelled box.
    return Take<InputStep>("input box: " + request.Prompt).value_or(InputStep{}).Reply;
}

std::optional<QString> ScriptedPrompts::ChooseFileToOpen(const FileRequest& request)
{
    FileRequests.append(request);
    return Take<FileStep>("file dialog: " + request.Filter).value_or(FileStep{}).Path;
}

std::optional<QString> ScriptedPrompts::ChooseFileToSave(const FileRequest& request)
{
    return ChooseFileToOpen(request);
}

int ScriptedPrompts::Modal(QWidget& window)
{
    const auto step =
        Take<ModalStep>("window: " + window.windowTitle(), [&](const ModalStep& next) { return next.Matches(window); });
    if (!step)
        return QDialog::Rejected;

    auto* dialog = qobject_cast<QDialog*>(&window);
    // Clears a result left from an earlier showing, which would be returned if the step hides the
    // dialog without setting one.
    if (dialog)
        dialog->setResult(QDialog::Rejected);
    const auto hide = qScopeGuard([&] { window.hide(); });
    window.show();
    // The step has already left the queue, so prompts raised in here meet the steps behind it.
    step->Act(window);
    if (window.isVisible())
        window.close();
    return dialog ? dialog->result() : 0;
}

bool ScriptedPrompts::ChoosePrinter(QPrinter& printer, bool)
{
    const std::optional<QString> path = Take<PrintStep>("print job").value_or(PrintStep{}).Path;
    if (path) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*path);
    }
    return path.has_value();
}

bool ScriptedPrompts::Open(const QString& target)
{
    Opened.append(target);
    return true;
}

bool ScriptedPrompts::Start(const QString& program, const QStringList& arguments)
{
    Started.append(QStringList(program) + arguments);
    return true;
}

} // namespace zorvik
