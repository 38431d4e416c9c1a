/*
 * Makes the templates that build tyre-mark objects. WheelTrailTemplate turns a wheel number into a
 * kind, and its builder looks up that kind's MarkLook, creates a root with a WheelTrail, and has
 * AddLine make one child trail per line. The trails are collected in the WheelTrail's list,
 * through which it later clears, fades and recolours them.
 */
#include "race/wheel_trail_template.hpp"

#include <algorithm>
#include <string>

#include "platform/core/object.hpp"
#include "platform/render/graphics.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/core/world.hpp"
#include "race/wheel_trail.hpp"

namespace {

// Marks outlive their stay and fade: the fade-out, not age, takes them off.
constexpr float kMarkLifetime = WheelTrail::kStaySeconds + WheelTrail::kFadeSeconds + 0.5f;
constexpr int kMarkSortingOrder = -4;

struct MarkLook {
    int lines;         // side by side
    float lineGap;     // between line centres
    float width;
    rt::Color start;   // at the wheel
    rt::Color end;     // the oldest part
    const char* tread;  // the texture under sprites/trail/, tinted by the colours
    float treadLength;  // of road per repeat of the texture
};

// Kind 1 has no case of its own and takes the default look. A new kind needs a case here and a
// higher kWheelKinds, or the clamp in WheelTrailTemplate keeps it from being reached.
MarkLook LookOf(int wheel) {
    switch (wheel) {
        case 2: return {2, 0.08f, 0.05f, {0.12f, 0.12f, 0.14f, 0.55f}, {0.12f, 0.12f, 0.14f, 0.3f}, "ribbed.svg", 0.16f};
        case 3: return {1, 0, 0.16f, {0.08f, 0.08f, 0.1f, 0.6f}, {0.08f, 0.08f, 0.1f, 0.35f}, "block_tread.svg", 0.32f};
        case 4: return {1, 0, 0.1f, {0.35f, 1, 0.95f, 0.8f}, {0.7f, 0.3f, 1, 0.35f}, "neon.svg", 0.5f};
        default: return {1, 0, 0.1f, {0.15f, 0.15f, 0.17f, 0.5f}, {0.15f, 0.15f, 0.17f, 0.3f}, "rubber.svg", 0.4f};
    }
}

rt::TrailRenderer& AddLine(rt::World& world, rt::Object& root, const MarkLook& look, float x) {
    rt::Object& line = world.CreateObject("line", &root);
    line.SetLocalPosition({x, 0, 0});
    auto& trail = line.AddComponent<rt::TrailRenderer>();
    trail.SetLifetime(kMarkLifetime);
    trail.SetMinVertexDistance(0.08f);
    // Both ends get the same width, so a mark doesn't taper with age; only its colour changes
    // along its length.
    trail.SetStartWidth(look.width);
    trail.SetEndWidth(look.width);
    trail.SetStartColor(look.start);
    trail.SetEndColor(look.end);
    trail.SetTexture(rt::LoadSprite(std::string("sprites/trail/") + look.tread));
    trail.SetTextureMode(rt::TrailTextureMode::Tile);
    trail.SetTileLength(look.treadLength);
    trail.SetSortingLayerName("Car");
    trail.SetSortingOrder(kMarkSortingOrder);
    return trail;
}

}  // namespace

rt::Template WheelTrailTemplate(int wheel) {
    // Numbers outside the range fall to the nearest kind: 0 gives 1 and 9 gives 4.
    const int kind = std::clamp(wheel, 1, kWheelKinds);
    return {"WheelTrail" + std::to_string(kind), [kind](rt::World& world) -> rt::Object& {
                const MarkLook look = LookOf(kind);
                rt::Object& root = world.CreateObject("WheelTrail" + std::to_string(kind));
                auto& marks = root.AddComponent<WheelTrail>();
                for (int i = 0; i < look.lines; ++i) {
                    const float x = (static_cast<float>(i) - static_cast<float>(look.lines - 1) / 2) * look.lineGap;
                    marks.trail.push_back(&AddLine(world, root, look, x));
                }
                return root;
            }};
}
