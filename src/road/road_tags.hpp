#pragma once
// The tags by which cars and segments tell each other's parts apart.

namespace road_tags {
/// A segment's root, whose gate reports cars entering.
inline constexpr const char* kRoad = "Road";
/// A wall piece: touching it wrecks a car.
inline constexpr const char* kRoadWall = "RoadWall";
inline constexpr const char* kCar = "Car";
}  // namespace road_tags
