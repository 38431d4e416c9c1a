#pragma once
// The race's screen furniture, on a canvas of their own (from
// ui/race_hud.json and ui/race_hud_row.json): the ranking list in the
// bottom-left corner and the level progress bar along the bottom edge, out
// of the way of the road ahead, which mostly lies up the screen and to its
// sides. Both panels start hidden; the race set-up shows and fills them.

#include "platform/core/ref.hpp"

namespace rt {
class Object;
class World;
}  // namespace rt

class LevelPanelHandler;
class RacingPanelHandler;
class RoadCreator;

struct RaceHud {
    /// The canvas, shown while a race runs; missing when the layout can't be read.
    rt::Ref<rt::Object> root;
    rt::Ref<RacingPanelHandler> racingBar;
    rt::Ref<LevelPanelHandler> levelBar;

    explicit operator bool() const { return static_cast<bool>(root); }
};

/// Builds the HUD in the world, measuring progress on `road`.
RaceHud BuildRaceHud(rt::World& world, const RoadCreator& road);
