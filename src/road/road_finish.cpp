/*
 * Moves the finish line's sprite to the new road level along with the segment, and plays the
 * closing sound even when no confetti is set.
 */
#include "road/road_finish.hpp"

#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "services/sound_manager.hpp"

void RoadFinish::ChangeSortLayer(std::string_view layerName) {
    RoadObject::ChangeSortLayer(layerName);
    if (finishLine) finishLine->SetSortingLayerName(layerName);
}

void RoadFinish::PlayConfetti() {
    if (confetti) confetti->Play();
    SoundManager::PlaySound(AudioTypes::GameEnd);
}
