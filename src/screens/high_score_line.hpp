#pragma once
// The best-score marker in the race world: a line across the road where the
// player's best run ended. A car driving through it sets off its "NewBest"
// animation: the marker pops.

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"

class HighScoreLine : public Quorvane::BaseBehaviour {
public:
    /// What pops; its own object when unset.
    rt::Ref<rt::Object> highscoreMarker;

    static constexpr const char* kNewBestTween = "NewBest";
    static constexpr float kPopScale = 1.4f;
    static constexpr float kPopSeconds = 0.2f;

    void OnTriggerEnter2D(rt::Collider2D& other) override;

private:
    void PlayNewBest();
};
