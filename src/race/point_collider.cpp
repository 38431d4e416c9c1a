/*
 * Reaches the road segment through the label, giving null without one.
 */
#include "race/point_collider.hpp"

#include "race/point_index_text.hpp"

RoadObject* PointCollider::Road() const { return PointIndex ? PointIndex->Road : nullptr; }
