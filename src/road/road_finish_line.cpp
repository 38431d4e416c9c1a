/*
 * Narrows trigger contacts down to the player's car, then tells the race before starting the
 * segment's celebration.
 */
#include "road/road_finish_line.hpp"

#include "platform/physics/collider2d.hpp"
#include "platform/core/object.hpp"
#include "race/car.hpp"
#include "race/race_host.hpp"
#include "road/road_finish.hpp"
#include "road/road_tags.hpp"

void RoadFinishLine::OnTriggerEnter2D(rt::Collider2D& other) {
    rt::Object& crossing = other.GetObject();
    if (!crossing.CompareTag(road_tags::kCar)) return;
    const Car* car = crossing.GetComponentInParent<Car>();
    if (!car || !car->IsPlayer()) return;
    if (RaceHost* race = RaceHost::Current()) race->OnPlayerCrossedFinishLine();
    // The RoadFinish is looked for on this trigger's parent; if it is not there, only the confetti
    // and sound are skipped.
    rt::Object* segment = GetObject().Parent();
    if (auto* finish = segment ? segment->GetComponent<RoadFinish>() : nullptr) finish->PlayConfetti();
}
