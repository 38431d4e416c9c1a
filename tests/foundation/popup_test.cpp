// The popup framework: the manager counts the popups it shows until they
// close, shows them at once or after a delay with their entry animation,
// and blocks touches behind them; a popup closes once, now or after a
// delay, also in the middle of its entry animation.

#include <gtest/gtest.h>

#include <string>

#include "foundation/object_pooler.hpp"
#include "foundation/poolable_object.hpp"
#include "foundation/popup_base.hpp"
#include "foundation/popup_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "support/ui_scene.hpp"

namespace {

using Quorvane::Popup::PopupBase;
using Quorvane::Popup::PopupManager;
using rt::Vec3;

// Neither 0 nor 1, so a backdrop restored to this value cannot be mistaken for one left
// transparent or fully opaque.
constexpr float kAuthoredAlpha = 0.6f;
constexpr int kFramesPerSecond = 60;

// Adds a half before truncating, so a product that lands just under a whole number, such as
// 83.9999, still counts as 84 frames.
int Frames(float seconds) { return static_cast<int>(seconds * kFramesPerSecond + 0.5f); }

class PopupTest : public ::testing::Test {
protected:
    // The manager lives under the scene's canvas and is stretched to fill it, so its touch blocker
    // can cover the whole screen.
    PopupTest() {
        manager = &scene.world.CreateObject("PopupManager", &scene.canvasObject).AddComponent<PopupManager>();
        rt::RectTransform::Of(manager->GetObject()).StretchToParent();
    }

    /// A popup as its owner makes it: inactive, a dimming backdrop and a content panel.
    PopupBase& MakePopup(bool fullScreen = false) {
        rt::Object& root = scene.world.CreateObject("Popup");
        // Hidden from the start: showing it is left to the manager or the test, and the
        // delayed-show test relies on it staying hidden until then.
        root.SetActive(false);
        rt::RectTransform::Of(root).SetSizeDelta({1080, 1920});
        rt::Image& backdrop = scene.Panel("Background", {}, {1080, 1920}, &root);
        backdrop.SetColor({0, 0, 0, kAuthoredAlpha});
        rt::Object& content = scene.Element("Content", {}, {400, 300}, &root);
        auto& popup = root.AddComponent<PopupBase>();
        popup.background = &backdrop;
        popup.popupContent = &content;
        popup.isFullScreen = fullScreen;
        return popup;
    }

    void RunSeconds(float seconds) { scene.world.RunFrames(Frames(seconds)); }

    rt::testing::UiScene scene;
    PopupManager* manager = nullptr;
};

TEST_F(PopupTest, AShownPopupIsCountedUntilItClosesAndTheLastLeavesNoneActive) {
    PopupBase& first = MakePopup();
    PopupBase& second = MakePopup();
    manager->Show(first);
    manager->Show(second);
    EXPECT_EQ(manager->ActivePopupCount(), 2);
    EXPECT_TRUE(first.GetObject().IsChildOf(&manager->GetObject()));

    first.Close(0);
    EXPECT_EQ(manager->ActivePopupCount(), 1);
    EXPECT_TRUE(manager->HasActivePopup());
    second.Close(0);
    EXPECT_EQ(manager->ActivePopupCount(), 0);
    EXPECT_FALSE(manager->HasActivePopup());
    // The frame lets the destruction take effect before the search. Both popups carry the same
    // name, so finding none means both are gone.
    scene.Frame();
    EXPECT_FALSE(scene.world.Find("Popup", true)) << "a closed popup is destroyed";
}

// The owner activates and shows the popup without the manager, so it does not enter the count, and
// closing it must leave the count alone too.
TEST_F(PopupTest, APopupShownByItsOwnerIsNeverCounted) {
    PopupBase& popup = MakePopup();
    popup.GetObject().SetActive(true);
    popup.Show(PopupManager::kShowSeconds);
    EXPECT_FALSE(manager->HasActivePopup());
    popup.Close(0);
    EXPECT_FALSE(manager->HasActivePopup());
}

TEST_F(PopupTest, ShowingWithoutDelayPopsTheContentInTheSameFrameOvershootingBeforeItSettles) {
    PopupBase& popup = MakePopup();
    int completed = 0;
    popup.OnShowComplete.AddUnowned([&](PopupBase&) { ++completed; });
    manager->Show(popup, 0, false);
    ASSERT_TRUE(popup.GetObject().ActiveSelf());
    // Checked before a frame runs: the start scale is applied inside Show, so the content is not
    // seen at full size first.
    EXPECT_FLOAT_EQ(popup.popupContent->LocalScale().x, PopupBase::kPopStartScale);
    float largest = 0;
    // Two frames beyond the animation's length absorb rounding in the frame count, and would also
    // expose a completion event that fires twice.
    for (int frame = 0; frame < Frames(PopupManager::kShowSeconds) + 2; ++frame) {
        scene.Frame();
        largest = std::max(largest, popup.popupContent->LocalScale().x);
    }
    EXPECT_GT(largest, 1.0f) << "easeOutBack overshoots";
    EXPECT_EQ(popup.popupContent->LocalScale(), Vec3::One());
    EXPECT_EQ(completed, 1);
}

TEST_F(PopupTest, AFullScreenPopupSettlesFromLargerWithoutOvershoot) {
    PopupBase& popup = MakePopup(true);
    manager->Show(popup);
    EXPECT_FLOAT_EQ(popup.popupContent->LocalScale().x, PopupBase::kFullScreenStartScale);
    // Starts above 1 so that the scales seen during the animation replace it; the minimum then
    // shows whether the content dipped below its final size.
    float smallest = 2;
    for (int frame = 0; frame < Frames(PopupManager::kShowSeconds) + 2; ++frame) {
        scene.Frame();
        smallest = std::min(smallest, popup.popupContent->LocalScale().x);
    }
    EXPECT_GE(smallest, 1.0f);
    EXPECT_EQ(popup.popupContent->LocalScale(), Vec3::One());
}

// Show sets the alpha to 0 but has to remember the authored 0.6 first, because the fade ends there
// and not at 1. The extra 0.05 seconds are three frames of margin.
TEST_F(PopupTest, TheBackdropFadesToTheAlphaItWasAuthoredWith) {
    PopupBase& popup = MakePopup();
    manager->Show(popup);
    EXPECT_FLOAT_EQ(popup.background->GetColor().a, 0);
    RunSeconds(PopupBase::kBackgroundFadeSeconds + 0.05f);
    EXPECT_FLOAT_EQ(popup.background->GetColor().a, kAuthoredAlpha);
}

// No frame runs between the call and the checks, so scale, alpha and the completion event must all
// be settled inside Show.
TEST_F(PopupTest, AnInstantShowIsCompleteAtOnceWithTheAuthoredBackdrop) {
    PopupBase& popup = MakePopup();
    int completed = 0;
    popup.OnShowComplete.AddUnowned([&](PopupBase&) { ++completed; });
    manager->Show(popup, 0, true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(popup.popupContent->LocalScale(), Vec3::One());
    EXPECT_FLOAT_EQ(popup.background->GetColor().a, kAuthoredAlpha);
}

TEST_F(PopupTest, ADelayedShowKeepsThePopupHiddenForTheDelay) {
    PopupBase& popup = MakePopup();
    manager->Show(popup, 1.5f, false);
    // Counting starts with the request, not with the appearance, so a popup still waiting for its
    // delay already makes the manager report an active one.
    EXPECT_EQ(manager->ActivePopupCount(), 1);
    // The checks fall at 1.4 and 1.6 seconds, a tenth on either side of the 1.5 second delay.
    RunSeconds(1.4f);
    EXPECT_FALSE(popup.GetObject().ActiveSelf());
    RunSeconds(0.2f);
    EXPECT_TRUE(popup.GetObject().ActiveSelf());
}

// Closing has to cancel the pending show as well. Running 1.5 seconds passes the moment the popup
// would have appeared, so a leftover timer would have had its chance to fire.
TEST_F(PopupTest, APopupClosedWhileItsShowIsDelayedIsNeverShown) {
    PopupBase& popup = MakePopup();
    manager->Show(popup, 1, false);
    popup.Close(0);
    EXPECT_FALSE(manager->HasActivePopup());
    RunSeconds(1.5f);
    EXPECT_FALSE(scene.world.Find("Popup", true));
}

TEST_F(PopupTest, ADelayedCloseLeavesThePopupUsableUntilTheDelayEnds) {
    PopupBase& popup = MakePopup();
    rt::Button& button = scene.Panel("Button", {0, 0}, {200, 100}, popup.popupContent).GetObject().AddComponent<rt::Button>();
    int clicks = 0;
    button.onClick.AddUnowned([&] { ++clicks; });
    manager->Show(popup, 0, true);
    int closes = 0;
    popup.OnClose.AddUnowned([&](PopupBase&) { ++closes; });
    // The delay runs out at 0.5 seconds: the tap after 0.4 must still reach the button, and by 0.6
    // the popup is closed and gone.
    popup.Close(0.5f);
    RunSeconds(0.4f);
    scene.Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(manager->HasActivePopup());
    RunSeconds(0.2f);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(manager->HasActivePopup());
    EXPECT_FALSE(scene.world.Find("Popup", true));
}

// An immediate close overtakes or joins the delayed one, and a third follows. Whichever wins,
// OnClose fires once and the count drops once. The 0.5 seconds carry the test past the 0.3 second
// timer, which must not close the popup a second time.
TEST_F(PopupTest, AClosedPopupClosesOnceWhateverIsAskedLater) {
    PopupBase& popup = MakePopup();
    manager->Show(popup);
    int closes = 0;
    popup.OnClose.AddUnowned([&](PopupBase&) { ++closes; });
    popup.Close(0.3f);
    popup.Close(0);
    popup.Close(0);
    RunSeconds(0.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(manager->ActivePopupCount(), 0);
}

// The animation is dropped, not finished early: the extra 0.5 seconds give a surviving tween time
// to report completion, and none may arrive.
TEST_F(PopupTest, ACloseInTheMiddleOfTheEntryAnimationEndsItSilently) {
    PopupBase& popup = MakePopup();
    int completed = 0;
    popup.OnShowComplete.AddUnowned([&](PopupBase&) { ++completed; });
    manager->Show(popup);
    RunSeconds(0.1f);
    popup.Close(0);
    RunSeconds(0.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(manager->HasActivePopup());
    EXPECT_FALSE(scene.world.Find("Popup", true));
}

TEST_F(PopupTest, WhileAPopupIsOpenTouchesNeverReachTheScreenBehind) {
    rt::Button& behind = scene.Panel("Behind", {300, 600}, {200, 100}).GetObject().AddComponent<rt::Button>();
    // The button was created after the manager and would sit in front of it; index 0 puts it
    // behind, where the overlay can cover it.
    behind.GetObject().SetSiblingIndex(0);
    int clicks = 0;
    behind.onClick.AddUnowned([&] { ++clicks; });
    PopupBase& popup = MakePopup();
    popup.background = nullptr;  // only the manager's overlay stands in the way
    manager->Show(popup, 0, true);
    scene.Tap({300, 600});
    EXPECT_EQ(clicks, 0);
    popup.Close(0);
    scene.Frame();
    // The same tap lands once the popup is gone, which shows that the first one was stopped by the
    // overlay and did not simply miss the button.
    scene.Tap({300, 600});
    EXPECT_EQ(clicks, 1);
}

// A popup laid out as a screen of its own keeps its canvas at the root (its
// own sorting, its own name first in paths) and is still counted and guarded.
TEST_F(PopupTest, APopupWithACanvasOfItsOwnStaysAtTheRootAboveTheBlocker) {
    PopupBase& popup = MakePopup();
    popup.GetObject().AddComponent<rt::Canvas>().SetSortingOrder(5);
    manager->Show(popup, 0, true);
    // Unlike an ordinary popup, which is moved under the manager, this one has no parent after
    // being shown. The blocker and the count must work without that link.
    EXPECT_EQ(popup.GetObject().Parent(), nullptr);
    EXPECT_TRUE(popup.GetObject().ActiveSelf());
    EXPECT_TRUE(manager->TouchBlocker()->ActiveSelf());
    EXPECT_EQ(manager->ActivePopupCount(), 1);
    popup.Close(0);
    EXPECT_FALSE(manager->HasActivePopup());
}

// A minimal poolable effect with empty hooks; the test below only looks at where its object ends
// up.
class PooledSpark : public Quorvane::PoolableObject {
public:
    static constexpr std::string_view PoolKind() { return "PooledSpark"; }
    void Init() override {}
    void CleanUp() override {}
};

TEST_F(PopupTest, PooledEffectsInAPopupGoBackToThePoolAsItCloses) {
    auto& pool = scene.world.CreateObject("ObjectPooler").AddComponent<Quorvane::ObjectPooler>();
    rt::Template spark{"Spark", [](rt::World& world) -> rt::Object& {
                           return world.CreateObject("Spark").AddComponent<PooledSpark>().GetObject();
                       }};
    pool.ItemsToPool.push_back(Quorvane::ObjectPoolItem::Of<PooledSpark>(spark, 1));
    // Starts the pooler so that it builds its one spark from the row just added.
    scene.Frame();
    PopupBase& popup = MakePopup();
    manager->Show(popup, 0, true);
    PooledSpark* effect = pool.GetPooledObject<PooledSpark>();
    ASSERT_NE(effect, nullptr);
    effect->GetObject().SetParent(popup.popupContent);
    // The spark now hangs inside the popup and would be destroyed with it, so closing has to
    // return pooled children first. The following frame carries out the destruction.
    popup.Close(0);
    scene.Frame();
    // Stops the test if the spark went down with the popup, because the checks after it go through
    // the effect pointer.
    ASSERT_TRUE(scene.world.Find("Spark", true));
    EXPECT_FALSE(effect->IsInUse());
    EXPECT_EQ(effect->GetObject().Parent(), &pool.GetObject());
}

}  // namespace
