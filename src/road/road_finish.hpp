#pragma once
// The last segment of a level's road: a straight with the finish line across
// it and the confetti and fanfare that greet the player's car.

#include "road/road_object.hpp"

namespace rt {
class ParticleEmitter;
}

class RoadFinish : public RoadObject {
public:
    static constexpr std::string_view PoolKind() { return "RoadFinish"; }

    // Parts of the segment's own tree, set by its template.
    rt::ParticleEmitter* confetti = nullptr;
    rt::SpriteRenderer* finishLine = nullptr;

    RoadTypes GetRoadType() const override { return RoadTypes::Finish; }
    void ChangeSortLayer(std::string_view layerName) override;
    void PlayConfetti();
};
