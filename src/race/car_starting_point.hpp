#pragma once
// The start grid's origin: an object that stands on the race's start segment
// (the road creator's third), moving there each time the road creator lays
// one, wherever a level's road puts it. The car factory places the grid
// around it.

namespace rt {
class Object;
class World;
}  // namespace rt

class RoadCreator;

/// A new object in the world that follows the start segment of `roads`.
rt::Object& CreateCarStartingPoint(rt::World& world, RoadCreator& roads);
