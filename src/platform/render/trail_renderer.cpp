/*
 * Records where a moving object has been and draws a strip through those places. Advance drops
 * expired points from the front of the buffer and appends new ones at the back, so the buffer
 * stays ordered by age. Draw copies the points with their current ages into a path, adds the
 * object's position as its head, and has the strip turn that path into triangles.
 */
#include "platform/render/trail_renderer.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

constexpr float kSamePlace = 1e-5f;  // the head adds nothing on top of the last point

// The sprite's part of its texture, in fractions of the texture.
RectF AreaInTexture(const Sprite& sprite, const Texture& texture) {
    const float width = static_cast<float>(texture.Width()), height = static_cast<float>(texture.Height());
    return {sprite.source.x / width, sprite.source.y / height, sprite.source.w / width, sprite.source.h / height};
}

}  // namespace

void TrailRenderer::Advance(const Time& time) {
    const double now = time.TimeSinceStart();
    while (!points_.Empty() && now - points_.Front().bornAt >= look_.lifetime) points_.PopFront();
    // Expiry comes before this return, so a trail that has stopped emitting still shrinks.
    if (!emitting_) return;
    const Vec2 here = GetObject().Position().xy();
    if (points_.Empty()) {
        points_.PushBack({here, now, 0});
    } else if (const float step = Distance(here, points_.Back().position); step >= minVertexDistance_) {
        // Distance adds up from point to point and is not reset when old points go, which keeps a
        // tiled pattern in place. It restarts at 0 once the buffer has run empty.
        points_.PushBack({here, now, points_.Back().distance + step});
    }
}

void TrailRenderer::CollectPath(double now) {
    path_.clear();
    for (std::size_t i = 0; i < points_.Size(); ++i) {
        const Point& point = points_[i];
        path_.push_back({point.position, static_cast<float>(now - point.bornAt), point.distance});
    }
    const Vec2 here = GetObject().Position().xy();
    if (!emitting_ || path_.empty()) return;
    // The head fills the gap to the last recorded point: with a minimum distance of 0.1, an object
    // 0.06 further on has no new point yet, but the strip still reaches it.
    if (const float step = Distance(here, path_.back().position); step > kSamePlace) {
        path_.push_back({here, 0, path_.back().distance + step});
    }
}

Bounds TrailRenderer::WorldBounds() const {
    const Vec2 here = GetObject().Position().xy();
    Bounds box{here, here};
    for (std::size_t i = 0; i < points_.Size(); ++i) box.Encapsulate(points_[i].position);
    // The strip reaches half its width to either side of the path, and the width at any age lies
    // between the two end values.
    return box.Expanded(std::max(look_.startWidth, look_.endWidth) * 0.5f);
}

const Texture* TrailRenderer::DrawnTexture() const {
    return texture_ && !texture_->standIn ? texture_->texture.get() : nullptr;
}

void TrailRenderer::Draw(Graphics& graphics, const Affine2& worldToTarget) {
    CollectPath(GetWorld().Time().TimeSinceStart());
    const Texture* texture = DrawnTexture();
    strip_.Build(path_, look_, GetColor(), worldToTarget,
                 texture ? AreaInTexture(*texture_, *texture) : RectF{0, 0, 1, 1});
    if (!strip_.Vertices().empty()) graphics.DrawGeometry(texture, strip_.Vertices(), strip_.Indices());
}

}  // namespace rt
