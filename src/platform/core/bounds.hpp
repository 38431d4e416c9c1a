#pragma once
// An axis-aligned box in world units: what a picture covers, for culling.

#include <algorithm>
#include <span>

#include "platform/core/math.hpp"

namespace rt {

struct Bounds {
    Vec2 min, max;

    /// The smallest box holding every point; a zero box at the origin for none.
    static Bounds Around(std::span<const Vec2> points) {
        if (points.empty()) return {};
        Bounds box{points[0], points[0]};
        for (Vec2 p : points.subspan(1)) box.Encapsulate(p);
        return box;
    }

    constexpr Vec2 Center() const { return (min + max) * 0.5f; }
    constexpr Vec2 Size() const { return max - min; }

    constexpr void Encapsulate(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    constexpr Bounds Expanded(float margin) const { return {min - Vec2{margin, margin}, max + Vec2{margin, margin}}; }
    /// Touching edges count as meeting.
    constexpr bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace rt
