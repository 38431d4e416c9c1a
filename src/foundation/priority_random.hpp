#pragma once
// Picks an index with a chance in proportion to its weight, e.g. which car or
// reward turns up next.

#include <span>

namespace rt {
class Random;
}

namespace Quorvane {

/// Draws r in [0, sum of weights], both ends included, and returns the first index
/// whose running sum reaches r; -1 when there are no weights, none is reached,
/// or their sum is beyond an int.
/// So a weight of zero in front still wins when r is 0: {0, 5} gives 0 one time in six.
int GetPriorityRandomIndex(std::span<const int> weights, rt::Random& random);

/// The same, drawing from the game's shared generator.
int GetPriorityRandomIndex(std::span<const int> weights);

}  // namespace Quorvane
