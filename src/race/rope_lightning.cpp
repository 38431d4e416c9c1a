/*
 * Adds a particle burst and, for the player's rope, a shock sound to the moment of attaching, then
 * lets Rope connect the pin; Hide and OnDisable both end the sound through StopShock.
 */
#include "race/rope_lightning.hpp"

#include "platform/render/particle_emitter.hpp"
#include "race/pin.hpp"
#include "services/sound_manager.hpp"

void RopeLightning::OnPinAttached() {
    Pin* pin = PinToConnect();
    if (pinLightning && pin) {
        pinLightning->GetObject().SetPosition(pin->GetObject().Position());
        pinLightning->Play();
    }
    if (IsPlayer()) SoundManager::PlayLightningShock(kShockFadeSeconds);
    Rope::OnPinAttached();
}

void RopeLightning::Hide() {
    StopShock();
    Rope::Hide();
}

void RopeLightning::OnDisable() { StopShock(); }

void RopeLightning::StopShock() const {
    if (IsPlayer()) SoundManager::StopLightningShock(kShockFadeSeconds);
}
