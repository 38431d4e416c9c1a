#pragma once
// The pool row of the sound emitters. A race hears at most about six sounds
// at once (the motor, a screech or the rope's lightning, a countdown beat or
// an explosion, the music); the row grows when a burst of menu sounds needs
// more, rather than leave one unheard.

#include <vector>

#include "foundation/object_pooler.hpp"

inline constexpr int kPooledSoundObjects = 8;

std::vector<Quorvane::ObjectPoolItem> SoundPoolRows();
