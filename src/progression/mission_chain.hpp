#pragma once
// The game's own chain of missions, in the order the player meets them.

#include <vector>

#include "progression/base_mission.hpp"

std::vector<BaseMission> GameMissionChain();
