#pragma once
// The yard's tutorial for a player back from the first race, over the whole
// yard on the guide highlight mask, one step at a time: tap the quick-buy
// button (step 0), drag the new car onto the equal one (step 1), tap start
// (step 2). In the tap steps the mask catches every touch but those on the
// highlighted button, which is the tutorial's own copy over the real one; in
// the drag step the touches go through to the board and a finger shows the
// way from one car to the other.

#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace rt {
class Button;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace rt

class GuideHighlightMask;
class MainPanel;

class MainTutorial : public rt::Behaviour {
public:
    /// Seconds the finger takes from one car to the other.
    static constexpr float kHandSeconds = 1.1f;

    // Parts of the tutorial's own tree, set as it is built.
    /// The three hint layers, one shown at a time.
    rt::Object* tapBuy = nullptr;
    rt::Object* drag2Merge = nullptr;
    rt::Object* tap2Start = nullptr;
    /// The cover over the whole yard, with its hole.
    GuideHighlightMask* bgImg = nullptr;
    /// The holes, one per layer, placed over what they highlight.
    rt::RectTransform* buyHole = nullptr;
    rt::RectTransform* mergeHole = nullptr;
    rt::RectTransform* startHole = nullptr;
    rt::Image* buyCar = nullptr;
    rt::Text* goldText = nullptr;
    rt::Text* startText = nullptr;
    rt::Button* buyButton = nullptr;
    rt::Button* startButton = nullptr;
    rt::Object* hand = nullptr;

    /// What the holes are placed over: the quick-buy and start buttons, and
    /// the two slots the first merge joins.
    rt::Ref<rt::RectTransform> buyTarget, startTarget;
    std::vector<rt::Ref<rt::RectTransform>> mergeTargets;

    void Init(MainPanel& mainPanel);
    void ShowGuideStep1();
    void ShowGuideStep2();
    void ShowGuideStep3();
    void Hide();
    bool IsShown() const;
    void OnClickBuy();
    void OnClickStart();

    // Every frame while shown, so the holes stay on their targets if the screen changes.
    void LateUpdate() override;

private:
    void ShowOnly(rt::Object* layer, rt::RectTransform* hole, bool coverCatchesTouches);
    void PlaceHoles();
    rt::Routine MoveHand();

    rt::Ref<MainPanel> panel_;
    rt::RoutineHandle hand_;
};
