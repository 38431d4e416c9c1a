#pragma once
// Between the runtime's types and Box2D's: vectors, body kinds, and the
// handles that fixtures and joints carry in their user data. Only the
// physics sources include this (and so Box2D).

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>

#include <cstdint>

#include "platform/physics/collider2d.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace rt {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ToVec2(const b2Vec2& v) { return {v.x, v.y}; }

inline b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

// A handle is two 32-bit words; user data has room for both on the 64-bit
// targets the game ships for.
static_assert(sizeof(std::uintptr_t) >= sizeof(Handle), "user data must hold a whole handle");

inline std::uintptr_t PackHandle(Handle handle) {
    return (static_cast<std::uintptr_t>(handle.generation) << 32) | handle.index;
}

inline Handle UnpackHandle(std::uintptr_t packed) {
    return {static_cast<std::uint32_t>(packed & 0xFFFFFFFFu), static_cast<std::uint32_t>(packed >> 32)};
}

/// What a handle packed in user data names now, or null once it is gone.
template <class T>
T* EntityFrom(std::uintptr_t packed) {
    return static_cast<T*>(HandleTable::Shared().Get(UnpackHandle(packed)));
}

inline Collider2D* ColliderOf(b2Fixture& fixture) {
    return EntityFrom<Collider2D>(fixture.GetUserData().pointer);
}

}  // namespace rt
