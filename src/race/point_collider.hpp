#pragma once
// A trigger area tagged "IndexPoint" by a turn's number label. A car passing
// it records that it got past the turn's point; a sort changer also moves
// the car between the lower and the upper road level where the road crosses
// itself.

#include "platform/core/behaviour.hpp"

class PointIndexText;
class RoadObject;

class PointCollider : public rt::Behaviour {
public:
    static constexpr const char* kTag = "IndexPoint";

    // Parts of the turn's own tree, set by its template.
    PointIndexText* PointIndex = nullptr;
    bool IsSortChanger = false;

    /// The segment the point belongs to, or null.
    RoadObject* Road() const;
};
