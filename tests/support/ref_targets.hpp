#pragma once
// What a list of references points at, in order, as plain pointers (null
// for a target that is gone), for comparing with what a test holds.

#include <vector>

#include "platform/core/ref.hpp"

namespace rt::testing {

template <class T>
std::vector<T*> Targets(const std::vector<Ref<T>>& refs) {
    std::vector<T*> targets;
    targets.reserve(refs.size());
    for (const Ref<T>& ref : refs) targets.push_back(ref.Get());
    return targets;
}

}  // namespace rt::testing
