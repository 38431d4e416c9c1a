// The ruby pickup: the ruby on the road, a sensor a little wider than it, and
// the "+1" label, hidden until the player's car collects it.
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/world_text.hpp"
#include "race/gem_item.hpp"
#include "race/race_layers.hpp"
#include "road/segment_parts.hpp"
#include "road/segment_templates.hpp"

namespace {

// Wide enough that a car passing over the ruby always touches it, narrow
// enough that one in the next lane does not.
constexpr float kTriggerRadius = 0.45f;
constexpr int kIconOrder = segment_parts::order::kLabel + 1;
constexpr int kAmountOrder = kIconOrder + 1;
constexpr int kAmountFontSize = 64;
constexpr float kAmountCharacterSize = 0.9f;
constexpr rt::Color kAmountColor{1, 0.86f, 0.3f, 1};

}  // namespace

rt::Template GemItemTemplate() {
    return {"GemItem", [](rt::World& world) -> rt::Object& {
                rt::Object& root = world.CreateObject("GemItem");
                auto& trigger = root.AddComponent<rt::CircleCollider2D>(kTriggerRadius);
                trigger.SetIsTrigger(true);
                rt::SpriteRenderer& icon =
                    segment_parts::AddSprite(root, "Icon", "sprites/ui/ruby.svg", {}, kIconOrder);
                rt::Object& label = segment_parts::AddChild(root, "Amount");
                label.SetActive(false);
                auto& amount = label.AddComponent<rt::WorldText>();
                amount.SetFontSize(kAmountFontSize);
                amount.SetCharacterSize(kAmountCharacterSize);
                amount.SetBold(true);
                amount.SetColor(kAmountColor);
                amount.SetAnchor(rt::TextAnchor::LowerCenter);
                amount.SetSortingLayerName(race_layers::kRoad);
                amount.SetSortingOrder(kAmountOrder);
                auto& gem = root.AddComponent<GemItem>();
                gem.icon = &icon;
                gem.collectedAmount = &amount;
                gem.trigger = &trigger;
                return root;
            }};
}
