/*
 * Shows a window and processes events until the window system exposes it, it is hidden, or 250 ms
 * have passed.
 */
#include "platform/show_at_once.h"

#include "platform/busy.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace zorvik {

void ShowAtOnce(QWidget& window)
{
    constexpr int LongestWaitMs = 250;
    window.show();
    ProcessMessages();
    const QDeadlineTimer deadline(LongestWaitMs);
    // Visibility is tested first, as a window that was never shown may have no windowHandle().
    while (window.isVisible() && !window.windowHandle()->isExposed() && !deadline.hasExpired()) {
        QThread::msleep(1);
        ProcessMessages();
    }
}

} // namespace zorvik
