/*
 * Keeps layer names and a symmetric collision matrix, one 32-bit row per layer. Bit b of meets_[a]
 * says whether a meets b; SetLayerCollision writes both rows, so LayerCollision can read just one.
 */
#include "platform/physics/physics_layers.hpp"

namespace rt {
namespace {

const std::string kUnnamed;

}  // namespace

PhysicsLayers::PhysicsLayers() {
    meets_.fill(0xFFFFFFFFu);
    names_[kDefault] = "Default";
}

int PhysicsLayers::Add(std::string_view name) {
    if (const int existing = IndexOf(name); existing >= 0) return existing;
    for (int layer = 0; layer < kCount; ++layer) {
        if (!names_[layer].empty()) continue;
        names_[layer] = std::string(name);
        return layer;
    }
    return -1;
}

int PhysicsLayers::IndexOf(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int layer = 0; layer < kCount; ++layer) {
        if (names_[layer] == name) return layer;
    }
    return -1;
}

const std::string& PhysicsLayers::NameOf(int layer) const { return InRange(layer) ? names_[layer] : kUnnamed; }

LayerMask PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
    LayerMask mask;
    for (std::string_view name : names) mask = mask | LayerMask::Of(IndexOf(name));
    return mask;
}

void PhysicsLayers::SetLayerCollision(int a, int b, bool meet) {
    if (!InRange(a) || !InRange(b)) return;
    if (meet) {
        // Layers 3 and 5 set bit 5 in row 3 and bit 3 in row 5.
        meets_[a] |= 1u << b;
        meets_[b] |= 1u << a;
    } else {
        meets_[a] &= ~(1u << b);
        meets_[b] &= ~(1u << a);
    }
    // Rises even when the bits were already so; a needless refilter costs time, not correctness.
    ++revision_;
}

void PhysicsLayers::IgnoreAllCollisions(int layer) {
    for (int other = 0; other < kCount; ++other) SetLayerCollision(layer, other, false);
}

bool PhysicsLayers::LayerCollision(int a, int b) const {
    return InRange(a) && InRange(b) && (meets_[a] & (1u << b)) != 0;
}

}  // namespace rt
