#pragma once
// What a level may fix to its road: one of the numbered scenery pieces on one
// of a segment's attach points, both counted from 1 in the level table. The
// table check holds the levels to these numbers.

/// Pieces 1 to kRoadCompCount; RoadComp::KeyOf gives each its pool key.
inline constexpr int kRoadCompCount = 6;
/// Every segment kind offers as many attach points, and the same ones.
inline constexpr int kAttachPointsPerSegment = 3;
