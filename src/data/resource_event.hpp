#pragma once
// A change of one of the player's currencies, as the analytics service counts
// it. The data layer reports these through a hook; whoever owns the analytics
// attaches to it.

#include <functional>

#include "platform/services/analytics_service.hpp"

namespace data {

// The analytics service's own record of a currency change, so the hook's
// events go to the service unchanged.
using rt::ResourceEvent;
using rt::ResourceFlow;

/// Receives resource events; an empty hook drops them.
using ResourceEventHook = std::function<void(const ResourceEvent&)>;

inline void Report(const ResourceEventHook& hook, const ResourceEvent& event) {
    if (hook) hook(event);
}

}  // namespace data
