#pragma once
// A straight stretch of road, with direction arrows that only a tutorial or
// a special level would show.

#include <vector>

#include "road/road_object.hpp"

class RoadStraight : public RoadObject {
public:
    static constexpr std::string_view PoolKind() { return "RoadStraight"; }

    // Parts of the segment's own tree, set by its template.
    rt::Object* arrows = nullptr;
    std::vector<rt::SpriteRenderer*> arrowSprites;

    bool HasForce() const { return hasForce_; }
    void SetHasForce(bool hasForce) { hasForce_ = hasForce; }

    RoadTypes GetRoadType() const override { return RoadTypes::Straight; }
    void Init() override;
    void ChangeSortLayer(std::string_view layerName) override;

private:
    bool hasForce_ = false;
};
