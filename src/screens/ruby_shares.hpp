#pragma once
// How a ruby award is split among the icons that fly it to the counter. Each
// icon that lands adds the whole part of its share, so the shares of a
// whole-number award climb to exactly that award: the first (award mod icons)
// icons carry one ruby more than the rest.

#include <vector>

namespace RubyShares {

/// The award the counter shows per icon: 15, or a tenth of a small award
/// (never below one) so that small awards still spray about ten icons.
double RubiesPerIcon(double award);

/// How many icons fly: award / rubiesPerIcon, at least one, at most maxIcons.
unsigned IconCount(double award, double rubiesPerIcon, unsigned maxIcons);

/// The value each of `iconCount` icons carries. No icons (and a logged
/// warning) when the count is 0, so nothing divides by it.
std::vector<double> Split(double award, unsigned iconCount);

/// What the counter adds when an icon carrying `share` lands.
int CounterStep(double share);

}  // namespace RubyShares
