#pragma once
// The drive mode's scene: race layers, the pool rows of the road and the
// cars, the road creator, a camera over the car, the autopilot when asked
// for, and the DriveMode itself, added to a world that holds the game's
// managers.

namespace rt {
class World;
}  // namespace rt

class DriveMode;
struct DriveSettings;

DriveMode& BuildDriveScene(rt::World& world, const DriveSettings& settings);
