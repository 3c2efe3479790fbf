// A user who agrees to everything, for tests that can't know how far a command will get.
#pragma once

#include "platform/prompts.h"
#include "workbench/windows/form_main.h"
#include "workbench/windows/review_panel.h"

#include <QAction>
#include <QPushButton>

namespace zorvik {

/// Installed while it lives.
class WillingClerk final : public Prompts {
public:
    WillingClerk() : FPrevious(InstallPrompts(this)) {}
    ~WillingClerk() override { InstallPrompts(FPrevious); }
    Q_DISABLE_COPY_MOVE(WillingClerk)

    /// The answer to every file dialog.
    QString File;
    /// The messages that were no questions.
    QStringList Told;

    Answer Message(const MessageRequest& request) override
    {
        if (request.Buttons != MessageButtons::Ok)
            return Answer::Yes;
        Told << request.Text;
        return Answer::Ok;
    }

    /// Accepts received data; leaves any other window.
    int Modal(QWidget& window) override
    {
        if (auto* review = dynamic_cast<TFormMain*>(&window)) {
            review->Command("A1").trigger();
            review->Command("R1").trigger();
            review->Panel1->BtnStartImport->click();
        }
        return 0;
    }

    std::optional<QString> ChooseFileToOpen(const FileRequest&) override { return File; }
    std::optional<QString> ChooseFileToSave(const FileRequest&) override { return File; }
    std::optional<QString> Input(const InputRequest&) override { return {}; }
    bool ChoosePrinter(QPrinter&, bool) override { return false; }
    bool Open(const QString&) override { return false; }
    bool Start(const QString&, const QStringList&) override { return false; }

private:
    Prompts* const FPrevious;
};

} // namespace zorvik
