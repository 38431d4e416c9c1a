#include "platform/render/trail_renderer.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

constexpr float kSamePlace = 1e-5f;  // the head adds nothing on top of the last point

}  // namespace

void TrailRenderer::Advance(const Time& time) {
    const double now = time.TimeSinceStart();
    while (!points_.Empty() && now - points_.Front().bornAt >= lifetime_) points_.PopFront();
    if (!emitting_) return;
    const Vec2 here = GetObject().Position().xy();
    if (points_.Empty() || Distance(here, points_.Back().position) >= minVertexDistance_) {
        points_.PushBack({here, now});
    }
}

void TrailRenderer::CollectPath(double now) {
    path_.clear();
    for (std::size_t i = 0; i < points_.Size(); ++i) {
        path_.push_back({points_[i].position, static_cast<float>(now - points_[i].bornAt)});
    }
    const Vec2 here = GetObject().Position().xy();
    if (emitting_ && !path_.empty() && Distance(here, path_.back().position) > kSamePlace) path_.push_back({here, 0});
}

Bounds TrailRenderer::WorldBounds() const {
    const Vec2 here = GetObject().Position().xy();
    Bounds box{here, here};
    for (std::size_t i = 0; i < points_.Size(); ++i) box.Encapsulate(points_[i].position);
    return box.Expanded(std::max(startWidth_, endWidth_) * 0.5f);
}

void TrailRenderer::Draw(Graphics& graphics, const Affine2& worldToTarget) {
    CollectPath(GetWorld().Time().TimeSinceStart());
    if (path_.size() < 2) return;
    BuildStrip(worldToTarget);
    graphics.DrawGeometry(nullptr, vertices_, indices_);
}

void TrailRenderer::BuildStrip(const Affine2& worldToTarget) {
    const std::size_t count = path_.size();
    vertices_.clear();
    indices_.clear();
    Vec2 side{0, 1};
    for (std::size_t i = 0; i < count; ++i) {
        // Across the averaged direction through the point, so bends stay as wide as straights.
        const Vec2 along = path_[std::min(i + 1, count - 1)].position - path_[i > 0 ? i - 1 : 0].position;
        if (along.SqrLength() > kSamePlace * kSamePlace) side = Vec2{-along.y, along.x}.Normalized();
        const float t = lifetime_ > 0 ? Clamp01(path_[i].age / lifetime_) : 1.0f;
        const Vec2 offset = side * (Lerp(startWidth_, endWidth_, t) * 0.5f);
        const Color color = Tinted(Lerp(startColor_, endColor_, t));
        vertices_.push_back({worldToTarget.Apply(path_[i].position + offset), color, {t, 0}});
        vertices_.push_back({worldToTarget.Apply(path_[i].position - offset), color, {t, 1}});
    }
    for (int i = 0; i + 1 < static_cast<int>(count); ++i) {
        const int a = 2 * i;
        indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

}  // namespace rt
