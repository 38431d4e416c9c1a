#pragma once
// The race's screen furniture, on a canvas of their own (from
// ui/race_hud.json and ui/race_hud_row.json): a compact ranking list in the
// top-left corner, a slim level progress bar along the top edge and the ruby
// balance in the top-right corner, which the road's pickups add to. The race
// camera keeps the player's car and the pins of the coming turns in the
// middle of the screen, so the top band shows only road beyond them, while
// the bottom one shows the cars behind. Both panels start hidden; the race
// set-up shows and fills them.

#include "platform/core/ref.hpp"

namespace rt {
class Object;
class World;
}  // namespace rt

class Currency;
class LevelPanelHandler;
class RacingPanelHandler;
class RoadCreator;

struct RaceHud {
    /// The canvas, shown while a race runs; missing when the layout can't be read.
    rt::Ref<rt::Object> root;
    rt::Ref<RacingPanelHandler> racingBar;
    rt::Ref<LevelPanelHandler> levelBar;
    rt::Ref<Currency> rubyCounter;

    explicit operator bool() const { return static_cast<bool>(root); }
};

/// Builds the HUD in the world, measuring progress on `road`.
RaceHud BuildRaceHud(rt::World& world, const RoadCreator& road);
