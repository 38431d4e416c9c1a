#pragma once
// The triangles a trail is drawn with: a quad between each two points of its
// path, as wide and as coloured as their ages make them (the start values at
// age 0, the end values at the lifetime), each point's edges set across the
// averaged direction through it so bends stay as wide as straights.
//
// Texture coordinates: v runs 0..1 across the strip, u along it with the
// distance the object went, growing from the tail towards the object.
// Stretched, u runs 0..1 from the oldest point to the newest. Tiled, a tile
// begins every tileLength world units of distance counted from where the
// trail began, so the pattern stays put on the road while the tail ages out
// and the head moves on. SDL refuses a whole draw with a coordinate outside
// 0..1 and cannot repeat a texture, so the strip is cut where a tile ends:
// the quad up to the cut ends at u 1, the one after it starts at u 0.

#include <span>
#include <vector>

#include "platform/core/affine2.hpp"
#include "platform/render/graphics.hpp"

namespace rt {

enum class TrailTextureMode {
    Stretch,  // once over the whole trail
    Tile,     // once every tileLength world units, like a tyre's tread
};

struct TrailPathPoint {
    Vec2 position;        // world units
    float age = 0;        // game seconds
    double distance = 0;  // world units the object went, from where the trail began to here
};

/// How a trail is drawn, whatever its points.
struct TrailLook {
    float lifetime = 5;  // game seconds; the age at which the end values are reached
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    TrailTextureMode textureMode = TrailTextureMode::Stretch;
    float tileLength = 1;  // world units, above 0
};

class TrailStrip {
public:
    /// The strip through `path` (oldest first, at least two points for
    /// anything to draw), in the target's pixels, every colour times `tint`,
    /// the texture coordinates brought into `textureArea` (fractions of the
    /// texture: the sprite's part of it).
    void Build(std::span<const TrailPathPoint> path, const TrailLook& look, Color tint, const Affine2& worldToTarget,
               RectF textureArea = {0, 0, 1, 1});

    /// Four corners per quad: the edges at its older end, then at its newer end.
    std::span<const Vertex> Vertices() const { return vertices_; }
    std::span<const int> Indices() const { return indices_; }

private:
    // The strip across one place on the path.
    struct Section {
        Vec2 left, right;  // target pixels
        Color color;
        double along;      // u before it is brought into its tile
    };

    void AddSections(std::span<const TrailPathPoint> path, const TrailLook& look, Color tint,
                     const Affine2& worldToTarget);
    void AddTileEnds(Section older, const Section& newer);
    void AddQuad(const Section& older, const Section& newer, TrailTextureMode mode, RectF textureArea);

    std::vector<Section> sections_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace rt
