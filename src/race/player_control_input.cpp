/*
 * Copies the current screen touch state into the fling flag on each drive call.
 */
#include "race/player_control_input.hpp"

#include "race/input_manager.hpp"

void PlayerControlInput::Drive(Car& /*car*/) { IsFlinging = InputManager::ScreenTouching(); }
