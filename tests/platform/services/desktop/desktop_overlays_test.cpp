// The desktop stand-ins on screen: the ad overlay follows the service's video
// and interstitial and its Close button ends a video early; the store dialog
// answers the purchase with Buy or Cancel. The game is paused (time scale 0)
// throughout, as it is while the continue offer waits for a video, and every
// press is a touch through rt::Input on the button as the player sees it.
#include "platform/services/desktop/desktop_ad_overlay.hpp"
#include "platform/services/desktop/desktop_purchase_overlay.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.hpp"
#include "platform/services/desktop/desktop_ad_service.hpp"
#include "platform/services/desktop/desktop_purchase_service.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/ui/text.hpp"
#include "support/captured_log.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"

namespace rt {
namespace {

using Events = std::vector<std::string>;

// The taps below run frames of this length too, so every tap moves the ads on by 0.2 s of real
// time.
constexpr float kFrame = 0.1f;
constexpr Vec2 kScreenCorner{20, 20};  // off every panel, on the game's own button

// A paused game whose whole screen is one button of its own, so a touch the
// overlay lets through shows as a game click.
struct PausedGame {
    PausedGame() {
        scene.world.Time().SetTimeScale(0);
        // The button is a member with an initialiser, so it exists by the time this body runs.
        gameButton.onClick.AddUnowned([this] { ++gameClicks; });
    }

    void RunFor(float realSeconds) {
        // The tolerance keeps rounding in the running sum from adding a frame: 1.5 seconds are
        // fifteen frames.
        for (float run = 0; run < realSeconds - 1e-4f; run += kFrame) scene.world.RunFrame(kFrame);
    }
    // Press and lift go into separate frames, so the input sees the finger go down and then come
    // up. Both are at the same point, which makes it a click and not a drag.
    void TapScreen(Vec2 screenPoint) {
        scene.input.InjectTouch(1, screenPoint, true);
        scene.world.RunFrame(kFrame);
        scene.input.InjectTouch(1, screenPoint, false);
        scene.world.RunFrame(kFrame);
    }
    void Tap(const Button& button) {
        // Corners 0 and 2 lie opposite each other, so half their sum is the centre of the button.
        // The result is used directly as a screen point.
        const auto corners = RectTransform::Of(button.GetObject()).GetWorldCorners();
        TapScreen((corners[0] + corners[2]) * 0.5f);
    }

    // The order matters: world refers into the scene, and the button's panel is made by it.
    testing::UiScene scene;
    World& world = scene.world;
    Button& gameButton = scene.Panel("Play", {0, 0}, {1080, 1920}).GetObject().AddComponent<Button>();
    int gameClicks = 0;
};

// The settings the stand-ins read, with their log kept out of the test output.
class OverlayTest : public ::testing::Test {
protected:
    // The log is declared first, so it is already catching lines while the sandbox and the members
    // of derived fixtures are built, and it is the last to go.
    testing::CapturedLog log;
    testing::ScopedSandbox sandbox{"desktop-overlays"};
    SettingsStore& settings = sandbox.Store();
};

// ---- ads --------------------------------------------------------------------

class AdOverlayTest : public OverlayTest {
protected:
    // The overlay is a member and so is in place before this body starts the service. Each test
    // begins with both a video and an interstitial loaded, and with videos of 3 seconds.
    AdOverlayTest() {
        settings.SetFloat(DesktopAdService::kVideoSecondsKey, 3);
        ads.onRewardedVideoRewarded.AddUnowned([this] { events.emplace_back("rewarded"); });
        ads.onRewardedVideoClosed.AddUnowned([this] { events.emplace_back("closed"); });
        ads.Init("85460dcd");
        ads.LoadInterstitial();
        game.RunFor(DesktopAdService::kLoadSeconds + kFrame);
    }

    PausedGame game;
    DesktopAdService& ads = game.world.AddSystem<DesktopAdService>();
    DesktopAdOverlay& overlay = game.world.CreateObject("DesktopAdOverlay").AddComponent<DesktopAdOverlay>(ads);
    Events events;
};

TEST_F(AdOverlayTest, AVideoShowsItsCountdownAndGoesOnceWatched) {
    EXPECT_FALSE(overlay.IsShown());
    ads.ShowRewardedVideo();
    ASSERT_TRUE(overlay.IsShown());
    EXPECT_EQ(overlay.Title().GetText(), "Rewarded video");
    EXPECT_EQ(overlay.Countdown().GetText(), "3");
    // The label rounds the time left up: after 1.5 s there is 1.5 s left and it reads 2, after 2.5
    // s there is 0.5 s left and it reads 1. At 3.5 s the video is over and the overlay is gone.
    game.RunFor(1.5f);
    EXPECT_EQ(overlay.Countdown().GetText(), "2");
    game.RunFor(1);
    EXPECT_EQ(overlay.Countdown().GetText(), "1");
    game.RunFor(1);
    EXPECT_FALSE(overlay.IsShown());
    EXPECT_EQ(events, (Events{"rewarded", "closed"}));
}

TEST_F(AdOverlayTest, CloseEndsTheVideoEarlyWithoutAReward) {
    ads.ShowRewardedVideo();
    game.RunFor(1);
    game.Tap(overlay.CloseButton());
    EXPECT_FALSE(overlay.IsShown());
    EXPECT_FALSE(ads.IsVideoPlaying());
    // Longer than the rest of the video would have taken, so a reward given late would show in the
    // events.
    game.RunFor(5);
    EXPECT_EQ(events, (Events{"closed"}));
}

TEST_F(AdOverlayTest, TheGameGetsNoTouchWhileAnAdIsUp) {
    ads.ShowRewardedVideo();
    // The game's button fills the screen, so this touch would be a click if the overlay did not
    // hold it back. The same tap is repeated at the end, once the ad is gone, and has to count.
    game.TapScreen(kScreenCorner);
    EXPECT_EQ(game.gameClicks, 0);
    game.Tap(overlay.CloseButton());
    EXPECT_EQ(game.gameClicks, 0) << "the Close press is the overlay's";
    game.TapScreen(kScreenCorner);
    EXPECT_EQ(game.gameClicks, 1);
}

TEST_F(AdOverlayTest, AnInterstitialShowsForTheServicesMomentWithoutACountdown) {
    ads.ShowInterstitial();
    ASSERT_TRUE(overlay.IsShown());
    EXPECT_EQ(overlay.Title().GetText(), "Interstitial ad");
    // ActiveSelf is the label's own switch, so it tells that the countdown itself is off while the
    // overlay around it is shown.
    EXPECT_FALSE(overlay.Countdown().GetObject().ActiveSelf());
    game.RunFor(DesktopAdService::kInterstitialSeconds + kFrame);
    EXPECT_FALSE(overlay.IsShown());
}

TEST_F(AdOverlayTest, CloseTakesAnInterstitialAwayAtOnce) {
    ads.ShowInterstitial();
    game.Tap(overlay.CloseButton());
    EXPECT_FALSE(overlay.IsShown());
    // Runs past the moment when the interstitial would have closed by itself, to show that its
    // timer does not bring anything back.
    game.RunFor(DesktopAdService::kInterstitialSeconds + kFrame);
    EXPECT_FALSE(overlay.IsShown());
    ads.ShowRewardedVideo();
    EXPECT_TRUE(overlay.Countdown().GetObject().ActiveSelf()) << "a video after an interstitial has its countdown";
}

TEST_F(AdOverlayTest, OnceTheOverlayIsGoneTheServiceLogsItsAdsAgain) {
    game.world.Destroy(overlay.GetObject());
    // The frame lets the world carry out the removal, after which the service has to stop using
    // the overlay. Clearing the log next means that the line found below comes from the new video.
    game.world.RunFrame(kFrame);
    log.Clear();
    ads.ShowRewardedVideo();
    EXPECT_FALSE(log.LinesStartingWith("(DESKTOP ADS) Rewarded video playing").empty());
}

// ---- store ------------------------------------------------------------------

/// The game's side of the store: what it was told, in order.
class RecordingListener final : public PurchaseListener {
public:
    Events calls;
    // Left out of calls, so the list is still empty after a successful start and tests can compare
    // the purchases alone.
    void OnInitialized() override {}
    void OnInitializeFailed(InitializationFailureReason reason) override {
        calls.push_back("initialize failed: " + std::string(ReasonName(reason)));
    }
    PurchaseProcessingResult ProcessPurchase(const Purchase& purchase) override {
        calls.push_back("bought " + purchase.productId);
        // Complete tells the store that the goods were handed over, so the purchase does not stay
        // pending.
        return PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        calls.push_back("failed " + product.definition.id + ": " + std::string(ReasonName(reason)));
    }
};

class PurchaseOverlayTest : public OverlayTest {
protected:
    PurchaseOverlayTest() {
        // The price is looked up by a fixed prefix followed by the product's id. It is set before
        // Initialize, when the store takes in its products.
        settings.SetString(std::string(DesktopPurchaseService::kPriceKeyPrefix) + "tallomir_pay_item_1", "$1.99");
        store.Initialize(listener, {{"tallomir_pay_item_1", ProductType::Consumable}});
    }

    // Both outlive the game, whose dialog lets go of the store as it goes.
    RecordingListener listener;
    DesktopPurchaseService store{sandbox.Folder()};
    PausedGame game;
    DesktopPurchaseOverlay& dialog =
        game.world.CreateObject("DesktopPurchaseOverlay").AddComponent<DesktopPurchaseOverlay>(store);
};

TEST_F(PurchaseOverlayTest, TheDialogShowsTheProductAndItsPriceUntilAnswered) {
    EXPECT_FALSE(dialog.IsShown());
    store.InitiatePurchase("tallomir_pay_item_1");
    ASSERT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.ProductLabel().GetText(), "tallomir_pay_item_1");
    EXPECT_EQ(dialog.PriceLabel().GetText(), "$1.99");
    // The dialog has no time limit: five seconds bring neither an answer nor a close.
    game.RunFor(5);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_TRUE(listener.calls.empty());
    game.TapScreen(kScreenCorner);
    EXPECT_EQ(game.gameClicks, 0);
}

TEST_F(PurchaseOverlayTest, BuyAndCancelAnswerThePurchase) {
    struct Case {
        const char* name;
        // A pointer to a const member function, so one loop can press either button. The call
        // needs the brackets in (dialog.*c.button)(), because a call binds tighter than .* does.
        Button& (DesktopPurchaseOverlay::*button)() const;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"buy", &DesktopPurchaseOverlay::BuyButton, {"bought tallomir_pay_item_1"}},
        {"cancel", &DesktopPurchaseOverlay::CancelButton, {"failed tallomir_pay_item_1: UserCancelled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store, the dialog and the listener serve both cases, so the calls of the first are
        // cleared before the second. That the second purchase can be started at all also shows
        // that the first was finished.
        listener.calls.clear();
        store.InitiatePurchase("tallomir_pay_item_1");
        game.Tap((dialog.*c.button)());
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_EQ(listener.calls, c.expected);
        EXPECT_TRUE(store.PendingPurchases().empty());
    }
}

TEST_F(PurchaseOverlayTest, OnceTheDialogIsGoneTheStoreConfirmsAtOnce) {
    game.world.Destroy(dialog.GetObject());
    game.world.RunFrame(kFrame);
    store.InitiatePurchase("tallomir_pay_item_1");
    // No frame runs after InitiatePurchase, so the listener was told within that call.
    EXPECT_EQ(listener.calls, (Events{"bought tallomir_pay_item_1"}));
}

}  // namespace
}  // namespace rt
