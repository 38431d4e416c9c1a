#include "race/rope_lightning.hpp"

#include "platform/render/particle_emitter.hpp"
#include "race/pin.hpp"

void RopeLightning::OnPinAttached() {
    Pin* pin = PinToConnect();
    if (pinLightning && pin) {
        pinLightning->GetObject().SetPosition(pin->GetObject().Position());
        pinLightning->Play();
    }
    Rope::OnPinAttached();
}
