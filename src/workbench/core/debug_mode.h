// The process-wide debug flag and those who want to hear of its changes.
#pragma once

#include <functional>

namespace zorvik {

bool GetDebugMode();

// Tells every listener of a change, in order of registration. A listener that throws does not stop the others.
void SetDebugMode(bool value);

// Adds a listener on behalf of `owner` and calls it at once with the current value.
void RegisterDebugListener(const void* owner, std::function<void(bool)> listener);

// Removes the first listener of `owner`; false when it has none.
bool UnregisterDebugListener(const void* owner);

} // namespace zorvik
