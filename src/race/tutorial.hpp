#pragma once
// The prompts of the in-race tutorial, on a canvas of their own (from
// ui/tutorial.json): tap and hold, keep holding, let go. One shows at a
// time. They fade in and out on real time, because the race stands frozen
// while they ask. The player's car runs the lesson and tells the panel what
// to show (GameManager::Tutorial); the panel never catches a touch, so the
// finger it asks for reaches the race.

#include <functional>

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class CanvasGroup;
class Object;
class Text;
class World;
}  // namespace rt

class Tutorial : public Quorvane::BaseBehaviour {
public:
    static constexpr float kFadeSeconds = 0.25f;

    // Parts of the panel's own tree, set as it is built.
    rt::Object* tapAndHold = nullptr;
    rt::Object* hold = nullptr;
    rt::Object* release = nullptr;
    rt::Text* tapAndHoldText = nullptr;
    rt::Text* holdText = nullptr;
    rt::Text* releaseText = nullptr;

    /// The ask to put a finger down. The first and second lesson of a race
    /// each have their own words; a later one keeps the words last shown.
    void ShowTapAndHold(int lesson);
    /// The ask to put the finger back after letting go too early.
    void ShowHold();
    /// The ask to let go, worded by lesson as ShowTapAndHold is.
    void ShowRelease(int lesson);
    /// Fades out; the prompt goes once it is invisible.
    void Hide();

private:
    void ShowOnly(rt::Object& prompt);
    void HideAllPrompts();
    void FadeTo(float alpha, std::function<void()> onFaded = {});
    rt::CanvasGroup* Group() const;

    mutable rt::Ref<rt::CanvasGroup> cg_;
};

/// Builds the panel in the world, every prompt hidden; null when its layout
/// can't be read or lacks a part (the reason is logged).
Tutorial* BuildTutorial(rt::World& world);
