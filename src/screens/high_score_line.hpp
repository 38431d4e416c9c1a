#pragma once
// The best-score marker in the race world: a line across the road where the
// player's best run ended, at the start of the furthest segment it entered
// (see best_run.hpp). The player's car driving through it sets off its
// "NewBest" animation: the marker pops. Hidden while no best run ended on
// the level being raced.

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Renderer;
class World;
}  // namespace rt

class RoadCreator;
class RoadObject;

class HighScoreLine : public Quorvane::BaseBehaviour {
public:
    /// What pops; its own object when unset.
    rt::Ref<rt::Object> highscoreMarker;
    /// The line's pictures, parts of its own tree: they draw on the road level
    /// of the segment the line lies on.
    rt::Renderer* line = nullptr;
    rt::Renderer* label = nullptr;

    static constexpr const char* kNewBestTween = "NewBest";
    static constexpr float kPopScale = 1.4f;
    static constexpr float kPopSeconds = 0.2f;

    /// Lays the line across the start of `segment`, on its road level; null hides it.
    void ShowAt(const RoadObject* segment);
    /// On the selected level's road, where the best run ended; hidden when it
    /// ended elsewhere.
    void ShowBestRun(const RoadCreator& road);

    void OnTriggerEnter2D(rt::Collider2D& other) override;

private:
    void PlayNewBest();
};

/// The marker, hidden, with the trigger the cars cross and the picture that pops.
HighScoreLine& BuildHighScoreLine(rt::World& world);
