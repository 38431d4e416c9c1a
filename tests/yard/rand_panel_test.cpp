// The lucky wheel in the yard: a spin paid once, on disk as it starts, its
// notice when the wheel stops (or is closed), the refill by video, the box
// and its multiplier, and the yard's marker while spins remain.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/lucky_wheel.hpp"
#include "reward_screens_fixture.hpp"
#include "services/analytics_events.hpp"

namespace {

using yard_test::RewardScreensTest;

// The rows share one name and one weight, so they differ only in what they pay and how they look.
// For a gold prize `gold` counts seconds of income, not an amount: 2 pays twice the hang-up rate.
data::RandData Prize(int type, const char* pic, float gold, int diamond, int multiple) {
    data::RandData row;
    row.type = type;
    row.name = "lan.rand.diamond10";
    row.weight = 10;
    row.pic = pic;
    row.gold = gold;
    row.diamond = diamond;
    row.multiple = multiple;
    return row;
}
const data::RandData kTwentyDiamonds = Prize(data::kDiamondPrize, "diamond1", 0, 20, 0);
const data::RandData kTwoSecondsOfIncome = Prize(data::kGoldPrize, "gold1", 2, 0, 0);
// A box carries no gold or diamonds of its own, only the factor for the prize after it. The
// picture name decides which of the box screen's two pictures shows.
const data::RandData kFirstBox = Prize(data::kPrizeBox, "box1", 0, 0, 2);
const data::RandData kSecondBox = Prize(data::kPrizeBox, "box2", 0, 0, 3);

class RandPanelTest : public RewardScreensTest {
protected:
    void OpenWheel(int spins = 3, int refills = 3) {
        OpenAfter(WheelYard(spins, refills), 0);
        OpenFromYard("Wheel");
        ASSERT_TRUE(Wheel().IsOpen());
    }
    /// Every sector the same prize, so the test knows what a spin pays.
    void OneKindWheel(const data::RandData& prize) { data->tables.randDatas.assign(data::kWheelSectors, prize); }
    void Spin() { Press(Wheel(), "root/Spin"); }
    // Runs 302 frames, two more than the five seconds of turning take at 60 frames a second, so
    // the wheel has stopped and its prize is on show on return.
    void SpinToTheEnd() {
        Spin();
        world->RunFrames(kSpinFrames);
    }
    // The caller must fill the wheel with boxes and call VideoReady() first, since a box is not
    // drawn while no video can open it.
    void SpinToABox() {
        SpinToTheEnd();
        ASSERT_TRUE(Box().IsOpen());
        world->RunFrames(30);  // past its pop-in
    }
    // Reads the record in memory. Tests that care about the save look at Stored() as well.
    int Diamonds() { return Record().userData.diamond; }
};

TEST(WheelSpin, StopsTheSectorItLandedOnUnderThePointer) {
    struct Case {
        int row;
        float turns;
        float restDegrees;
    };
    // The angle is six turns back plus the middle of the row's 45-degree sector: row 2 gives −2160
    // + 2 * 45 + 22.5 = −2047.5 degrees, which is −5.6875 turns and rests at 112.5.
    const Case cases[] = {{0, -5.9375f, 22.5f}, {2, -5.6875f, 112.5f}, {7, -5.0625f, 337.5f}};
    for (const Case& c : cases) {
        const float degrees = WheelSpinDegrees(c.row);
        EXPECT_FLOAT_EQ(degrees, c.turns * 360) << "row " << c.row;
        // fmod keeps the sign of its first argument, so ten whole turns are added to make it
        // positive. Row 0: −2137.5 + 3600 = 1462.5, which leaves 22.5 after four turns.
        EXPECT_FLOAT_EQ(std::fmod(degrees + 3600, 360), c.restDegrees) << "row " << c.row;
    }
}

TEST_F(RandPanelTest, ASpinTakesItsSpinAndPaysItsPrizeOnDiskAtOnceAndShowsItWhenTheWheelStops) {
    struct Case {
        const char* story;
        data::RandData prize;
        int diamonds;
        int incomeSeconds;
        const char* notice;
    };
    // A null notice means the text is not compared for that row; that there is exactly one notice
    // is still checked.
    const Case cases[] = {
        {"twenty diamonds", kTwentyDiamonds, 20, 0, "+20"},
        {"two seconds of income", kTwoSecondsOfIncome, 0, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        OpenWheel();
        OneKindWheel(c.prize);
        // Both are read before the spin because the prize is paid as the spin starts; read later,
        // the balance would already hold it.
        const Quorvane::BigAmount gold = Record().userData.gold;
        const Quorvane::BigAmount income = data->GetHangUpRate();
        Spin();
        EXPECT_TRUE(Wheel().IsSpinning());
        // These checks run while the wheel is still turning. They show that the count (3 to 2) and
        // the payment are stored together at the start, so a game ended mid-spin loses neither.
        EXPECT_EQ(Stored().randCount, 2) << "the spin is taken";
        EXPECT_EQ(Stored().diamond, 50 + c.diamonds) << "and its prize paid, in the same save";
        EXPECT_EQ(Stored().gold, gold + income * c.incomeSeconds);
        EXPECT_EQ(TextAt(Wheel(), "root/Count"), "Free spins left: 2");
        EXPECT_FALSE(Usable(Wheel(), "root/Spin")) << "while the wheel turns";
        EXPECT_TRUE(Notices().empty()) << "the prize shows when the wheel stops";

        world->RunFrames(kSpinFrames);
        EXPECT_FALSE(Wheel().IsSpinning());
        const std::vector<std::string> notices = Notices();
        ASSERT_EQ(notices.size(), 1u);
        if (c.notice) {
            EXPECT_EQ(notices.front(), c.notice);
        }
        EXPECT_TRUE(Usable(Wheel(), "root/Spin"));
        // The same total as at the start of the spin: stopping the wheel only shows the prize and
        // must not pay it again.
        EXPECT_EQ(Diamonds(), 50 + c.diamonds) << "paid once";
        EXPECT_EQ(DesignEvents(), (std::vector<std::string>{std::string(analytics_events::kRandOpen),
                                                             std::string(analytics_events::kRandTurn)}));
    }
}

TEST_F(RandPanelTest, TheWheelStopsWithTheSectorItPaidUnderThePointer) {
    OpenWheel();
    // Sector i pays i + 1 diamonds, so the payment tells where the spin landed.
    for (int row = 0; row < static_cast<int>(data::kWheelSectors); ++row) {
        // Paying row + 1 rather than row keeps sector 0 apart from a spin that paid nothing, which
        // would come out as row −1 below.
        data->tables.randDatas[static_cast<std::size_t>(row)] = Prize(data::kDiamondPrize, "diamond1", 0, row + 1, 0);
    }
    // Three spins use up all that OpenWheel() gives by default.
    for (int spin = 0; spin < 3; ++spin) {
        const int before = Diamonds();
        SpinToTheEnd();
        const int row = Diamonds() - before - 1;
        // The rotation must equal the angle for the row itself, even on the second and third spin:
        // a turn does not add to where the last one stopped. A payment of 4 diamonds means row 3,
        // at −2160 + 157.5 degrees.
        EXPECT_FLOAT_EQ(Wheel().center->LocalRotation(), WheelSpinDegrees(row)) << "spin " << spin;
    }
}

TEST_F(RandPanelTest, ADoubleTapSpinsOnce) {
    OpenWheel();
    OneKindWheel(kTwentyDiamonds);
    DoubleTap(ButtonAt(Wheel(), "root/Spin"));
    world->RunFrames(kSpinFrames);
    // Had the second tap counted too, one spin would be left and the diamonds would stand at 90.
    EXPECT_EQ(Record().userData.randCount, 2);
    EXPECT_EQ(Diamonds(), 70);
}

TEST_F(RandPanelTest, ClosingMidSpinShowsThePrizeAtOnceAndPaysNothingMore) {
    OpenWheel();
    OneKindWheel(kTwentyDiamonds);
    Spin();
    // One second into the five, so the wheel is closed while it still turns.
    world->RunFrames(60);
    Press(Wheel(), "root/Close");
    EXPECT_EQ(Notices(), std::vector<std::string>{"+20"});
    // Runs past the moment the wheel would have stopped, to show that the ended spin does not come
    // back to pay or give notice again.
    world->RunFrames(kSpinFrames);
    EXPECT_FALSE(Shown(Wheel()));
    EXPECT_EQ(Diamonds(), 70);
    EXPECT_TRUE(Notices().empty()) << "no second notice when the turning would have ended";

    // A spin cut short must not leave the button locked: the reopened wheel can spin at once, with
    // the one spin taken.
    OpenFromYard("Wheel");
    EXPECT_EQ(TextAt(Wheel(), "root/Count"), "Free spins left: 2");
    EXPECT_TRUE(Usable(Wheel(), "root/Spin"));
}

TEST_F(RandPanelTest, TheButtonsFollowTheSpinsAndRefillsLeft) {
    struct Case {
        const char* story;
        int spins;
        int refills;
        bool spinShown;
        bool spinUsable;
        bool refillShown;
        const char* count;
    };
    // The refill button takes the spin button's place only when no spins are left and a refill is.
    // With neither left the spin button comes back, but dead, and the count reads 0 instead of
    // being blank.
    const Case cases[] = {
        {"spins left", 2, 3, true, true, false, "Free spins left: 2"},
        {"no spins, refills left", 0, 1, false, false, true, ""},
        {"neither", 0, 0, true, false, false, "Free spins left: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        OpenWheel(c.spins, c.refills);
        // A video is ready in each case, so what shows depends on the two counters alone.
        VideoReady();
        EXPECT_EQ(ShownAt(Wheel(), "root/Spin"), c.spinShown);
        EXPECT_EQ(Usable(Wheel(), "root/Spin"), c.spinUsable);
        EXPECT_EQ(ShownAt(Wheel(), "root/AddSpins"), c.refillShown);
        EXPECT_EQ(TextAt(Wheel(), "root/Count"), c.count);
        EXPECT_EQ(TextAt(Wheel(), "root/Multiple"), "Prize multiplier x1");
    }
}

TEST_F(RandPanelTest, AWatchedVideoRefillsTheSpinsOnceAndAnyOtherAnswerNothing) {
    enum class Answer { Watched, Unfinished, FailedToShow, AfterTheWheelClosed };
    struct Case {
        const char* story;
        Answer answer;
        int spins;
        int refills;
    };
    // Each case starts with no spins and one refill. Only a video watched to its end with the
    // wheel still open trades that refill for three spins; the other answers leave 0 and 1, so the
    // player can try again.
    const Case cases[] = {
        {"watched to the end", Answer::Watched, 3, 0},
        {"closed before its end", Answer::Unfinished, 0, 1},
        {"failed to show", Answer::FailedToShow, 0, 1},
        {"watched after the wheel closed", Answer::AfterTheWheelClosed, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        OpenWheel(0, 1);
        VideoReady();
        EXPECT_EQ(TextAt(Wheel(), "root/AddSpins/Text"), "+3 Spins");
        const int videos = VideosAskedFor();
        DoubleTap(ButtonAt(Wheel(), "root/AddSpins"));
        EXPECT_EQ(VideosAskedFor(), videos + 1) << "one video for a double tap";
        switch (c.answer) {
            case Answer::Watched: FinishVideo(true); break;
            case Answer::Unfinished: FinishVideo(false); break;
            case Answer::FailedToShow: VideoFailsToShow(); break;
            case Answer::AfterTheWheelClosed:
                // The wheel closes before the video answers, so the answer finds no open wheel and
                // must change nothing, though the video was watched.
                Press(Wheel(), "root/Close");
                FinishVideo(true);
                break;
        }
        EXPECT_EQ(Record().userData.randCount, c.spins);
        EXPECT_EQ(Record().userData.addRandCount, c.refills);
        EXPECT_EQ(Stored().randCount, c.spins) << "on disk at once";
    }
}

TEST_F(RandPanelTest, AfterAWatchedRefillTheCountReadsThreeAndTheWheelSpins) {
    OpenWheel(0, 2);
    VideoReady();
    Press(Wheel(), "root/AddSpins");
    FinishVideo(true);
    EXPECT_EQ(TextAt(Wheel(), "root/Count"), "Free spins left: 3");
    EXPECT_TRUE(Usable(Wheel(), "root/Spin"));
    EXPECT_FALSE(ShownAt(Wheel(), "root/AddSpins"));
    // One of the two refills is used, and the other waits until the three new spins are gone.
    EXPECT_EQ(Record().userData.addRandCount, 1);
}

TEST_F(RandPanelTest, ABoxShowsItsPictureAndAWatchedVideoMultipliesTheNextPrizeOnce) {
    struct Case {
        data::RandData box;
        bool firstPicture;
        int multiple;
    };
    // The three spins of a case are used in order: the box, the multiplied prize, then a plain
    // one.
    for (const Case& c : {Case{kFirstBox, true, 2}, Case{kSecondBox, false, 3}}) {
        SCOPED_TRACE(c.box.pic);
        OpenWheel();
        // Needed before the spin: without a video ready the draw passes over boxes and
        // SpinToABox() would fail.
        VideoReady();
        OneKindWheel(c.box);
        SpinToABox();
        EXPECT_EQ(ShownAt(Box(), "root/Box1"), c.firstPicture);
        EXPECT_EQ(ShownAt(Box(), "root/Box2"), !c.firstPicture);
        const std::string next = "Next prize x" + std::to_string(c.multiple);
        EXPECT_EQ(TextAt(Box(), "root/Multiple"), next);
        EXPECT_EQ(Diamonds(), 50) << "a box pays nothing itself";

        Press(Box(), "root/Video");
        FinishVideo(true);
        world->RunFrames(30);
        EXPECT_FALSE(Shown(Box()));
        EXPECT_EQ(Toasts(), std::vector<std::string>{next});
        EXPECT_EQ(TextAt(Wheel(), "root/Multiple"), "Prize multiplier x" + std::to_string(c.multiple));

        // The wheel is refilled with plain prizes so that the next spin cannot land on another
        // box.
        OneKindWheel(kTwentyDiamonds);
        SpinToTheEnd();
        // 50 + 20 * 2 = 90 for the first box and 50 + 20 * 3 = 110 for the second. The label falls
        // back to x1 as soon as the factor is spent.
        EXPECT_EQ(Diamonds(), 50 + 20 * c.multiple);
        EXPECT_EQ(TextAt(Wheel(), "root/Multiple"), "Prize multiplier x1");
        SpinToTheEnd();
        EXPECT_EQ(Diamonds(), 50 + 20 * c.multiple + 20) << "the multiplier served one prize";
    }
}

TEST_F(RandPanelTest, ABoxClosedOrNotOpenedByAFinishedVideoGivesNoMultiplier) {
    enum class Way { Closed, VideoEndingAfterTheBoxClosed, VideoUnfinished };
    for (const Way way : {Way::Closed, Way::VideoEndingAfterTheBoxClosed, Way::VideoUnfinished}) {
        SCOPED_TRACE(static_cast<int>(way));
        OpenWheel();
        VideoReady();
        OneKindWheel(kFirstBox);
        SpinToABox();
        switch (way) {
            case Way::Closed: Press(Box(), "root/Close"); break;
            // The box is closed while its video still runs, so the finished video comes too late
            // to give the multiplier.
            case Way::VideoEndingAfterTheBoxClosed:
                Press(Box(), "root/Video");
                Press(Box(), "root/Close");
                FinishVideo(true);
                break;
            case Way::VideoUnfinished:
                Press(Box(), "root/Video");
                FinishVideo(false);
                // An unfinished video leaves the box open, so it needs its own close before the
                // wheel can be used again.
                Press(Box(), "root/Close");
                break;
        }
        world->RunFrames(30);
        EXPECT_EQ(TextAt(Wheel(), "root/Multiple"), "Prize multiplier x1");
        OneKindWheel(kTwentyDiamonds);
        SpinToTheEnd();
        EXPECT_EQ(Diamonds(), 70);
    }
}

TEST_F(RandPanelTest, NoBoxIsDrawnWithoutAVideoToOpenIt) {
    OpenWheel();
    data->tables.randDatas.assign(data::kWheelSectors, kFirstBox);
    // Sector 3 is the only one without a box, and VideoReady() is not called. The draw has to
    // leave out the boxes and land here, so 50 + 20 = 70 is the only right total.
    data->tables.randDatas[3] = kTwentyDiamonds;
    SpinToTheEnd();
    EXPECT_FALSE(Box().IsOpen());
    EXPECT_EQ(Diamonds(), 70);
}

TEST_F(RandPanelTest, TheYardsMarkerShowsWhileSpinsRemainAndComesBackWithTheNextDay) {
    // Opens the yard without the wheel, as the marker has to be seen before the wheel is touched.
    // With one spin and no refills, a single spin uses up the day.
    OpenAfter(WheelYard(1, 0), 0);
    rt::Object* marker = panel->GetObject().Find("Wheel/Marker");
    EXPECT_TRUE(Shown(marker));
    OpenFromYard("Wheel");
    OneKindWheel(kTwentyDiamonds);
    SpinToTheEnd();
    Press(Wheel(), "root/Close");
    world->RunFrames(30);
    EXPECT_FALSE(Shown(marker)) << "the last spin is used";

    // The first second of the next day. The yard notices the change while it runs, without being
    // reopened, and fills both counters to 3 under the new day's number.
    SetClock(kNextMidnight);
    world->RunFrames(2);
    EXPECT_TRUE(Shown(marker));
    EXPECT_EQ(Record().userData.randCount, 3);
    EXPECT_EQ(Record().userData.addRandCount, 3);
    EXPECT_EQ(Record().userData.randDay, kToday + 1);
}

TEST_F(RandPanelTest, AWheelLeftOpenPastMidnightOffersTheNewDaysSpins) {
    // Nothing is left today, so only the change of day can make the button usable. The open wheel
    // has to refresh itself, since it is not closed and reopened here.
    OpenWheel(0, 0);
    EXPECT_FALSE(Usable(Wheel(), "root/Spin"));
    SetClock(kNextMidnight);
    world->RunFrames(2);
    EXPECT_TRUE(Usable(Wheel(), "root/Spin"));
    EXPECT_EQ(TextAt(Wheel(), "root/Count"), "Free spins left: 3");
}

}  // namespace
