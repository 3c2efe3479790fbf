#include "workbench/core/debug_mode.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace zorvik {
namespace {

struct TEventItem {
    const void* Owner;
    std::function<void(bool)> Listener;
};
using TEventCollection = std::vector<std::shared_ptr<TEventItem>>;

bool DebugMode = false;
TEventCollection Listeners;

} // namespace

bool GetDebugMode()
{
    return DebugMode;
}

void SetDebugMode(bool value)
{
    if (value == DebugMode)
        return;
    DebugMode = value;
    // A listener may register or unregister others, so walk a copy and pass over those that have left.
    for (const auto& item : TEventCollection(Listeners)) {
        if (std::ranges::find(Listeners, item) == Listeners.end())
            continue;
        try {
            item->Listener(value);
        } catch (const std::exception&) {
            // One listener's trouble is no reason to leave the rest uninformed.
        }
    }
}

void RegisterDebugListener(const void* owner, std::function<void(bool)> listener)
{
    const auto item = std::make_shared<TEventItem>(TEventItem{owner, std::move(listener)});
    Listeners.push_back(item);
    item->Listener(DebugMode);
}

bool UnregisterDebugListener(const void* owner)
{
    const auto item = std::ranges::find(Listeners, owner, &TEventItem::Owner);
    if (item == Listeners.end())
        return false;
    Listeners.erase(item);
    return true;
}

} // namespace zorvik
