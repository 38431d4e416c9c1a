#pragma once
// The game's home: the car yard over the race scene. The yard's start button
// starts the current level's race; the race's end screen pays the race and
// goes home, where the yard shows again. A camera of the yard's own clears
// the screen behind it while no race runs.

namespace rt {
class World;
}

class MainPanel;

/// Null when the yard's layout can't be read (the reason is logged); the
/// race scene is built all the same.
MainPanel* BuildYard(rt::World& world);
