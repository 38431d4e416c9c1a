// The ruby bonus on the result screen: paid once for a video watched to the
// end, nothing for one cut short or one that ends after the button went.
#include "screens/gem_bonus_button.hpp"

#include <gtest/gtest.h>

#include "data/base_user_data_manager.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "race/game_settings.hpp"
#include "screens/ruby_flights.hpp"
#include "services/ad_manager.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/fake_ad_service.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"

namespace {

// The fixture builds just enough of a result screen for the bonus button: a ruby counter, a
// profile, an object pooler and an AdManager talking to a fake ad service. It announces a video,
// makes the offer and lets the button finish growing before a test begins. From there a test taps
// with OnClick and plays the ad's part itself through Watched or ClosedEarly, then checks the
// profile's currency and whether the button is still active.
constexpr int kFramesPerSecond = 60;

class GemBonusButtonTest : public ::testing::Test {
protected:
    GemBonusButtonTest() {
        AdManager::SetService(&ads);
        world.AddSystem<rt::Audio>(rt::AudioOutput::Silent);
        world.CreateObject("AdManager").AddComponent<AdManager>();
        profile = &world.CreateObject("profile").AddComponent<BaseUserDataManager>();
        world.CreateObject("ObjectPooler").AddComponent<Quorvane::ObjectPooler>();
        EnsureRubyFlights(world);
        rt::Object& balance = scene.Element("Ruby", {400, 900}, {200, 60});
        scene.Element("Icon", {-70, 0}, {50, 50}, &balance);
        scene.Element("Text", {20, 0}, {120, 60}, &balance).AddComponent<rt::Text>();
        AddRubyCounter(balance);
        rt::Object& shown = scene.Element("RubyBonus", {300, -400}, {200, 120});
        // Hidden while its components are added and wired; the first test expects Offer to have
        // made it active.
        shown.SetActive(false);
        button = &shown.AddComponent<rt::Button>();
        bonus = &shown.AddComponent<GemBonusButton>();
        bonus->button = button;
        bonus->bonusAmountText = &scene.Element("Amount", {}, {100, 80}, &shown).AddComponent<rt::Text>();
        world.RunFrames(1);
        ads.RaiseVideoAvailability(true);
        bonus->Offer();
        // One second for the growing to end, since a test expects a scale of exactly 1.
        world.RunFrames(kFramesPerSecond);
    }
    // This body runs before the members are destroyed, so the static service pointer is cleared
    // while ads still exists.
    ~GemBonusButtonTest() override { AdManager::SetService(nullptr); }

    // Read from the settings, so the tests hold whatever amount is configured.
    int Bonus() const { return GameSettings::Current().BonusRubyButtonIncrease; }
    int VideosAsked() const { return static_cast<int>(std::ranges::count(ads.calls, "ShowRewardedVideo")); }
    void Watched() {
        // The reward comes before the close, which is what sets a full viewing apart from
        // ClosedEarly.
        ads.RaiseVideoRewarded();
        ads.RaiseVideoClosed();
        world.RunFrames(1);
    }
    void ClosedEarly() {
        ads.RaiseVideoClosed();
        // A reward may still arrive for a while after the close, so the test waits out that time
        // before judging. A grace of 2 seconds would give 2 × 60 + 2 = 122 frames; the extra two
        // cover the truncation and the frame that handles it.
        world.RunFrames(static_cast<int>(AdManager::kLateRewardGraceSeconds * kFramesPerSecond) + 2);
    }

    // Declared first and so destroyed last: errors logged while the other members are built or
    // torn down fall within its life.
    rt::testing::FailOnLoggedErrors errors;
    rt::testing::ScopedSandbox sandbox{"ruby-bonus"};
    rt::testing::FakeAdService ads;
    rt::testing::UiScene scene;
    // Refers into scene, which must therefore be declared above it.
    rt::World& world = scene.world;
    BaseUserDataManager* profile = nullptr;
    rt::Button* button = nullptr;
    GemBonusButton* bonus = nullptr;
};

TEST_F(GemBonusButtonTest, ItShowsTheBonusAndGrowsIn) {
    EXPECT_TRUE(bonus->GetObject().ActiveSelf());
    EXPECT_EQ(bonus->bonusAmountText->GetText(), "+" + std::to_string(Bonus()));
    EXPECT_EQ(bonus->GetObject().LocalScale().x, 1);
}

TEST_F(GemBonusButtonTest, AWatchedVideoPaysTheBonusOnceAndTheButtonLeaves) {
    bonus->OnClick();
    bonus->OnClick();  // a double tap while the video plays
    EXPECT_EQ(VideosAsked(), 1);
    Watched();
    EXPECT_EQ(profile->Currency(), Bonus());
    // The payment must also have reached the store, where the balance is kept as a decimal string.
    EXPECT_EQ(sandbox.Store().GetString(BaseUserDataManager::CurrencyKey), std::to_string(Bonus()));
    bonus->OnClick();  // tapped again as it shrinks away
    world.RunFrames(kFramesPerSecond);
    EXPECT_EQ(VideosAsked(), 1);
    EXPECT_FALSE(bonus->GetObject().ActiveSelf());
    // Checked again a second later, so a payment that came late or twice would show.
    EXPECT_EQ(profile->Currency(), Bonus());
}

TEST_F(GemBonusButtonTest, AVideoCutShortPaysNothingAndTheBonusStaysOnOffer) {
    bonus->OnClick();
    ClosedEarly();
    EXPECT_EQ(profile->Currency(), 0);
    EXPECT_TRUE(bonus->GetObject().ActiveSelf());
    // The first video is used up, so a new one is announced before the second try.
    ads.RaiseVideoAvailability(true);
    world.RunFrames(1);
    bonus->OnClick();
    Watched();
    // Exactly one bonus: the video cut short added nothing, even belatedly.
    EXPECT_EQ(profile->Currency(), Bonus());
}

TEST_F(GemBonusButtonTest, AVideoEndingAfterTheButtonWentPaysNothing) {
    bonus->OnClick();
    bonus->GetObject().SetActive(false);  // the result screen closed meanwhile
    Watched();
    // Gives a delayed payment a second to turn up before the balance is checked.
    world.RunFrames(kFramesPerSecond);
    EXPECT_EQ(profile->Currency(), 0);
}

}  // namespace
