#pragma once
// A ribbon left behind a moving object (a wheel's skid mark): a point is
// recorded each time the object has moved minVertexDistance from the last
// one, and each point lasts `lifetime` seconds of game time. It is drawn as a
// strip through the points and the object's current position, the width and
// colour going from the start values at the object (age 0) to the end values
// at points `lifetime` old, so the tail thins and fades as it ages rather than
// popping off.
//
// Points are kept in world space and advance in the RenderSystem's Animate
// pass while the trail is enabled; Clear costs nothing, so a pooled trail can
// be cleared and moved as often as it likes.

#include <vector>

#include "platform/render/graphics.hpp"
#include "platform/render/renderer.hpp"
#include "platform/core/ring_buffer.hpp"

namespace rt {

class TrailRenderer : public Renderer {
public:
    struct Point {
        Vec2 position;
        double bornAt = 0;  // game seconds since the world started
    };

    /// How long each point lasts, in game seconds.
    float Lifetime() const { return lifetime_; }
    void SetLifetime(float seconds) { lifetime_ = seconds; }
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    float StartWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float EndWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    Color StartColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    Color EndColor() const { return endColor_; }
    void SetEndColor(Color color) { endColor_ = color; }
    /// Off: no new points; the ones there age out as usual.
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }

    /// Forgets every point, at once.
    void Clear() { points_.Clear(); }
    /// Oldest first.
    std::size_t PointCount() const { return points_.Size(); }
    const Point& PointAt(std::size_t index) const { return points_[index]; }

    Bounds WorldBounds() const override;
    void Draw(Graphics& graphics, const Affine2& worldToTarget) override;
    bool Advances() const override { return true; }
    void Advance(const Time& time) override;

private:
    /// The points and, when it has moved off the last one, the object's
    /// position now, each with its age, into the reused path.
    void CollectPath(double now);
    void BuildStrip(const Affine2& worldToTarget);

    float lifetime_ = 5;
    float minVertexDistance_ = 0.1f;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    bool emitting_ = true;
    RingBuffer<Point> points_;

    // Rebuilt for every draw into storage kept from frame to frame.
    struct PathPoint {
        Vec2 position;
        float age = 0;
    };
    std::vector<PathPoint> path_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace rt
