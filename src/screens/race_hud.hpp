#pragma once
// The race's screen furniture: the ranking list down the left side and the
// level progress bar across the top, on a canvas of their own (from
// ui/race_hud.json and ui/race_hud_row.json). Both panels start hidden; the
// race set-up shows and fills them.

namespace rt {
class Object;
class World;
}  // namespace rt

class LevelPanelHandler;
class RacingPanelHandler;
class RoadCreator;

struct RaceHud {
    /// The canvas, shown while a race runs; null when the layout can't be read.
    rt::Object* root = nullptr;
    RacingPanelHandler* racingBar = nullptr;
    LevelPanelHandler* levelBar = nullptr;

    explicit operator bool() const { return root != nullptr; }
};

/// Builds the HUD in the world, measuring progress on `road`.
RaceHud BuildRaceHud(rt::World& world, const RoadCreator& road);
