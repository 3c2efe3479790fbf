// The prompts of a test: answers are scripted in order, and a question that was not expected fails the test.
#pragma once

#include "platform/prompts.h"

#include <QWidget>

#include <deque>
#include <functional>
#include <variant>

namespace zorvik {

/// Installed while it lives. Expectations still unmet at its end fail the test.
class ScriptedPrompts final : public Prompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    /// A message box whose text contains `text`.
    void ExpectMessage(const QString& text, Answer answer = Answer::Ok);
    /// An input box; nothing cancels it.
    void ExpectInput(const std::optional<QString>& reply);
    /// An open or save dialog; nothing cancels it.
    void ExpectFile(const std::optional<QString>& path);
    /// A print job, which goes into the PDF file; nothing cancels it.
    void ExpectPrint(const std::optional<QString>& pdfPath);

    /// A modal window of that class. It is shown and handed to `act`, which plays the user; when `act` leaves it
    /// open, it is closed. Questions that arise meanwhile take the expectations that follow.
    template <typename Window>
    void ExpectModal(std::function<void(Window&)> act)
    {
        FScript.emplace_back(ModalStep{[](QWidget& window) { return dynamic_cast<Window*>(&window) != nullptr; },
                                       [act](QWidget& window) { act(dynamic_cast<Window&>(window)); }});
    }

    /// Lets any number of message boxes that contain `text` pass, wherever they come in the script.
    void AllowMessage(const QString& text, Answer answer = Answer::Ok);

    /// Fails the test unless every expectation has been met, and forgets the unmet ones.
    void Verify();

    /// What has been asked, opened and started so far. Opening and starting need no expectation.
    QList<MessageRequest> Messages;
    QList<InputRequest> Inputs;
    QList<FileRequest> FileRequests;
    QStringList Opened;
    /// Each is a program followed by its arguments.
    QList<QStringList> Started;

    Answer Message(const MessageRequest& request) override;
    std::optional<QString> Input(const InputRequest& request) override;
    std::optional<QString> ChooseFileToOpen(const FileRequest& request) override;
    std::optional<QString> ChooseFileToSave(const FileRequest& request) override;
    int Modal(QWidget& window) override;
    bool ChoosePrinter(QPrinter& printer, bool askUser) override;
    bool Open(const QString& target) override;
    bool Start(const QString& program, const QStringList& arguments) override;

private:
    struct MessageStep {
        QString Text;
        Answer Reply;
    };
    struct InputStep {
        std::optional<QString> Reply;
    };
    struct FileStep {
        std::optional<QString> Path;
    };
    struct PrintStep {
        std::optional<QString> Path;
    };
    struct ModalStep {
        std::function<bool(QWidget&)> Matches;
        std::function<void(QWidget&)> Act;
    };

    /// Takes the next step when it is of that kind and `matches`; otherwise fails the test with `what`.
    template <typename Step>
    std::optional<Step> Take(const QString& what, const std::function<bool(const Step&)>& matches = {});

    std::deque<std::variant<MessageStep, InputStep, FileStep, PrintStep, ModalStep>> FScript;
    QList<MessageStep> FAllowed;
    Prompts* const FPrevious;
};

} // namespace zorvik
