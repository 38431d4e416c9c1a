/*
 * Computes where a list of segment codes puts its road, using plain geometry and no game objects.
 * LayOutRoad carries a running placement from segment to segment: the bands of an outline are
 * placed from it, and the outline's end then moves it on. The road level is carried along in the
 * same loop.
 */
#include "road/road_layout.hpp"

#include <cmath>

#include "road/road_creator.hpp"
#include "road/segment_templates.hpp"

namespace {

/// Where a segment goes: what RoadCreator gives its root.
struct Placement {
    rt::Vec2 position;
    float rotation = 0;
    float scale = 1;
    bool mirrored = false;

    // Mirrors and scales first, then rotates anticlockwise, then moves. Mirrored, at scale 2,
    // rotation 90 and position (0, 0), local (1, 3) becomes (-2, 6) and lands at (-6, -2).
    rt::Vec2 ToWorld(rt::Vec2 local) const {
        const rt::Vec2 scaled{(mirrored ? -local.x : local.x) * scale, local.y * scale};
        const float radians = rotation * rt::kDegToRad;
        const float c = std::cos(radians), s = std::sin(radians);
        return position + rt::Vec2{c * scaled.x - s * scaled.y, s * scaled.x + c * scaled.y};
    }
};

// Mirroring reverses the direction in which a piece's corners run, so users of the result must not
// count on one winding.
LaidBand Place(const SegmentBand& band, const Placement& placement, int segment, bool upper) {
    LaidBand laid{segment, band.leg, upper, {}, std::nullopt};
    for (const segment_parts::Polygon& piece : band.pieces) {
        segment_parts::Polygon& placed = laid.pieces.emplace_back();
        for (rt::Vec2 corner : piece) placed.push_back(placement.ToWorld(corner));
    }
    if (band.centreLine) {
        laid.centreLine = {placement.ToWorld(band.centreLine->first), placement.ToWorld(band.centreLine->second)};
    }
    return laid;
}

bool IsRoadCode(int code) {
    return code >= static_cast<int>(kFirstRoadType) && code <= static_cast<int>(kLastRoadType);
}

}  // namespace

std::optional<RoadLayout> LayOutRoad(const std::vector<int>& codes, float scale) {
    RoadLayout layout{{}, road_geometry::kRoadWidth * scale};
    Placement next{RoadCreator::kFirstRoadPosition.xy(), 0, scale, false};
    bool upper = false;
    for (std::size_t index = 0; index < codes.size(); ++index) {
        if (!IsRoadCode(codes[index])) return std::nullopt;
        const auto kind = static_cast<RoadTypes>(codes[index]);
        // Dereferenced without a check because IsRoadCode has let through only codes that
        // OutlineOf knows.
        const SegmentOutline outline = *OutlineOf(kind);
        Placement placement = next;
        placement.mirrored = IsLeftHand(kind);
        const bool isBackTurn = kind == RoadTypes::LeftBackTurn || kind == RoadTypes::RightBackTurn;
        for (const SegmentBand& band : outline.bands) {
            // The comparison below flips the level for this one leg, so the last part of a back
            // turn's exit already has the level that the next segment starts on.
            const bool afterLevelChange = band.leg == SegmentLeg::BackTurnExitAfter;
            layout.bands.push_back(Place(band, placement, static_cast<int>(index), upper != afterLevelChange));
        }
        if (isBackTurn) upper = !upper;
        next.position = placement.ToWorld(outline.endPosition);
        // A mirrored segment bends the other way: an exit rotation of -90 adds 90 here.
        next.rotation += placement.mirrored ? -outline.endRotation : outline.endRotation;
    }
    return layout;
}
