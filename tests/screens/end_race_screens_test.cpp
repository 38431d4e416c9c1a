// The screens that close a race: what the completed and the failed screen
// pay, and that each pays once and is on disk at once; the free triple of the
// first levels and the triple by video; what opening the completed screen
// does to the record before any claim; the analytics they send; the notices
// and the way home. The shell is built from its layout over a small scene:
// the packed tables, a record of the test's choosing raced from the yard
// (the profile selects its level and car), the real ad manager on
// a scripted ad service, and a bare game flow and car factory for the way
// home and the share of the road covered.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "data/user_data.hpp"
#include "foundation/number_format.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "race/car_factory.hpp"
#include "race/game_manager.hpp"
#include "screens/end_race_panel.hpp"
#include "screens/get_coin_panel.hpp"
#include "screens/race_completed_panel_handler.hpp"
#include "screens/race_failed_panel_handler.hpp"
#include "services/ad_manager.hpp"
#include "services/analytics.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/fake_ad_service.hpp"
#include "support/fake_analytics_service.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/yard_records.hpp"

namespace {

using Quorvane::BigAmount;

// A power of two makes the frame time of 1/64 second exact in floating point, so adding up frames
// brings no rounding drift and waits can be counted in whole frames.
constexpr int kFramesPerSecond = 64;

// A test opens a stored record, announces a video if it needs one, shows a result screen and calls
// its button handlers directly. It then compares the live record, the flushed one, the notices and
// the analytics. Tests that loop over cases reset the world at the end of each round.
class EndRaceScreensTest : public ::testing::Test {
protected:
    EndRaceScreensTest() {
        AdManager::SetService(&ads);
        Analytics::SetService(&analytics);
    }
    // The world goes first, while the fake services its components were given are still attached.
    // The static service pointers are then cleared, because the fakes die with this fixture.
    ~EndRaceScreensTest() override {
        world.reset();
        AdManager::SetService(nullptr);
        Analytics::SetService(nullptr);
    }
    void TearDown() override { errors.Check(); }

    /// Stores the record, builds the scene and waits for the tables.
    void Open(const data::UserData& record, int maxX3SkipLv = 5) {
        // The record has to be stored before the data manager exists, since that is where it gets
        // the player from. It is flushed because this sandbox commits only what was flushed.
        sandbox.Store().SetString(DataManager::USER_DATA_KEY, data::ToJson(record));
        sandbox.Store().Flush();
        world.emplace();
        world->Time().SetFixedDeltaTime(1.0f / kFramesPerSecond);
        world->SetHeadlessFrameSeconds(1.0f / kFramesPerSecond);
        world->AddSystem<rt::Audio>(rt::AudioOutput::Silent);
        world->CreateObject("Analytics").AddComponent<Analytics>();
        world->CreateObject("AdManager").AddComponent<AdManager>();
        data = &world->CreateObject("DataManager").AddComponent<DataManager>();
        auto& profile = world->CreateObject("UserDataManager").AddComponent<CarUserDataManager>();
        cars = &world->CreateObject("CarFactory").AddComponent<CarFactory>();
        game = &world->CreateObject("GameManager").AddComponent<GameManager>();
        notices = &BuildGetCoinPanel(*world);
        end = BuildEndRacePanel(*world);
        ASSERT_NE(end, nullptr);
        ASSERT_TRUE(world->RunUntil([this] { return data->init(); }, 600)) << "the packed tables load";
        // Set after the tables are loaded, so it replaces the packed value. With the default of 5,
        // levels 1 to 4 get the completed screen's triple without a video.
        data->tables.baseConfig.maxX3SkipLv = maxX3SkipLv;
        profile.SetSelectedLevelId(record.curLvId);  // as the yard's start button does
        profile.SetSelectedCarId(record.curSelectCar);
        // The list belongs to the fixture and outlives the world. A test that calls Open more than
        // once has to empty it itself.
        data->onResourceEvent = [this](const data::ResourceEvent& event) { resources.push_back(event); };
        // Whatever was sent while the scene started up is dropped, so the tests can compare the
        // complete list of events.
        analytics.events.clear();
    }

    void VideoReady() {
        // The frame afterwards lets the ad manager and the open screen take in the news before a
        // button is pressed.
        ads.RaiseVideoAvailability(true);
        world->RunFrames(1);
    }
    /// The shell faded in and the result screen filled; its buttons popped in.
    void ShowEndRace(bool completed) {
        end->ShowEndRace(completed);
        // Three seconds outlast the slowest entrance, the normal claim that begins to pop in after
        // two.
        world->RunFrames(3 * kFramesPerSecond);
    }
    void Watched() {
        // The reward comes before the close, as for a video watched to its end.
        ads.RaiseVideoRewarded();
        ads.RaiseVideoClosed();
        world->RunFrames(1);
    }
    void ClosedEarly() {
        ads.RaiseVideoClosed();
        // A close without a reward is not yet a refusal, because the ad manager allows a grace
        // time for a reward that comes late. Two frames beyond it make sure the screen has had its
        // answer.
        world->RunFrames(static_cast<int>(AdManager::kLateRewardGraceSeconds * kFramesPerSecond) + 2);
    }

    RaceCompletedPanelHandler& Completed() const { return *end->raceCompletedPanel; }
    RaceFailedPanelHandler& Failed() const { return *end->raceFailedPanel; }
    // This is a reference to the live record. A test that wants the state before a claim has to
    // copy it, as the `before` variables do.
    DataManager::UserData& Record() const { return data->userData(); }

    /// The record as a start after a kill would find it: what was flushed to disk.
    std::optional<data::UserData> OnDisk() const {
        // A second store opened on the same file sees only what reached the disk, not what the
        // running one still holds in memory.
        const rt::SettingsStore reopened(rt::SettingsStore::DefaultFile(sandbox.Folder()));
        return data::UserDataFromJson(reopened.GetString(DataManager::USER_DATA_KEY), nullptr);
    }
    std::vector<std::string> NoticeTexts() const {
        std::vector<std::string> texts;
        // One text for each notice, in child order, so a test can tell which notice came first.
        for (const rt::Object* notice : notices->GetObject().Children()) {
            texts.push_back(notice->Find("Count")->GetComponent<rt::Text>()->GetText());
        }
        return texts;
    }
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> ids;
        for (const rt::AnalyticsEvent& event : analytics.events) {
            // Progression events are skipped, leaving the ids of the design events in the order
            // they were sent.
            if (const auto* design = std::get_if<rt::DesignEvent>(&event)) ids.push_back(design->id);
        }
        return ids;
    }
    bool ShellShown() const { return end->GetObject().ActiveSelf(); }

    // The reward for the whole road, worked out here from the yard's income and the level's factor
    // instead of being asked of the screens under test.
    BigAmount FullGold(int levelId) const {
        return data->GetHangUpRate() * BigAmount(data->GetLevelByID(levelId).goldTimes);
    }

    rt::testing::FailOnLoggedErrors errors;
    rt::testing::ScopedSandbox sandbox{"end-race-screens", rt::testing::ScopedSandbox::Commits::OnlyWhenFlushed};
    rt::testing::FakeAdService ads;
    rt::testing::FakeAnalyticsService analytics;
    // Optional so that one test can tear down the scene and build another. The pointers below lead
    // into this world and are valid only from Open until the next reset.
    std::optional<rt::World> world;
    DataManager* data = nullptr;
    CarFactory* cars = nullptr;
    GameManager* game = nullptr;
    GetCoinPanel* notices = nullptr;
    EndRacePanel* end = nullptr;
    std::vector<data::ResourceEvent> resources;
};

// A player standing at that level with car 3 selected, which is why the expected analytics ids say
// UseCar3.
data::UserData AtLevel(int levelId) {
    data::UserData record = yard_test::Yard({5, 5, 9});
    record.curLvId = levelId;
    record.curSelectCar = 3;
    return record;
}

// ---- the completed screen ------------------------------------------------------

TEST_F(EndRaceScreensTest, OpeningTheCompletedScreenAdvancesAndSavesTheLevelBeforeAnyClaim) {
    Open(AtLevel(7));
    const data::UserData before = Record();
    ShowEndRace(true);
    ASSERT_TRUE(Completed().GetObject().ActiveSelf());
    EXPECT_FALSE(Failed().GetObject().ActiveSelf());
    EXPECT_EQ(Record().curLvId, 8);
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->curLvId, 8) << "flushed, so a kill before any claim keeps the level";
    EXPECT_EQ(Record().gold, before.gold) << "nothing paid yet";
    EXPECT_EQ(Record().diamond, before.diamond);
    // The comparison covers order and completeness. The completion names level 7, the one just
    // finished, while the high level is already 8, so the two ids come from either side of the
    // advance.
    const std::vector<rt::AnalyticsEvent> expected{
        rt::ProgressionEvent{rt::ProgressionStatus::Complete, "Level7", "", "", {}},
        rt::DesignEvent{"UseCar3:Complete", {}},
        rt::DesignEvent{"HighLevel8", {}},
    };
    EXPECT_EQ(analytics.events, expected);
}

TEST_F(EndRaceScreensTest, TheCompletedScreenShowsTheFinishedLevelsReward) {
    Open(AtLevel(4));
    // Opening the screen moves the record on to level 5, so the shown reward must come from the
    // level that was finished and not from the record's current one.
    const DataManager::Level& level = data->GetLevelByID(4);
    ShowEndRace(true);
    EXPECT_EQ(Completed().diamondText->GetText(), "+" + std::to_string(level.diamond));
    EXPECT_EQ(Completed().gold, FullGold(4));
    EXPECT_EQ(Completed().buffText->GetText(), "Yard income x" + std::to_string(level.buff) + "%");
}

// The normal claim pays the level's reward, the triple three times both.
TEST_F(EndRaceScreensTest, ACompletedClaimPaysTheRewardOnceAndIsOnDiskAtOnce) {
    // Level 2 is below the default skip level of 5, so the triple case takes the free path.
    struct Case {
        const char* name;
        bool triple;
        int times;
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{"normal", false, 1, {"RaceEndComlete:Normal"}},
                          Case{"free triple", true, 3, {"RaceEndComlete:SkipX3Reward"}}}) {
        SCOPED_TRACE(c.name);
        Open(AtLevel(2));
        // The triple button needs a video at hand even where the triple is free, so one is
        // announced for both cases.
        VideoReady();
        const RaceCompletedPanelHandler::Reward reward = RaceCompletedPanelHandler::RewardOf(*data, 2);
        const data::UserData before = Record();
        ShowEndRace(true);
        // Opening the screen has already sent its own events. Only those of the claim should
        // remain.
        analytics.events.clear();
        for (int tap = 0; tap < 2; ++tap) {  // a double tap
            if (c.triple) {
                Completed().OnRewardX3ButtonClick();
            } else {
                Completed().OnRewardButtonClick();
            }
        }
        // Two taps must add exactly one claim: the reward once for the normal button, three times
        // for the triple.
        EXPECT_EQ(Record().gold - before.gold, reward.gold * c.times);
        EXPECT_EQ(Record().diamond - before.diamond, reward.diamond * c.times);
        ASSERT_TRUE(OnDisk());
        EXPECT_EQ(OnDisk()->gold, Record().gold) << "flushed with the claim";
        EXPECT_EQ(OnDisk()->diamond, Record().diamond);
        EXPECT_EQ(DesignEvents(), c.events);
        // The claim reports a single resource event, for the diamonds. Gold goes into the record
        // without one.
        ASSERT_EQ(resources.size(), 1u);
        EXPECT_EQ(resources[0].flow, rt::ResourceFlow::Source);
        EXPECT_EQ(resources[0].currency, "Diamond");
        EXPECT_FLOAT_EQ(resources[0].amount, static_cast<float>(reward.diamond * c.times));
        EXPECT_EQ(resources[0].itemType, "RaceEnd");
        EXPECT_EQ(resources[0].itemId, "RaceEnd");
        // A video was ready, so a count of zero shows that the triple really was free.
        EXPECT_EQ(ads.Count("ShowRewardedVideo"), 0);

        EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"+" + std::to_string(reward.diamond * c.times)})
            << "the diamonds at once";
        EXPECT_TRUE(ShellShown());
        // One frame more than a second, just enough for the delayed gold notice and the way home.
        world->RunFrames(kFramesPerSecond + 1);
        ASSERT_EQ(NoticeTexts().size(), 2u) << "the gold a second later";
        EXPECT_EQ(NoticeTexts()[1], "+" + Quorvane::FormatDecimal(reward.gold * c.times));
        EXPECT_FALSE(ShellShown()) << "and home";
        EXPECT_EQ(Record().gold - before.gold, reward.gold * c.times) << "still paid once";
        resources.clear();
        world.reset();
        // The fake outlives the world, so its video is withdrawn for the next case to start
        // without one.
        ads.videoAvailable = false;
    }
}

// The free triple: the level just finished is below maxX3SkipLv.
TEST_F(EndRaceScreensTest, TheCompletedTripleIsFreeOnlyBelowTheSkipLevel) {
    struct Case {
        int finished;
        bool free;
    };
    // With a skip level of 3, finishing level 2 is free and finishing level 3 is not. Judging by
    // the record, which has already advanced to 3 in the first case, would charge a video for it.
    for (const Case& c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.finished);
        Open(AtLevel(c.finished), 3);
        VideoReady();
        ShowEndRace(true);
        EXPECT_EQ(Completed().videoMark->ActiveSelf(), !c.free);
        Completed().OnRewardX3ButtonClick();
        EXPECT_EQ(ads.Count("ShowRewardedVideo"), c.free ? 0 : 1);
        world.reset();
        // Calls pile up in the fake across worlds, and the next case counts its videos from zero.
        ads.calls.clear();
        ads.videoAvailable = false;
    }
}

TEST_F(EndRaceScreensTest, ATripleByVideoPaysOnlyAWatchedVideo) {
    // Level 9 is above the skip level of 5, so this triple has to be earned with a video.
    Open(AtLevel(9));
    VideoReady();
    const RaceCompletedPanelHandler::Reward reward = RaceCompletedPanelHandler::RewardOf(*data, 9);
    const data::UserData before = Record();
    ShowEndRace(true);
    analytics.events.clear();

    // Not watched to the end, then failing to show: nothing, and the screen stays usable.
    Completed().OnRewardX3ButtonClick();
    ClosedEarly();
    // If the guard stayed set after an unwatched video, neither button could claim the reward any
    // more.
    EXPECT_FALSE(Completed().hasClick) << "the click guard is released";
    VideoReady();
    Completed().OnRewardX3ButtonClick();
    ads.RaiseVideoFailedToShow();
    world->RunFrames(1);
    EXPECT_FALSE(Completed().hasClick);
    EXPECT_EQ(Record().gold, before.gold);
    EXPECT_EQ(Record().diamond, before.diamond);
    EXPECT_TRUE(NoticeTexts().empty());

    VideoReady();
    Completed().OnRewardX3ButtonClick();
    Completed().OnRewardX3ButtonClick();  // a second press while the video plays
    Completed().OnRewardButtonClick();
    // One showing for each of the three attempts. The second press and the normal claim made while
    // the third video plays are swallowed by the click guard.
    EXPECT_EQ(ads.Count("ShowRewardedVideo"), 3);
    Watched();
    EXPECT_EQ(Record().gold - before.gold, reward.gold * 3);
    EXPECT_EQ(Record().diamond - before.diamond, reward.diamond * 3);
    EXPECT_EQ(OnDisk()->diamond, Record().diamond);
    // Each accepted press sends a click event, also when its video comes to nothing. The reward
    // event follows only the watched one, and the swallowed presses send none.
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"RaceEndComlete:X3Click", "RaceEndComlete:X3Click",
                                                        "RaceEndComlete:X3Click", "RaceEndComlete:X3Reward"}));
}

// A screen closed while its video still played (the scene went home another
// way) waits for it no more.
TEST_F(EndRaceScreensTest, AVideoAnswerAfterTheCompletedScreenClosedPaysNothing) {
    Open(AtLevel(9));
    VideoReady();
    const data::UserData before = Record();
    ShowEndRace(true);
    Completed().OnRewardX3ButtonClick();
    end->Hide();
    Watched();
    EXPECT_EQ(Record().gold, before.gold);
    EXPECT_EQ(Record().diamond, before.diamond);
    EXPECT_TRUE(NoticeTexts().empty());
}

TEST_F(EndRaceScreensTest, WithoutAVideoTheTripleButtonIsNotPressableAndAPressDoesNothing) {
    Open(AtLevel(2));
    const data::UserData before = Record();
    ShowEndRace(true);
    EXPECT_FALSE(Completed().rewardX3Button->Interactable()) << "also where the triple is free";
    EXPECT_TRUE(Completed().rewardButton->Interactable());
    // The handler is called directly, past the button that cannot be pressed, so this tests the
    // handler's own check for a video. The click guard must stay free, or the later video could
    // not be used.
    Completed().OnRewardX3ButtonClick();
    EXPECT_EQ(Record().gold, before.gold);
    EXPECT_FALSE(Completed().hasClick);
    VideoReady();
    // The button follows the arrival of a video while the screen is open, without the screen being
    // shown again.
    EXPECT_TRUE(Completed().rewardX3Button->Interactable());
}

// The first level hurries the normal claim in after the triple; later ones
// leave the triple alone for two seconds.
TEST_F(EndRaceScreensTest, TheNormalClaimPopsInAfterTheTriple) {
    struct Case {
        int finished;
        float normalAt;
    };
    for (const Case& c : {Case{1, 0.1f}, Case{4, 2.0f}}) {
        SCOPED_TRACE(c.finished);
        Open(AtLevel(c.finished));
        end->ShowEndRace(true);
        // ShowEndRace of the fixture would run past the whole entrance. Here time is counted from
        // the frame in which the result screen becomes active.
        ASSERT_TRUE(world->RunUntil([this] { return Completed().GetObject().ActiveSelf(); }, kFramesPerSecond));
        EXPECT_EQ(Completed().rewardButton->GetObject().LocalScale().x, 0);
        // Stops two frames short of the expected moment: 6 - 2 = 4 frames for the first level, 128
        // - 2 = 126 for the later one. The triple must be more than half grown by then, the normal
        // claim still at zero.
        world->RunFrames(static_cast<int>(c.normalAt * kFramesPerSecond) - 2);
        EXPECT_GT(Completed().rewardX3Button->GetObject().LocalScale().x, 0.5f);
        EXPECT_EQ(Completed().rewardButton->GetObject().LocalScale().x, 0) << "not yet";
        // Another 19 frames, about 0.3 seconds, are enough for the normal claim to reach its full
        // size.
        world->RunFrames(static_cast<int>(0.3f * kFramesPerSecond));
        EXPECT_FLOAT_EQ(Completed().rewardButton->GetObject().LocalScale().x, 1);
        world.reset();
    }
}

// The products are exact however large the yard's income grows: far past
// what a double or a 64-bit integer holds, down to the last digit.
TEST_F(EndRaceScreensTest, TheGoldOfARichYardIsTheExactProduct) {
    Open(AtLevel(12));
    // A number of thirty digits, while a 64-bit integer ends at nineteen. It replaces the income
    // of the loaded tables, so it has to be set after Open.
    for (data::Car& car : data->tables.cars) car.hangUp = *BigAmount::Parse("123456789012345678901234567891");
    const BigAmount rate = data->GetHangUpRate();
    ASSERT_GT(rate, BigAmount(std::numeric_limits<std::int64_t>::max()));
    const int goldTimes = data->GetLevelByID(12).goldTimes;
    const BigAmount gold = RaceCompletedPanelHandler::RewardOf(*data, 12).gold;
    // No remainder and a quotient equal to the rate together prove the product exact. A product
    // that went through a double would lose its low digits and fail one of the two.
    EXPECT_EQ(gold % BigAmount(goldTimes), 0);
    EXPECT_EQ(gold / BigAmount(goldTimes), rate);
    // The failed gold is 37 times a whole hundredth, so it divides by 37 without a remainder and
    // gives back the full gold divided by 100 and rounded down.
    const BigAmount failed = RaceFailedPanelHandler::GoldOf(*data, 12, 0.37f);
    EXPECT_EQ(failed % BigAmount(37), 0);
    EXPECT_EQ(failed / BigAmount(37), gold / BigAmount(100));
}

// ---- the failed screen ----------------------------------------------------------

// A hundredth of the full gold, rounded down, for each whole percent covered;
// the order (divided first, then multiplied) is the game's.
TEST_F(EndRaceScreensTest, AFailedRacePaysForTheWholePercentsOfTheRoadCovered) {
    Open(AtLevel(3));
    // Dividing first drops the remainder before the percents count. A full gold of 1999 gives a
    // hundredth of 19, so half the road pays 950, where multiplying first would give 999.
    const BigAmount hundredth = FullGold(3) / 100;
    // With a hundredth of zero every case below would compare zero with zero.
    ASSERT_GT(hundredth, 0);
    struct Case {
        float progress;
        int percents;
    };
    // The fraction of a percent is dropped, so 0.999 pays for 99. Progress below zero or not a
    // number pays nothing, and progress beyond the whole road is held at 100.
    for (const Case& c : {Case{0.5f, 50}, Case{0.999f, 99}, Case{1.0f, 100}, Case{0, 0}, Case{-2, 0}, Case{7, 100},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(RaceFailedPanelHandler::GoldOf(*data, 3, c.progress), hundredth * c.percents);
    }
}

TEST_F(EndRaceScreensTest, OpeningTheFailedScreenReportsTheFailAndKeepsTheLevel) {
    Open(AtLevel(6));
    // Stands in for the race itself. It must be set before the screen opens, because the gold is
    // worked out then.
    cars->playerCarProgress = 0.42f;
    ShowEndRace(false);
    ASSERT_TRUE(Failed().GetObject().ActiveSelf());
    EXPECT_FALSE(Completed().GetObject().ActiveSelf());
    EXPECT_EQ(Record().curLvId, 6);
    EXPECT_EQ(Failed().gold, FullGold(6) / 100 * 42);
    EXPECT_EQ(Failed().goldText->GetText(), "+" + Quorvane::FormatDecimal(Failed().gold));
    // Unlike a completed race there is no high level event, as the level has not moved.
    const std::vector<rt::AnalyticsEvent> expected{
        rt::ProgressionEvent{rt::ProgressionStatus::Fail, "Level6", "", "", {}},
        rt::DesignEvent{"UseCar3:Fail", {}},
    };
    EXPECT_EQ(analytics.events, expected);
}

TEST_F(EndRaceScreensTest, TheFailTipSaysWhatWentWrong) {
    Open(AtLevel(6));
    for (const bool wrecked : {true, false}) {
        // The tip is chosen when the screen opens, so the flag is set first and the shell is
        // hidden between the two rounds to be opened anew.
        game->isKillCar = wrecked;
        ShowEndRace(false);
        EXPECT_EQ(Failed().failTipsText->GetText(), data->GetLanByKey(wrecked ? "lan.raceTips1" : "lan.raceTips2"));
        end->Hide();
    }
}

TEST_F(EndRaceScreensTest, AFailedClaimPaysGoldOnceAndGoesHomeAtOnce) {
    struct Case {
        const char* name;
        bool triple;
        int times;
        const char* event;
    };
    for (const Case& c : {Case{"normal", false, 1, "RaceEndFail:Normal"},
                          Case{"free triple", true, 3, "RaceEndFail:SkipX3Reward"}}) {
        SCOPED_TRACE(c.name);
        Open(AtLevel(3));  // 3 - 1 < 5: free
        VideoReady();
        cars->playerCarProgress = 0.5f;
        const data::UserData before = Record();
        ShowEndRace(false);
        analytics.events.clear();
        for (int tap = 0; tap < 2; ++tap) {
            if (c.triple) {
                Failed().OnRewardX3ButtonClick();
            } else {
                Failed().OnRewardButtonClick();
            }
        }
        // The tripling comes last, on the gold already rounded down to whole hundredths, so it is
        // exactly three times the normal claim.
        const BigAmount paid = FullGold(3) / 100 * 50 * c.times;
        EXPECT_EQ(Record().gold - before.gold, paid);
        EXPECT_EQ(Record().diamond, before.diamond) << "no diamonds";
        EXPECT_EQ(OnDisk()->gold, Record().gold);
        EXPECT_EQ(DesignEvents(), std::vector<std::string>{c.event});
        // This claim pays no diamonds, so nothing is reported as a resource, and the list needs no
        // clearing between the cases.
        EXPECT_TRUE(resources.empty());
        // No frame has run since the tap: the shell closes within the claim itself, without the
        // second's wait of the completed screen.
        EXPECT_FALSE(ShellShown());
        EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"+" + Quorvane::FormatDecimal(paid)});
        world.reset();
        ads.videoAvailable = false;
    }
}

// The free triple of a failed race counts the failed level less one.
TEST_F(EndRaceScreensTest, TheFailedTripleIsFreeOnlyBelowTheSkipLevel) {
    // With a skip level of 3, failing level 3 counts as 3 - 1 = 2 and is free, while failing level
    // 4 counts as 3 and needs a video.
    for (const auto& [failed, free] : {std::pair{3, true}, std::pair{4, false}}) {
        SCOPED_TRACE(failed);
        Open(AtLevel(failed), 3);
        VideoReady();
        ShowEndRace(false);
        EXPECT_EQ(Failed().videoMark->ActiveSelf(), !free);
        Failed().OnRewardX3ButtonClick();
        EXPECT_EQ(ads.Count("ShowRewardedVideo"), free ? 0 : 1);
        // The free triple pays and goes home at once. The other leaves the shell open while its
        // video plays.
        EXPECT_EQ(ShellShown(), !free);
        world.reset();
        ads.calls.clear();
        ads.videoAvailable = false;
    }
}

TEST_F(EndRaceScreensTest, AFailedTripleByVideoPaysOnlyAWatchedVideoAndNeverAfterTheScreenClosed) {
    Open(AtLevel(8));
    VideoReady();
    cars->playerCarProgress = 1;
    const data::UserData before = Record();
    ShowEndRace(false);

    Failed().OnRewardX3ButtonClick();
    ClosedEarly();
    VideoReady();
    Failed().OnRewardX3ButtonClick();
    ads.RaiseVideoFailedToShow();
    world->RunFrames(1);
    EXPECT_EQ(Record().gold, before.gold);
    EXPECT_TRUE(ShellShown()) << "still there to claim";

    VideoReady();
    Failed().OnRewardX3ButtonClick();
    Watched();
    // The tripled amount is the gold the screen worked out when it opened, and the shell closes
    // only now that the video has been rewarded.
    EXPECT_EQ(Record().gold - before.gold, Failed().gold * 3);
    EXPECT_FALSE(ShellShown());

    // Another opening: the normal claim taken while the video played, then its reward.
    const BigAmount afterFirst = Record().gold;
    VideoReady();
    ShowEndRace(false);
    Failed().OnRewardX3ButtonClick();
    // The completed screen ignores its normal button while a video plays, but this one accepts it
    // and closes. The reward that arrives afterwards finds the screen gone and must not pay a
    // second time.
    Failed().OnRewardButtonClick();
    Watched();
    EXPECT_EQ(Record().gold - afterFirst, Failed().gold) << "the normal claim alone";
    EXPECT_EQ(OnDisk()->gold, Record().gold);
}

}  // namespace
