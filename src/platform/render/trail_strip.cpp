#include "platform/render/trail_strip.hpp"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// A direction shorter than this gives no side to turn the edges to.
constexpr float kShortestDirection = 1e-5f;

// Where u is counted from and what makes one unit of it, in world units.
struct AlongScale {
    double origin;
    double unit;

    static AlongScale Of(std::span<const TrailPathPoint> path, const TrailLook& look) {
        const double first = path.front().distance;
        if (look.textureMode == TrailTextureMode::Tile) {
            // From the start of the tile the oldest point lies in, so u stays small on a long run.
            return {std::floor(first / look.tileLength) * look.tileLength, look.tileLength};
        }
        const double length = path.back().distance - first;
        return {first, length > 0 ? length : 1};
    }
    double Along(double distance) const { return (distance - origin) / unit; }
};

Vec2 InArea(RectF area, double u, float v) {
    return {Clamp01(area.x + area.w * static_cast<float>(u)), Clamp01(area.y + area.h * v)};
}

}  // namespace

void TrailStrip::Build(std::span<const TrailPathPoint> path, const TrailLook& look, Color tint,
                       const Affine2& worldToTarget, RectF textureArea) {
    sections_.clear();
    vertices_.clear();
    indices_.clear();
    if (path.size() < 2) return;
    AddSections(path, look, tint, worldToTarget);
    for (std::size_t i = 0; i + 1 < sections_.size(); ++i) {
        AddQuad(sections_[i], sections_[i + 1], look.textureMode, textureArea);
    }
}

void TrailStrip::AddSections(std::span<const TrailPathPoint> path, const TrailLook& look, Color tint,
                             const Affine2& worldToTarget) {
    const std::size_t count = path.size();
    const AlongScale scale = AlongScale::Of(path, look);
    Vec2 side{0, 1};
    for (std::size_t i = 0; i < count; ++i) {
        // Across the averaged direction through the point, so bends stay as wide as straights.
        const Vec2 direction = path[std::min(i + 1, count - 1)].position - path[i > 0 ? i - 1 : 0].position;
        if (direction.SqrLength() > kShortestDirection * kShortestDirection) {
            side = Vec2{-direction.y, direction.x}.Normalized();
        }
        const float t = look.lifetime > 0 ? Clamp01(path[i].age / look.lifetime) : 1.0f;
        const Vec2 offset = side * (Lerp(look.startWidth, look.endWidth, t) * 0.5f);
        const Section section{worldToTarget.Apply(path[i].position + offset),
                              worldToTarget.Apply(path[i].position - offset),
                              Modulate(Lerp(look.startColor, look.endColor, t), tint), scale.Along(path[i].distance)};
        if (look.textureMode == TrailTextureMode::Tile && !sections_.empty()) AddTileEnds(sections_.back(), section);
        sections_.push_back(section);
    }
}

// A section wherever a whole number of tiles ends between two.
void TrailStrip::AddTileEnds(Section older, const Section& newer) {
    for (double end = std::floor(older.along) + 1; end < newer.along; ++end) {
        const float f = static_cast<float>((end - older.along) / (newer.along - older.along));
        sections_.push_back({Lerp(older.left, newer.left, f), Lerp(older.right, newer.right, f),
                             Lerp(older.color, newer.color, f), end});
    }
}

void TrailStrip::AddQuad(const Section& older, const Section& newer, TrailTextureMode mode, RectF textureArea) {
    // The tile a quad lies in is the one its older end starts: a cut starts the next at 0.
    const double tile = mode == TrailTextureMode::Tile ? std::floor(older.along) : 0;
    const double olderU = older.along - tile, newerU = newer.along - tile;
    const int first = static_cast<int>(vertices_.size());
    vertices_.push_back({older.left, older.color, InArea(textureArea, olderU, 0)});
    vertices_.push_back({older.right, older.color, InArea(textureArea, olderU, 1)});
    vertices_.push_back({newer.left, newer.color, InArea(textureArea, newerU, 0)});
    vertices_.push_back({newer.right, newer.color, InArea(textureArea, newerU, 1)});
    // This split of the quad keeps SDL's software renderer on its triangle
    // path: the other diagonal turns an upright quad into a plain copy, which
    // loses a quarter turn of the texture.
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
}

}  // namespace rt
