#pragma once
// The yard's screens of idle income: the offer of the gold earned while the
// game was closed, the speed x2 booster's shop and the gas exchange, built
// under `parent` and handed to the yard, which opens them.

namespace rt {
class Object;
class World;
}  // namespace rt

class MainPanel;

/// A screen whose layout cannot be read is left out (logged); its button then opens nothing.
void BuildIdleIncomeScreens(rt::World& world, rt::Object& parent, MainPanel& yard);
