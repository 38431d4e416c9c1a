/*
 * Lays a trigger line with a picture and a word on the road segment where the best run ended, and
 * pops the picture when the player's car enters the trigger. ShowBestRun picks the segment and
 * ShowAt places the root on it or hides it. The pop scales the child picture, while ShowAt scales
 * the root, so the two don't overwrite each other.
 */
#include "screens/high_score_line.hpp"

#include <cmath>
#include <optional>

#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/world_text.hpp"
#include "race/car.hpp"
#include "road/road_creator.hpp"
#include "road/road_object.hpp"
#include "road/road_tags.hpp"
#include "road/segment_templates.hpp"
#include "screens/best_run.hpp"

namespace {

/// Over every picture of its road level, under the cars.
constexpr int kOverTheRoad = 100;
constexpr float kTriggerDepth = 0.4f;
constexpr float kLabelCharacterSize = 0.35f;
constexpr rt::Color kGold{1, 0.78f, 0.1f, 1};

// The word stands on the line's right-hand end, reading along the road.
constexpr rt::Vec3 kLabelPlace{road_geometry::kRoadWidth / 2 - 0.45f, 0.36f, 0};

}  // namespace

void HighScoreLine::ShowAt(const RoadObject* segment) {
    rt::Object& self = GetObject();
    self.SetActive(segment != nullptr);
    if (!segment) return;
    const rt::Object& start = segment->GetObject();
    self.SetPosition(start.Position());
    self.SetRotation(start.Rotation());
    // A mirrored turn keeps its size; the line needs no mirroring.
    const rt::Vec3 scale = start.LocalScale();
    // A segment scaled (-1, 1) gives the line (1, 1), so the word on it doesn't read backwards.
    self.SetLocalScale({std::abs(scale.x), std::abs(scale.y), 1});
    self.SetLayer(start.Layer());
    for (rt::Renderer* picture : {line, label}) {
        if (picture) picture->SetSortingLayerName(segment->GetSortingLayerName());
    }
}

void HighScoreLine::ShowBestRun(const RoadCreator& road) {
    const std::optional<int> index = BestRunRoadIndex(road.FinishRoadCount());
    const auto& segments = road.ActiveRoads();
    // The index must fall inside the laid segments: with 20 of them, 19 is the last that shows and
    // 20 hides the line.
    const bool laid = index && *index < static_cast<int>(segments.size());
    ShowAt(laid ? segments[static_cast<std::size_t>(*index)].Get() : nullptr);
}

void HighScoreLine::OnTriggerEnter2D(rt::Collider2D& other) {
    rt::Object& crossing = other.GetObject();
    if (!crossing.CompareTag(road_tags::kCar)) return;
    // The collider may sit on a child of the car, so the component is sought up the tree. Other
    // cars cross without a pop.
    const Car* car = crossing.GetComponentInParent<Car>();
    if (car && car->IsPlayer()) PlayNewBest();
}

// Grows the marker and lets it settle back, once per crossing.
void HighScoreLine::PlayNewBest() {
    rt::Object& marker = highscoreMarker ? *highscoreMarker : GetObject();
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    // A pop still running is stopped before the scale is set, or it would go on writing its own
    // scale over the new one.
    tweens.Stop(marker, kNewBestTween);
    marker.SetLocalScale(rt::Vec3::One() * kPopScale);
    tweens.ScaleTo(marker, rt::Vec3::One(), kPopSeconds, {.name = kNewBestTween, .ease = rt::Ease::EaseOutBack});
}

HighScoreLine& BuildHighScoreLine(rt::World& world) {
    rt::Object& root = world.CreateObject("HighScoreLine");
    root.AddComponent<rt::BoxCollider2D>(rt::Vec2{road_geometry::kRoadWidth, kTriggerDepth}).SetIsTrigger(true);
    auto& marker = root.AddComponent<HighScoreLine>();
    rt::Object& picture = world.CreateObject("Marker", &root);
    // The built marker is the picture, not the root, so the trigger keeps its size during a pop.
    // The word hangs under the picture and pops with it.
    marker.highscoreMarker = &picture;

    auto& line = picture.AddComponent<rt::SpriteRenderer>();
    line.SetSprite(rt::LoadSprite("sprites/road/best_line.svg"));
    line.SetSortingOrder(kOverTheRoad);
    marker.line = &line;

    rt::Object& word = world.CreateObject("Label", &picture);
    word.SetLocalPosition(kLabelPlace);
    auto& label = word.AddComponent<rt::WorldText>();
    label.SetText("BEST");
    label.SetBold(true);
    label.SetCharacterSize(kLabelCharacterSize);
    label.SetColor(kGold);
    label.SetSortingOrder(kOverTheRoad);
    marker.label = &label;

    // Stays hidden until ShowAt is given a segment.
    root.SetActive(false);
    return marker;
}
