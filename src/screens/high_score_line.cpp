#include "screens/high_score_line.hpp"

#include "platform/physics/collider2d.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "road/road_tags.hpp"

void HighScoreLine::OnTriggerEnter2D(rt::Collider2D& other) {
    if (other.GetObject().CompareTag(road_tags::kCar)) PlayNewBest();
}

// Grows the marker and lets it settle back, once per car through the line.
void HighScoreLine::PlayNewBest() {
    rt::Object& marker = highscoreMarker ? *highscoreMarker : GetObject();
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    tweens.Stop(marker, kNewBestTween);
    marker.SetLocalScale(rt::Vec3::One() * kPopScale);
    tweens.ScaleTo(marker, rt::Vec3::One(), kPopSeconds, {.name = kNewBestTween, .ease = rt::Ease::EaseOutBack});
}
