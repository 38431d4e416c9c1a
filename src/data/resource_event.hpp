#pragma once
// A change of one of the player's currencies, as the analytics service counts
// it. The data layer reports these through a hook; whoever owns the analytics
// attaches to it.

#include <functional>
#include <string>

namespace data {

/// Source: the player gains the amount; sink: the player spends it.
enum class ResourceFlow { Source, Sink };

struct ResourceEvent {
    ResourceFlow flow = ResourceFlow::Source;
    std::string currency;
    float amount = 0;
    std::string itemType;
    std::string itemId;

    bool operator==(const ResourceEvent&) const = default;
};

/// Receives resource events; an empty hook drops them.
using ResourceEventHook = std::function<void(const ResourceEvent&)>;

inline void Report(const ResourceEventHook& hook, const ResourceEvent& event) {
    if (hook) hook(event);
}

}  // namespace data
