// What a long operation does for the user meanwhile: it shows the hourglass and keeps the windows painted.
#pragma once

#include <Qt>

namespace zorvik {

/// Shows a cursor, the hourglass by default, over every window while it lives. Scopes nest.
class CursorScope {
public:
    explicit CursorScope(Qt::CursorShape shape = Qt::WaitCursor);
    ~CursorScope();
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;
};

/// Lets windows repaint. Clicks and keys stay queued, so no other command can start in the middle of the caller's.
void ProcessMessages();

/// ProcessMessages, at most about twenty times a second; cheap enough to call for every record.
void ProcessMessagesIfDue();

} // namespace zorvik
