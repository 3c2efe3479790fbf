// Showing a window just before work that keeps the event loop from running.
#pragma once

class QWidget;

namespace zorvik {

/// Shows the window and waits, for a moment at most, until it is painted. The window manager maps a window only some
/// time after show(), and until then there is nothing to paint on.
void ShowAtOnce(QWidget& window);

} // namespace zorvik
