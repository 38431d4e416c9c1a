/*
 * Draws the yard's guide steps and keeps their holes on the real buttons and slots. Init has to
 * come first: it stores the panel the buttons' handlers need and leaves the tutorial hidden. Each
 * step goes through ShowOnly, which picks the layer, aims the cover's arrow and places the holes,
 * then adds its own texts or starts the finger. A press on a copied button is passed to the panel,
 * and nothing here moves on to the next step by itself.
 */
#include "yard/main_tutorial.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "data/data_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "race/car_image.hpp"
#include "screens/guide_highlight_mask.hpp"
#include "yard/main_panel.hpp"

namespace {

/// The tutorial car: what a new player buys first and merges first.
constexpr int kFirstCarId = 1;

struct Box {
    rt::Vec2 min, max;
};

// The targets' corners in the tutorial's own space, so a hole sits on them
// however the yard's canvas is scaled or its bars anchored.
Box LocalBoxOf(const rt::Object& space, const std::vector<const rt::RectTransform*>& targets) {
    // Starts inside out, so the first corner replaces both ends. With no targets it would stay
    // that way, which is why PlaceHole turns an empty list away.
    Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const rt::RectTransform* target : targets) {
        for (const rt::Vec2 corner : target->GetWorldCorners()) {
            const rt::Vec2 local = space.InverseTransformPoint({corner, 0}).xy();
            box.min = {std::min(box.min.x, local.x), std::min(box.min.y, local.y)};
            box.max = {std::max(box.max.x, local.x), std::max(box.max.y, local.y)};
        }
    }
    return box;
}

void PlaceHole(rt::RectTransform* hole, const rt::Object& space, const std::vector<const rt::RectTransform*>& targets) {
    if (!hole || targets.empty()) return;
    const Box box = LocalBoxOf(space, targets);
    // A box from (100, 40) to (300, 120) puts the hole at (200, 80) with size (200, 80).
    hole->SetAnchoredPosition((box.min + box.max) / 2);
    hole->SetSizeDelta(box.max - box.min);
}

}  // namespace

void MainTutorial::Init(MainPanel& mainPanel) {
    panel_ = &mainPanel;
    if (buyButton) buyButton->onClick.Add(*this, [this] { OnClickBuy(); });
    if (startButton) startButton->onClick.Add(*this, [this] { OnClickStart(); });
    Hide();
}

bool MainTutorial::IsShown() const { return GetObject().ActiveSelf(); }

void MainTutorial::Hide() {
    StopRoutine(hand_);
    GetObject().SetActive(false);
}

void MainTutorial::ShowOnly(rt::Object* layer, rt::RectTransform* hole, bool coverCatchesTouches) {
    GetObject().SetActive(true);
    for (rt::Object* each : {tapBuy, drag2Merge, tap2Start}) {
        if (each) each->SetActive(each == layer);
    }
    if (bgImg) {
        bgImg->SetArrow(hole);
        bgImg->SetRaycastTarget(coverCatchesTouches);
    }
    // Placed at once, so the holes do not wait for the next LateUpdate to reach their targets.
    PlaceHoles();
}

void MainTutorial::ShowGuideStep1() {
    ShowOnly(tapBuy, buyHole, true);
    const DataManager& data = *DataManager::Instance();
    if (buyCar) buyCar->SetSprite(LoadCarImage(kFirstCarId));
    if (goldText) goldText->SetText(data.GetBaseBuyCarGold(kFirstCarId).ToString());
}

void MainTutorial::ShowGuideStep2() {
    ShowOnly(drag2Merge, mergeHole, false);
    // Showing the step again must not leave two loops moving the same finger.
    StopRoutine(hand_);
    hand_ = StartRoutine(MoveHand());
}

void MainTutorial::ShowGuideStep3() {
    ShowOnly(tap2Start, startHole, true);
    if (startText && panel_) startText->SetText(panel_->StartLevelText());
}

void MainTutorial::OnClickBuy() {
    if (panel_) panel_->BtnOnClickFastBuy();
}

void MainTutorial::OnClickStart() {
    if (panel_) panel_->BtnOnClickStart();
}

void MainTutorial::LateUpdate() { PlaceHoles(); }

void MainTutorial::PlaceHoles() {
    const rt::Object& space = GetObject();
    if (buyTarget) PlaceHole(buyHole, space, {buyTarget.Get()});
    if (startTarget) PlaceHole(startHole, space, {startTarget.Get()});
    std::vector<const rt::RectTransform*> slots;
    for (const rt::Ref<rt::RectTransform>& slot : mergeTargets) {
        if (slot) slots.push_back(slot.Get());
    }
    // Slots that are gone are skipped. With none left the hole keeps its last place and size.
    PlaceHole(mergeHole, space, slots);
}

// The finger goes from the first car to the second, lifts, and starts over.
rt::Routine MainTutorial::MoveHand() {
    if (!hand || !mergeHole) co_return;
    rt::Tweens& tweens = rt::Tweens::Of(GetWorld());
    for (;;) {
        // A quarter of the hole's width, despite the name: over two equal slots side by side, a
        // hole 400 wide gives -100 and 100, the slots' centres. It is read again on each round, so
        // the path follows a resized hole.
        const float halfWidth = mergeHole->SizeDelta().x / 4;
        hand->SetLocalPosition({-halfWidth, 0, 0});
        hand->SetActive(true);
        tweens.MoveToLocal(*hand, {halfWidth, 0, 0}, kHandSeconds, {.name = "Guide", .ease = rt::Ease::EaseInOutQuad});
        // The finger travels for 1.1 seconds and rests for 0.3 before it lifts. The loop has no
        // end of its own, so Hide stops it through hand_.
        co_await rt::WaitSeconds{kHandSeconds + 0.3f};
        hand->SetActive(false);
        co_await rt::WaitSeconds{0.2f};
    }
}
