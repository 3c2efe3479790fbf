#include "platform/busy.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>

namespace zorvik {
namespace {

constexpr int RepaintIntervalMs = 50;

} // namespace

CursorScope::CursorScope(Qt::CursorShape shape)
{
    QGuiApplication::setOverrideCursor(shape);
}

CursorScope::~CursorScope()
{
    QGuiApplication::restoreOverrideCursor();
}

void ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProcessMessagesIfDue()
{
    static QDeadlineTimer due;
    if (!due.hasExpired())
        return;
    ProcessMessages();
    due.setRemainingTime(RepaintIntervalMs);
}

} // namespace zorvik
