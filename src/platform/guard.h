// The guard around event handlers: an exception never crosses Qt's event loop, it ends in the standard error box.
#pragma once

#include <functional>
#include <utility>

class QAbstractButton;
class QAction;

namespace zorvik {

/// Runs a handler and shows what it throws; a SilentAbort shows nothing. True when the handler ran to its end.
bool RunGuarded(const std::function<void()>& handler) noexcept;

/// Runs a clean-up step whose failure must not disturb the operation around it. True when it ran to its end.
bool RunIgnoringErrors(const std::function<void()>& step) noexcept;

/// The handler under the guard, for QObject::connect. It takes the same arguments as the lambda it wraps.
template <typename Handler>
auto Guarded(Handler handler)
{
    const auto wrap = []<typename Result, typename... Arguments>(std::function<Result(Arguments...)> function) {
        return
            [function = std::move(function)](Arguments... arguments) { RunGuarded([&] { function(arguments...); }); };
    };
    return wrap(std::function(std::move(handler)));
}

/// Runs the handler, guarded, whenever the button is clicked or the action triggered.
void OnClick(QAbstractButton* button, std::function<void()> handler);
void OnClick(QAction* action, std::function<void()> handler);

} // namespace zorvik
