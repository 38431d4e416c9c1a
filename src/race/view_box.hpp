#pragma once
// The part of the world a camera view must take in: an axis-aligned box of
// points, each with the room it needs round it, and the half-height of the
// narrowest view of a given aspect (width / height) that holds it. An empty
// box needs no view at all.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/math.hpp"

class ViewBox {
public:
    void Add(rt::Vec2 point, float room) {
        min_ = {std::min(min_.x, point.x - room), std::min(min_.y, point.y - room)};
        max_ = {std::max(max_.x, point.x + room), std::max(max_.y, point.y + room)};
    }
    bool IsEmpty() const { return min_.x > max_.x; }
    rt::Vec2 Centre() const { return (min_ + max_) / 2; }

    /// The half-height of a view centred on the box that holds it.
    float HalfHeightToShow(float aspect) const {
        if (IsEmpty()) return 0;
        return std::max((max_.y - min_.y) / 2, (max_.x - min_.x) / 2 / aspect);
    }
    /// The half-height of a view centred at `centre` that holds the box.
    float HalfHeightToShowFrom(rt::Vec2 centre, float aspect) const {
        if (IsEmpty()) return 0;
        const float halfWidth = std::max(std::abs(max_.x - centre.x), std::abs(centre.x - min_.x));
        const float halfHeight = std::max(std::abs(max_.y - centre.y), std::abs(centre.y - min_.y));
        return std::max(halfHeight, halfWidth / aspect);
    }

private:
    static constexpr float kNone = std::numeric_limits<float>::max();
    rt::Vec2 min_{kNone, kNone};
    rt::Vec2 max_{-kNone, -kNone};
};
