/*
 * Scales a sprite each frame to fill a camera's view. AddGroundBackdrop makes it a child of the
 * camera, so only its size needs correcting; until a sprite is set from outside, LateUpdate does
 * nothing.
 */
#include "road/ground_backdrop.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace {
constexpr const char* kBottomLayer = "Background";
// In front of the camera, as everything it shows.
constexpr float kDepth = 10;
}  // namespace

void GroundBackdrop::LateUpdate() {
    if (!picture || !lens || !picture->GetSprite()) return;
    const rt::Vec2 art = picture->GetSprite()->SizeInUnits();
    if (art.x <= 0 || art.y <= 0) return;
    const float viewHeight = 2 * lens->OrthographicSize();
    const float viewWidth = viewHeight * lens->Aspect();
    // The larger ratio covers both directions without stretching the art: a view 20 by 10 over art
    // 5 by 5 gives max(4, 2) * 1.1 = 4.4.
    const float cover = std::max(viewWidth / art.x, viewHeight / art.y) * kMargin;
    GetObject().SetLocalScale({cover, cover, 1});
}

GroundBackdrop& AddGroundBackdrop(rt::Camera& lens) {
    rt::Object& object = lens.GetWorld().CreateObject("Ground", &lens.GetObject());
    object.SetLocalPosition({0, 0, kDepth});
    auto& picture = object.AddComponent<rt::SpriteRenderer>();
    picture.SetSortingLayerName(kBottomLayer);
    auto& backdrop = object.AddComponent<GroundBackdrop>();
    backdrop.picture = &picture;
    backdrop.lens = &lens;
    return backdrop;
}
