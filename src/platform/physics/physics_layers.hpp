#pragma once
// Physics layers: up to 32 named layers (an object's Layer() is the index)
// and the matrix of which layers meet. Every pair meets unless the game says
// otherwise; a layer that meets nothing is still seen by the overlap queries,
// which is how the drivers' guide areas work.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/layer_mask.hpp"

namespace rt {

class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;  // named "Default"; new objects start on it

    PhysicsLayers();

    /// Names the lowest unnamed layer and returns its index; a name already
    /// given returns its layer. -1 once all 32 are named.
    int Add(std::string_view name);
    /// The layer of that name, or -1.
    int IndexOf(std::string_view name) const;
    /// "" for an unnamed or out-of-range layer.
    const std::string& NameOf(int layer) const;
    /// The layers of those names; unknown names add nothing.
    LayerMask Mask(std::initializer_list<std::string_view> names) const;

    /// Both ways at once; out-of-range layers are ignored.
    void SetLayerCollision(int a, int b, bool meet);
    /// The layer meets no layer, itself included.
    void IgnoreAllCollisions(int layer);
    /// Layers out of range meet nothing.
    bool LayerCollision(int a, int b) const;

    /// Goes up with every change of the matrix, so the physics refilters its shapes.
    std::uint32_t Revision() const { return revision_; }

private:
    static bool InRange(int layer) { return layer >= 0 && layer < kCount; }

    std::array<std::string, kCount> names_;
    std::array<std::uint32_t, kCount> meets_;
    std::uint32_t revision_ = 0;
};

}  // namespace rt
