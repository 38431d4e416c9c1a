#pragma once
// The scenery themes, once per scene: each level names one (`scene` in the
// level table, 1 to the number of themes), which gives the race its ground
// behind the road and the look of its road surfaces. The road creator asks
// for the level's theme as it lays a road; a theme out of range, or the one
// already shown, changes nothing.
//
// A theme re-skins the named sprite holders of every road segment, those on
// the road and those waiting in the pool. Segments the pool makes later (it
// grows when a long road needs more) are dressed as the road creator lays
// them, so a road never mixes two themes.

#include <vector>

#include "foundation/scene_singleton.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/graphics.hpp"

namespace rt {
class SpriteRenderer;
}  // namespace rt

class RoadObject;

/// A full turn's surface comes in two halves.
struct FullTurnLook {
    rt::SpriteRef firstHalf;
    rt::SpriteRef secondHalf;
};

/// The pieces of a back turn, which has a surface for each of its legs and its crossing.
struct BackTurnLook {
    rt::SpriteRef enterLeg;
    rt::SpriteRef loop;
    rt::SpriteRef exitLeg;
    rt::SpriteRef crossingUnder;
    rt::SpriteRef crossingOver;
};

class CarSceneManager : public Quorvane::SceneSingleton<CarSceneManager> {
public:
    // One entry per theme, in theme order; bgList sets the number of themes.
    std::vector<rt::SpriteRef> bgList;
    std::vector<rt::SpriteRef> straightList;
    std::vector<rt::SpriteRef> turnList;
    std::vector<FullTurnLook> fullTurnList;
    std::vector<rt::SpriteRef> scalerList;
    std::vector<BackTurnLook> backTurnList;

    /// The ground behind the road, on the race camera.
    rt::Ref<rt::SpriteRenderer> bg;
    /// The theme shown, from 1; 0 before the first.
    int sceneType = 0;

    /// Shows that theme, when it is one of the list and not the one shown.
    void Refresh(int sceneType);
    /// Gives one segment the current theme's look (nothing before the first theme).
    void Dress(RoadObject& road) const;

    /// The themes drawn for the game: 1 city, 2 desert, 3 snow.
    void LoadGameThemes();

private:
    void DressAllSegments() const;
};
