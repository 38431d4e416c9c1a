#pragma once
// One row of the race's ranking list on its backing: the car's rank, its
// picture and how far along the road it is.

#include "foundation/base_behaviour.hpp"
#include "platform/render/graphics.hpp"
#include "platform/core/math.hpp"

namespace rt {
class Image;
class Text;
}  // namespace rt

class RankingIndicatorHandler : public Quorvane::BaseBehaviour {
public:
    // Parts of the row's own tree, set as the HUD is built.
    rt::Image* carIcon = nullptr;
    rt::Text* rankingText = nullptr;
    /// A filled image: its fill is the car's progress.
    rt::Image* progressImage = nullptr;
    /// The row's own picture, behind the rest.
    rt::Image* backing = nullptr;

    /// `rank` is 1-based; `progress` is clamped to 0..1 by the image.
    void UpdateRanking(int rank, rt::Color textColor, const rt::SpriteRef& carSprite, float progress,
                       rt::Color progressColor, rt::Color backingColor);
};
