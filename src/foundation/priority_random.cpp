#include "foundation/priority_random.hpp"

#include "platform/system/random.hpp"

#include <numeric>

namespace Quorvane {

int GetPriorityRandomIndex(std::span<const int> weights, rt::Random& random) {
    if (weights.empty()) return -1;
    const int drawn = random.RangeInclusive(0, std::accumulate(weights.begin(), weights.end(), 0));
    int runningSum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        runningSum += weights[i];
        if (runningSum >= drawn) return static_cast<int>(i);
    }
    return -1;
}

int GetPriorityRandomIndex(std::span<const int> weights) {
    return GetPriorityRandomIndex(weights, rt::Random::Shared());
}

}  // namespace Quorvane
