#pragma once
// Marks the root of the in-race interface (the race HUD): the game flow holds
// it, shows it when a race starts and hides it on the way home.

#include "foundation/base_behaviour.hpp"

class GamePanel : public Quorvane::BaseBehaviour {};
