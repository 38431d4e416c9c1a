/*
 * Makes the object that marks the grid's origin and moves it by listening to the road creator.
 */
#include "race/car_starting_point.hpp"

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "race/racing_manager.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"

rt::Object& CreateCarStartingPoint(rt::World& world, RoadCreator& roads) {
    rt::Object& point = world.CreateObject("CarStartingPoint");
    roads.OnRoadCreated.Add(point, [&point](RoadObject& road) {
        // Every other segment leaves the point where it is, so position and rotation always come
        // from the same start segment.
        if (road.RoadCount() != RacingManager::kStartRoadIndex) return;
        point.SetPosition(road.GetObject().Position());
        point.SetRotation(road.GetObject().Rotation());
    });
    return point;
}
