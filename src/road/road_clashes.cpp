/*
 * Finds the pairs of segments whose road bands overlap or run side by side too closely.
 * FindRoadClashes boxes the bands and skips pairs whose boxes miss. The rest go to Overlap, a
 * separating-axis test on the bands' pieces, and only when that finds nothing to ParallelGap,
 * which measures straight stretches. A pair of segments is reported once, and the result is sorted
 * by segment index.
 */
#include "road/road_clashes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using segment_parts::Polygon;

/// Bands that only touch, where one segment joins the next, do not overlap.
constexpr float kTouchTolerance = 0.01f;

// Starts inside out, so the first corner projected sets both ends.
struct Interval {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
};

Interval Project(const Polygon& polygon, rt::Vec2 axis) {
    Interval interval;
    for (rt::Vec2 corner : polygon) {
        const float along = Dot(corner, axis);
        interval.low = std::min(interval.low, along);
        interval.high = std::max(interval.high, along);
    }
    return interval;
}

/// Separating axes: convex polygons overlap unless some edge's normal parts them.
bool Overlap(const Polygon& a, const Polygon& b) {
    for (const Polygon* polygon : {&a, &b}) {
        for (std::size_t i = 0; i < polygon->size(); ++i) {
            const rt::Vec2 edge = (*polygon)[(i + 1) % polygon->size()] - (*polygon)[i];
            // Two equal corners give no direction, and the next line would divide by zero.
            if (edge.SqrLength() == 0) continue;
            const rt::Vec2 axis = rt::Vec2{-edge.y, edge.x} / edge.Length();
            const Interval pa = Project(a, axis), pb = Project(b, axis);
            // The axis has length 1, so the tolerance is a true distance: spans 0 to 5 and 4.995
            // to 9 count as parted, since 4.99 <= 4.995.
            if (pa.high - kTouchTolerance <= pb.low || pb.high - kTouchTolerance <= pa.low) return false;
        }
    }
    return true;
}

/// The box round a band, grown by the least gap: bands whose boxes miss can neither overlap nor run too close.
struct Box {
    rt::Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    rt::Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    bool Meets(const Box& other) const {
        return low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y && other.low.y <= high.y;
    }
};

Box BoxAround(const LaidBand& band, float margin) {
    Box box;
    for (const Polygon& piece : band.pieces) {
        for (rt::Vec2 corner : piece) {
            box.low = {std::min(box.low.x, corner.x - margin), std::min(box.low.y, corner.y - margin)};
            box.high = {std::max(box.high.x, corner.x + margin), std::max(box.high.y, corner.y + margin)};
        }
    }
    return box;
}

bool Overlap(const LaidBand& a, const LaidBand& b) {
    return std::ranges::any_of(a.pieces, [&](const Polygon& pa) {
        return std::ranges::any_of(b.pieces, [&](const Polygon& pb) { return Overlap(pa, pb); });
    });
}

/// The gap between the edges of two parallel straight stretches that run side by side; nullopt otherwise.
std::optional<float> ParallelGap(const LaidBand& a, const LaidBand& b, float width) {
    if (!a.centreLine || !b.centreLine) return std::nullopt;
    const auto [a0, a1] = *a.centreLine;
    const auto [b0, b1] = *b.centreLine;
    const float length = Distance(a0, a1);
    const rt::Vec2 along = (a1 - a0) / length;
    const rt::Vec2 otherAlong = (b1 - b0) / Distance(b0, b1);
    // The cross product of two unit vectors is the sine of the angle between them, so opposite
    // directions count as parallel too.
    if (std::abs(Cross(along, otherAlong)) > 1e-3f) return std::nullopt;
    const float from = Dot(b0 - a0, along), to = Dot(b1 - a0, along);
    // The ends of b are measured along a and clipped to a's length: with a 10 long and b running
    // from 12 back to 4, min(10, 12) - max(0, 4) leaves 6 side by side. A negative result means
    // they lie past each other.
    const float sideBySide = std::min(length, std::max(from, to)) - std::max(0.0f, std::min(from, to));
    if (sideBySide <= kTouchTolerance) return std::nullopt;
    return std::abs(Cross(along, b0 - a0)) - width;
}

}  // namespace

std::vector<RoadClash> FindRoadClashes(const RoadLayout& layout, float scale) {
    const float leastGap = kLeastParallelGap * scale;
    std::vector<RoadClash> clashes;
    const std::vector<LaidBand>& bands = layout.bands;
    std::vector<Box> boxes;
    boxes.reserve(bands.size());
    // Two boxes each grown by half the gap cover all of it: for a least gap of 1.1 each grows
    // 0.55, so closer bands still meet.
    for (const LaidBand& band : bands) boxes.push_back(BoxAround(band, leastGap / 2));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        for (std::size_t j = i + 1; j < bands.size(); ++j) {
            const LaidBand &a = bands[i], &b = bands[j];
            // Within a segment only a back turn's exit meets its entry: its crossing.
            if (a.segment == b.segment || !boxes[i].Meets(boxes[j])) continue;
            // Segments with several bands come round more than once; the first clash found stands
            // for the pair.
            const bool reported = std::ranges::any_of(clashes, [&](const RoadClash& clash) {
                return clash.first == a.segment && clash.second == b.segment;
            });
            if (reported) continue;
            if (Overlap(a, b)) {
                clashes.push_back({a.segment, b.segment, true, 0});
            } else if (const std::optional<float> gap = ParallelGap(a, b, layout.width); gap && *gap < leastGap) {
                // Dividing by the scale returns the gap to the units of kLeastParallelGap: at
                // scale 0.5 the limit is 0.55, and a measured 0.4 is reported as 0.8.
                clashes.push_back({a.segment, b.segment, false, *gap / scale});
            }
        }
    }
    std::ranges::sort(clashes, {}, [](const RoadClash& clash) { return std::pair{clash.first, clash.second}; });
    return clashes;
}
