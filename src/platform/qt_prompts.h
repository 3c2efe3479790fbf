// The prompts of the running program: Qt's dialogs and the desktop.
#pragma once

#include "platform/prompts.h"

namespace zorvik {

class QtPrompts final : public Prompts {
public:
    Answer Message(const MessageRequest& request) override;
    std::optional<QString> Input(const InputRequest& request) override;
    std::optional<QString> ChooseFileToOpen(const FileRequest& request) override;
    std::optional<QString> ChooseFileToSave(const FileRequest& request) override;
    int Modal(QWidget& window) override;
    bool ChoosePrinter(QPrinter& printer, bool askUser) override;
    bool Open(const QString& target) override;
    bool Start(const QString& program, const QStringList& arguments) override;
};

} // namespace zorvik
