#pragma once
// What the race scene and the drive mode's scene are both made of: the
// scene objects they find or add, the pool rows of the road and the cars,
// and the look of the camera over the road; and the sound every scene of the
// game has.

#include <string>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace scene_parts {

/// How much of the world the camera over the road shows: half its height, in world units.
inline constexpr float kRoadCameraHalfHeight = 10;
/// What the camera shows where there is no road.
inline constexpr rt::Color kGrass{0.33f, 0.55f, 0.33f, 1};

/// The world's behaviour of class T, or one added on a new object of that name.
template <class T>
T& FindOrCreate(rt::World& world, std::string name) {
    if (T* found = world.FindObjectOfType<T>(true)) return *found;
    return world.CreateObject(std::move(name)).template AddComponent<T>();
}

/// Adds the rows of every road segment, car, pin joint and tyre mark to the
/// scene's pool (made when the scene has none).
void AddRacePoolRows(rt::World& world);

/// The scene's SoundManager, added with its emitters' pool row when the
/// scene has none. A world without audio yet gets the sound device's.
void EnsureSoundManager(rt::World& world);

}  // namespace scene_parts
