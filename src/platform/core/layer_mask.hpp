#pragma once
// A set of object layers (an object's Layer() is the index, 0..31): what a
// camera shows, and what the physics' overlap queries look for.

#include <cstdint>

namespace rt {

struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Of(int layer) { return {InRange(layer) ? 1u << layer : 0u}; }
    constexpr bool Contains(int layer) const { return InRange(layer) && (bits & (1u << layer)) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    static constexpr bool InRange(int layer) { return layer >= 0 && layer < 32; }
};

}  // namespace rt
