#pragma once
// A straight with a look of its own. It counts as a straight for everyone
// who asks the kind: cars, drivers, the race and the placing of pieces.

#include "road/road_object.hpp"

class RoadScaler : public RoadObject {
public:
    static constexpr std::string_view PoolKind() { return "RoadScaler"; }

    RoadTypes GetRoadType() const override { return RoadTypes::Straight; }
};
