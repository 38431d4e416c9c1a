// The numbered scenery pieces. Pieces 5 and 6 stand beside a straight and are
// drawn for its left side, facing the road; the road creator mirrors them for
// the other side.
#include <array>
#include <string>

#include "platform/render/graphics.hpp"
#include "platform/core/object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/core/world.hpp"
#include "race/race_layers.hpp"
#include "road/road_comp.hpp"
#include "road/segment_parts.hpp"
#include "road/segment_templates.hpp"

namespace {

constexpr std::array<const char*, kRoadCompCount> kPieceArt{"tree", "cones",        "rock",
                                                            "lamp", "tyre_barrier", "grandstand"};

}  // namespace

rt::Template RoadCompTemplate(int number) {
    const std::string name = RoadComp::KeyOf(number);
    const std::string art =
        segment_parts::SharedArt(std::string("scenery/") + kPieceArt[static_cast<std::size_t>(number - 1)]);
    return {name, [name, art](rt::World& world) -> rt::Object& {
                rt::Object& root = world.CreateObject(name);
                root.AddComponent<RoadComp>();
                auto& picture = root.AddComponent<rt::SpriteRenderer>();
                picture.SetSprite(rt::LoadSprite(art));
                picture.SetSortingLayerName(race_layers::kRoad);
                picture.SetSortingOrder(segment_parts::order::kScenery);
                return root;
            }};
}
