// The sign-in screen in the yard: its seven slots for a new player, after a
// whole cycle and across missed days, and today's claim, plain or doubled
// for a video, paid once and on disk at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/image.hpp"
#include "reward_screens_fixture.hpp"
#include "services/analytics_events.hpp"

namespace {

using yard_test::RewardScreensTest;
using yard_test::Yard;

// The packed base table's cycle.
constexpr int kCycle[] = {10, 15, 20, 25, 30, 40, 60};

class SignPanelTest : public RewardScreensTest {
protected:
    // `signCount` is the total of claims and keeps growing past seven; `signDay` is the day number
    // of the last claim, counted like kToday. Both at 0 stand for a player who has never claimed.
    void OpenSign(int signCount, int signDay) {
        data::UserData record = Yard({3});
        record.signCount = signCount;
        record.signDay = signDay;
        OpenAfter(record, 0);
        OpenFromYard("Sign");
        ASSERT_TRUE(Sign().IsOpen());
    }
    /// The screen closed and opened again on a later day.
    void ReopenOn(int day) {
        // The screen has to be closed and gone before the yard button can be tapped again, hence
        // the 30 frames. The clock then stands one hour into the given day, clear of midnight
        // itself.
        Press(Sign(), "root/Close");
        world->RunFrames(30);
        SetClock(day * kSecondsPerDay + 3'600);
        OpenFromYard("Sign");
    }
    void ClaimPlainly() { Press(Sign(), "root/Reward"); }
    int Diamonds() { return Record().userData.diamond; }

    /// One letter a slot: T today's, c covered, . neither.
    std::string Slots() {
        // Reads the seven slots from what is on screen, not from the record, and checks along the
        // way that each slot's background, tile and text colours agree on whether it is today's.
        std::string seen;
        for (int day = 1; day <= 7; ++day) {
            const std::string path = "root/" + std::to_string(day);
            const bool today = ShownAt(Sign(), (path + "/bg2").c_str());
            EXPECT_NE(today, ShownAt(Sign(), (path + "/bg1").c_str())) << "one background, day " << day;
            const rt::Color tile = Sign().GetObject().Find(path)->GetComponent<rt::Image>()->GetColor();
            const rt::Color text = Sign().GetObject().Find(path + "/Count")->GetComponent<rt::Text>()->GetColor();
            EXPECT_EQ(tile, today ? SignPanel::kTodayTile : SignPanel::kOtherTile) << "day " << day;
            EXPECT_EQ(text, today ? SignPanel::kTodayText : SignPanel::kOtherText) << "day " << day;
            const bool covered = ShownAt(Sign(), (path + "/Cover").c_str());
            // A slot that is both today's and covered gives '?', which no expected string holds,
            // so that state fails the comparing test.
            seen += today ? (covered ? '?' : 'T') : (covered ? 'c' : '.');
        }
        return seen;
    }
    bool BothUsable() { return Usable(Sign(), "root/Reward") && Usable(Sign(), "root/VideoReward"); }
    bool NeitherUsable() { return !Usable(Sign(), "root/Reward") && !Usable(Sign(), "root/VideoReward"); }
};

TEST_F(SignPanelTest, ANewPlayersFirstDayIsLitAndUncoveredAndItsClaimCoversIt) {
    OpenSign(0, 0);
    VideoReady();
    EXPECT_EQ(Slots(), "T......");
    for (int day = 1; day <= 7; ++day) {
        // The days count from 1 and the table from 0, so day 3 shows kCycle[2], "+20".
        EXPECT_EQ(TextAt(Sign(), ("root/" + std::to_string(day) + "/Count").c_str()), "+" + std::to_string(kCycle[day - 1]));
        EXPECT_EQ(TextAt(Sign(), ("root/" + std::to_string(day) + "/Day").c_str()), "Day " + std::to_string(day));
    }
    EXPECT_TRUE(BothUsable());

    ClaimPlainly();
    EXPECT_EQ(Diamonds(), 50 + 10);
    EXPECT_EQ(Stored().diamond, 50 + 10) << "on disk at once";
    EXPECT_EQ(Stored().signCount, 1);
    EXPECT_EQ(Stored().signDay, kToday);
    EXPECT_EQ(Notices(), std::vector<std::string>{"+10"});
    // The claimed slot turns from lit to covered, and the second slot is not lit until the day
    // changes. The one claim also shuts off the video button.
    EXPECT_EQ(Slots(), "c......");
    EXPECT_TRUE(NeitherUsable());
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{std::string(analytics_events::kSignNormal)});
}

TEST_F(SignPanelTest, ADoubleTapClaimsOnce) {
    OpenSign(0, 0);
    DoubleTap(ButtonAt(Sign(), "root/Reward"));
    EXPECT_EQ(Diamonds(), 60);
    // The count shows a second claim even if it had paid nothing.
    EXPECT_EQ(Record().userData.signCount, 1);
}

TEST_F(SignPanelTest, TheSlotsShowTheDaysTakenInThisCycleAndTodays) {
    struct Case {
        const char* story;
        int signCount;
        int signDay;
        const char* slots;
        bool claimable;
    };
    // The slots covered are the claims within the running cycle. After 7 or 14 claims the full row
    // stays for the rest of that day, and only a later day starts again at the first slot. A last
    // claim dated ahead of the clock counts as today's, so setting the clock back gives no extra
    // claim.
    const Case cases[] = {
        {"a new player", 0, 0, "T......", true},
        {"three days taken, the last today", 3, kToday, "ccc....", false},
        {"three days taken, the last three days ago", 3, kToday - 3, "cccT...", true},
        {"a whole cycle, the last today", 7, kToday, "ccccccc", false},
        {"a whole cycle, the last yesterday", 7, kToday - 1, "T......", true},
        {"two whole cycles, the last today", 14, kToday, "ccccccc", false},
        {"the last claim ahead of a clock set back", 3, kToday + 2, "ccc....", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        OpenSign(c.signCount, c.signDay);
        VideoReady();
        EXPECT_EQ(Slots(), c.slots);
        // Checked both ways, since the two buttons must go on and off together: one usable and one
        // not would make both helpers false.
        EXPECT_EQ(BothUsable(), c.claimable);
        EXPECT_EQ(NeitherUsable(), !c.claimable);
    }
}

TEST_F(SignPanelTest, AfterAWholeCycleTheNextDayStartsAgainAtTheFirst) {
    // Six claims made, the last yesterday, so today's is the seventh and pays the cycle's largest
    // amount, 60.
    OpenSign(6, kToday - 1);
    ClaimPlainly();
    EXPECT_EQ(Diamonds(), 50 + 60);
    EXPECT_EQ(Slots(), "ccccccc");
    ReopenOn(kToday + 1);
    // Seven claims and a new day: the covers are gone and the next claim pays the first day's 10
    // again.
    EXPECT_EQ(Slots(), "T......");
    ClaimPlainly();
    EXPECT_EQ(Diamonds(), 50 + 60 + 10);
}

TEST_F(SignPanelTest, MissedDaysTakeTheNextDaysAmount) {
    OpenSign(0, 0);
    ClaimPlainly();
    ReopenOn(kToday + 1);
    ClaimPlainly();
    // Two days go by unclaimed. The slot follows the number of claims and not the calendar, so the
    // third claim pays the third amount, 20, and the cycle neither skips nor restarts.
    ReopenOn(kToday + 4);
    EXPECT_EQ(Slots(), "ccT....");
    ClaimPlainly();
    EXPECT_EQ(Diamonds(), 50 + 10 + 15 + 20);
    EXPECT_EQ(Stored().signCount, 3);
}

TEST_F(SignPanelTest, AScreenLeftOpenPastMidnightOffersTheNewDay) {
    OpenSign(0, 0);
    ClaimPlainly();
    // The screen stays open here. Within two frames it has to see the new day by itself, light the
    // second slot and make the claim usable.
    SetClock(kNextMidnight);
    world->RunFrames(2);
    EXPECT_EQ(Slots(), "cT.....");
    EXPECT_TRUE(Usable(Sign(), "root/Reward"));
}

TEST_F(SignPanelTest, AWatchedVideoPaysTwiceTheDayAsItsOnlyClaimAndAnyOtherAnswerNothing) {
    enum class Answer { Watched, Unfinished, FailedToShow, AfterTheScreenClosed, AfterAPlainClaim };
    struct Case {
        const char* story;
        Answer answer;
        int paid;
        int signCount;
    };
    // Two days taken: today pays the third day's 20.
    const Case cases[] = {
        {"watched to the end", Answer::Watched, 40, 3},
        {"closed before its end", Answer::Unfinished, 0, 2},
        {"failed to show", Answer::FailedToShow, 0, 2},
        {"watched after the screen closed", Answer::AfterTheScreenClosed, 0, 2},
        {"watched after the plain claim", Answer::AfterAPlainClaim, 20, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        // With two claims made, the last yesterday, the third day's 20 is due, so a doubled claim
        // pays 40.
        OpenSign(2, kToday - 1);
        VideoReady();
        const int videos = VideosAskedFor();
        DoubleTap(ButtonAt(Sign(), "root/VideoReward"));
        EXPECT_EQ(VideosAskedFor(), videos + 1) << "one video for a double tap";
        switch (c.answer) {
            case Answer::Watched: FinishVideo(true); break;
            case Answer::Unfinished: FinishVideo(false); break;
            case Answer::FailedToShow: VideoFailsToShow(); break;
            // The answer comes after the screen is gone: nothing is paid and the day stays open
            // for a claim.
            case Answer::AfterTheScreenClosed:
                Press(Sign(), "root/Close");
                FinishVideo(true);
                break;
            // The plain claim is made while the video is still out. It takes the day, so the
            // video's answer must add nothing: the total is 50 + 20 = 70, and signCount goes up by
            // one only.
            case Answer::AfterAPlainClaim:
                ClaimPlainly();
                FinishVideo(true);
                break;
        }
        EXPECT_EQ(Diamonds(), 50 + c.paid);
        EXPECT_EQ(Stored().diamond, 50 + c.paid) << "on disk at once";
        EXPECT_EQ(Record().userData.signCount, c.signCount);
        // The notice shows the doubled amount as one payment, and the doubled claim covers a
        // single slot, just as a plain one does.
        if (c.answer == Answer::Watched) {
            EXPECT_EQ(Notices(), std::vector<std::string>{"+40"});
            EXPECT_EQ(Slots(), "ccc....");
            EXPECT_TRUE(NeitherUsable());
        }
    }
}

}  // namespace
