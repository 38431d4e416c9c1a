#pragma once
// The trigger across the finish segment. Only the player's car crossing it
// ends the race as won; computer drivers pass it unnoticed.

#include "platform/core/behaviour.hpp"

class RoadFinishLine : public rt::Behaviour {
public:
    void OnTriggerEnter2D(rt::Collider2D& other) override;
};
