#pragma once
// The player's driver: any finger on the screen that did not go down on a
// button holds the car; lifting every finger lets go.

#include "race/base_control_input.hpp"

class PlayerControlInput final : public BaseControlInput {
public:
    bool IsPlayer() const override { return true; }
    void Drive(Car& car) override;
};
