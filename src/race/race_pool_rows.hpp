#pragma once
// The pool rows of everything a race's cars borrow: the cars of each family,
// enough for a full grid of one family, the pins' joints, one per car, and
// the tyre marks of each wheel kind, enough for a full grid on one kind:
// two pairs per car, the one being drawn and the one still fading on the
// road behind (a mark fades for 3.5 s, and turns come closer than that).
// A computer driver on a fixed beat can hook more often still, so the tyre
// marks' rows grow when they run dry rather than leave a car without marks.

#include <vector>

#include "foundation/object_pooler.hpp"

inline constexpr int kPooledCarsPerFamily = 9;
inline constexpr int kPooledPinJoints = 9;
inline constexpr int kPooledTrailsPerWheelKind = 36;

std::vector<Quorvane::ObjectPoolItem> CarPoolRows();
