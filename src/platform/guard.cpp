#include "platform/guard.h"

#include "platform/error.h"
#include "platform/prompts.h"

#include <QAbstractButton>
#include <QAction>

namespace zorvik {

bool RunGuarded(const std::function<void()>& handler) noexcept
{
    QString message;
    try {
        handler();
        return true;
    } catch (const SilentAbort&) {
        return false;
    } catch (const std::bad_alloc&) {
        message = "内存不足，操作没有完成。";
    } catch (const std::exception& error) {
        message = MessageOf(error);
    } catch (...) {
        message = "发生未知错误，操作没有完成。";
    }
    RunIgnoringErrors([&] { ShowError(message); });
    return false;
}

bool RunIgnoringErrors(const std::function<void()>& step) noexcept
{
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

void OnClick(QAbstractButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, Guarded(std::move(handler)));
}

void OnClick(QAction* action, std::function<void()> handler)
{
    QObject::connect(action, &QAction::triggered, action, Guarded(std::move(handler)));
}

} // namespace zorvik
