/*
 * Recolours the car's picture each frame by hue, leaving its alpha as it is.
 */
#include "race/rainbow_tint.hpp"

#include <cmath>

#include "foundation/color_hsv.hpp"
#include "foundation/time_manager.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "race/car.hpp"
#include "race/game_manager.hpp"

void RainbowTint::Update() {
    if (!picture || (car && car->IsDeath)) return;
    const GameManager* game = GameManager::Instance();
    // fmod wraps the own clock: 0.9 plus 0.4 s at 0.5 gives 0.1.
    hue_ = game ? game->RainbowHue() : std::fmod(hue_ + Quorvane::TimeManager::DeltaTime() * cyclesPerSecond, 1.0f);
    picture->SetColor(Quorvane::ColorHSV(hue_, saturation, 1, picture->GetColor().a));
}
