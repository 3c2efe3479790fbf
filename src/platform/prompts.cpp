#include "platform/prompts.h"

#include "platform/error.h"
#include "platform/paths.h"

#include <QDialog>
#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace zorvik {
namespace {

Prompts* installed = nullptr;

} // namespace

Prompts& Prompt()
{
    if (!installed)
        throw Error("当前环境无法向用户提问。");
    return *installed;
}

Prompts* InstallPrompts(Prompts* prompts)
{
    return std::exchange(installed, prompts);
}

void ShowInformation(const QString& text, const QString& caption)
{
    Prompt().Message({text, caption, MessageIcon::Information});
}

void ShowWarning(const QString& text, const QString& caption)
{
    Prompt().Message({text, caption, MessageIcon::Warning});
}

void ShowError(const QString& text, const QString& caption)
{
    Prompt().Message({text, caption, MessageIcon::Error});
}

bool AskYesNo(const QString& text, const QString& caption)
{
    return Prompt().Message({text, caption, MessageIcon::Question, MessageButtons::YesNo}) == Answer::Yes;
}

Answer AskYesNoCancel(const QString& text, const QString& caption)
{
    return Prompt().Message({text, caption, MessageIcon::Question, MessageButtons::YesNoCancel});
}

bool ShowModal(QWidget& window)
{
    return Prompt().Modal(window) == QDialog::Accepted;
}

void ShellOpen(const QString& target)
{
    const bool isAddress = IsWebOrMailAddress(target);
    const QString resolved = isAddress ? target : ResolvePath(target);
    if (!isAddress && !QFileInfo::exists(resolved))
        throw Error(QString("找不到文件“%1”。").arg(resolved));
    if (!Prompt().Open(resolved))
        throw Error(QString("无法打开“%1”。").arg(resolved));
}

bool IsWebOrMailAddress(const QString& target)
{
    const QString scheme = QUrl(target).scheme();
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

} // namespace zorvik
