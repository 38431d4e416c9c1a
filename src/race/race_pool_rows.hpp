#pragma once
// The pool rows of everything a race's cars borrow: the cars of each family,
// enough for a full grid of one family, the pins' joints, one per car, and
// the tyre marks of each wheel kind, two per car with room for the marks
// still fading on the road.

#include <vector>

#include "foundation/object_pooler.hpp"

inline constexpr int kPooledCarsPerFamily = 9;
inline constexpr int kPooledPinJoints = 9;
inline constexpr int kPooledTrailsPerWheelKind = 18;

std::vector<Quorvane::ObjectPoolItem> CarPoolRows();
