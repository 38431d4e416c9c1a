#pragma once
// The world behind the gallery's canvas, in the band of screen below its
// panel: the camera, grass on the background layer, sprites on the road and
// car layers (one drawn over the other whatever their creation order, one
// mirrored, one turned), a world text and a particle emitter. The physics
// demo (gallery_physics_demo.hpp) drives in the middle of the band.

#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace rt {
class SpriteRenderer;
class World;
}  // namespace rt

/// The band is centred on the world's origin.
void BuildGalleryWorld(rt::World& world);

/// A new object at `at` drawing the gallery sprite `file` (under sprites/gallery/) on a sorting layer.
rt::SpriteRenderer& AddGallerySprite(rt::World& world, std::string name, std::string_view file, rt::Vec2 at,
                                     std::string_view sortingLayer);
