#pragma once
// The level progress bar of a race: the level being raced at its left end,
// the next one at its right, filled as the player's car nears the finish.

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Image;
class Text;
}  // namespace rt

class Car;
class RoadCreator;

class LevelPanelHandler : public Quorvane::BaseBehaviour {
public:
    // Parts of the panel's own tree, set as the HUD is built.
    rt::Text* startText = nullptr;
    rt::Text* endText = nullptr;
    /// A filled image.
    rt::Image* progressImage = nullptr;
    /// The road the cars race on; its finish sets the bar's scale.
    rt::Ref<const RoadCreator> roadCreator;

    /// Shows the bar for the selected level, empty.
    void Initialize();
    /// Fills the bar to the car's progress and returns the fill as the bar holds it.
    float UpdateProgress(const Car& car);
    void HideLevelPanel();
};
