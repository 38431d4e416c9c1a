#pragma once
// A ribbon left behind a moving object (a wheel's skid mark): a point is
// recorded each time the object has moved minVertexDistance from the last
// one, and each point lasts `lifetime` seconds of game time. It is drawn as a
// strip through the points and the object's current position, the width and
// colour going from the start values at the object (age 0) to the end values
// at points `lifetime` old, so the tail thins and fades as it ages rather than
// popping off.
//
// A texture, when it has one, is drawn along the strip and tinted by those
// colours: stretched once over it, or tiled every tileLength world units of
// the way the object went, fixed to the ground like a tyre's tread (see
// trail_strip.hpp). Without one, or with the stand-in for an image that could
// not be read, the strip is plain colour.
//
// Points are kept in world space and advance in the RenderSystem's Animate
// pass while the trail is enabled; Clear costs nothing, so a pooled trail can
// be cleared and moved as often as it likes.

#include <vector>

#include "platform/render/graphics.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/trail_strip.hpp"
#include "platform/core/ring_buffer.hpp"

namespace rt {

class TrailRenderer : public Renderer {
public:
    struct Point {
        Vec2 position;
        double bornAt = 0;    // game seconds since the world started
        double distance = 0;  // world units the object went from the trail's first point to here
    };

    /// How long each point lasts, in game seconds.
    float Lifetime() const { return look_.lifetime; }
    void SetLifetime(float seconds) { look_.lifetime = seconds; }
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    float StartWidth() const { return look_.startWidth; }
    void SetStartWidth(float width) { look_.startWidth = width; }
    float EndWidth() const { return look_.endWidth; }
    void SetEndWidth(float width) { look_.endWidth = width; }
    Color StartColor() const { return look_.startColor; }
    void SetStartColor(Color color) { look_.startColor = color; }
    Color EndColor() const { return look_.endColor; }
    void SetEndColor(Color color) { look_.endColor = color; }
    /// Off: no new points; the ones there age out as usual.
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }

    /// Null: plain colour.
    const SpriteRef& GetTexture() const { return texture_; }
    void SetTexture(SpriteRef texture) { texture_ = std::move(texture); }
    TrailTextureMode TextureMode() const { return look_.textureMode; }
    void SetTextureMode(TrailTextureMode mode) { look_.textureMode = mode; }
    /// World units of the way the object went per repeat of a tiled texture; above 0.
    float TileLength() const { return look_.tileLength; }
    void SetTileLength(float length) { look_.tileLength = length; }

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
    /// What the strip is drawn with: null for plain colour.
    const Texture* DrawnTexture() const;

    TrailLook look_;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    SpriteRef texture_;
    RingBuffer<Point> points_;

    // Rebuilt for every draw into storage kept from frame to frame.
    std::vector<TrailPathPoint> path_;
    TrailStrip strip_;
};

}  // namespace rt
