#pragma once
// The yard's screens of rewards: the lucky wheel with its box screen, and
// the sign-in, built under `parent` and handed to the yard, which opens them.

namespace rt {
class Object;
class World;
}  // namespace rt

class MainPanel;

/// A screen whose layout cannot be read is left out (logged); its button then opens nothing.
void BuildRewardScreens(rt::World& world, rt::Object& parent, MainPanel& yard);
