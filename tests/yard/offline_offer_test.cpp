// The offer of the gold the yard earned while the game was closed: when the
// yard makes it, what each way of taking it pays, and that it pays once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/number_format.hpp"
#include "idle_income_fixture.hpp"
#include "platform/ui/text.hpp"
#include "services/analytics_events.hpp"

namespace {

using Quorvane::BigAmount;
using yard_test::IdleIncomeTest;
using yard_test::Yard;

// The packed base table: absences from 5 minutes pay, for at most 2 hours; doubling costs 20 diamonds.
constexpr int kLeastPaid = 300;
// The limits are written out here rather than read from the table, so a change to the table shows
// up as a failure.
constexpr int kMostPaid = 7200;
constexpr int kDoublingCost = 20;

class OfflineOfferTest : public IdleIncomeTest {
protected:
    // Reads the rate as it stands at the moment of the call, with a booster that is set counted
    // in. Call it while the record is in the state whose rate is wanted.
    BigAmount Rate() { return data->GetHangUpRate(); }
    std::string OfferText() { return Offer().goldText->GetText(); }
};

// The cases cover both ends of the range: exactly 300 seconds already pays, while ten hours and a
// year both pay for 7200 seconds.
TEST_F(OfflineOfferTest, AnAbsencePaysItsSecondsAtTheYardsRateUpToTwoHours) {
    struct Case {
        const char* story;
        int secondsAway;
        int paidSeconds;
    };
    for (const Case& c : {Case{"the least paid absence", kLeastPaid, kLeastPaid}, Case{"an hour", 3600, 3600},
                          Case{"ten hours", 36000, kMostPaid}, Case{"a year", 365 * 86400, kMostPaid}}) {
        SCOPED_TRACE(c.story);
        // An offer left in the store would be brought back by the next opening and change the
        // amount expected there.
        sandbox_.Store().DeleteKey(OfflinePanel::kStoredOfferKey);  // the last case's offer, never taken
        OpenAfter(Yard({3, 5}), c.secondsAway);
        ASSERT_TRUE(Shown(Offer()));
        // The amount is compared as a number first and then as the text the player reads, so a
        // rounded label cannot hide a wrong sum.
        EXPECT_EQ(Offer().offlineGold, Rate() * c.paidSeconds);
        EXPECT_EQ(OfferText(), "+" + Quorvane::Format6(Rate() * c.paidSeconds));
        EXPECT_EQ(Stored().offlineTime, kNow) << "the absence is paid for: a kill now never offers it again";
    }
}

// At 299 seconds, one short of the least paid absence, the stamp is left where it was, so the time
// away is not written off unpaid.
TEST_F(OfflineOfferTest, AShortAbsenceOffersNothingAndKeepsItsStamp) {
    OpenAfter(Yard({3}), kLeastPaid - 1);
    EXPECT_FALSE(Shown(Offer()));
    EXPECT_EQ(Record().userData.offlineTime, kNow - (kLeastPaid - 1));
}

// An hour away would pay in an ordinary yard. The second argument of Yard puts the record in the
// tutorial, and that alone holds the offer back.
TEST_F(OfflineOfferTest, NothingIsOfferedDuringTheYardTutorial) {
    OpenAfter(Yard({1}, 1), 3600);
    EXPECT_FALSE(Shown(Offer()));
}

// The rate is read once with the booster set and once after it is cleared from the record, which
// must happen in that order. The offer was fixed when the yard opened, so clearing the booster
// does not change it, and the whole hour is paid at the doubled rate.
TEST_F(OfflineOfferTest, ABoosterStillSetDoublesTheRate) {
    data::UserData record = Yard({3});
    record.speedX2EndTime = kNow + 600;
    OpenAfter(record, 3600);
    const BigAmount doubled = Rate();
    Record().userData.speedX2EndTime = 0;
    EXPECT_EQ(doubled, Rate() * 2);
    EXPECT_EQ(Offer().offlineGold, doubled * 3600);
}

// Closing the panel is not a refusal: it pays the plain amount just as Collect does. Diamonds and
// a video both double it, and only the first costs anything. No stored offer needs deleting
// between the cases, because each one takes its own.
TEST_F(OfflineOfferTest, EachWayOfTakingItPaysOnceAndClosesIt) {
    struct Case {
        const char* way;
        int multiple;
        int diamondsSpent;
        std::vector<std::string> events;
    };
    using namespace analytics_events;
    const Case cases[] = {
        {"Collect", 1, 0, {std::string(kOfflineClose)}},
        {"Close", 1, 0, {std::string(kOfflineClose)}},
        {"Diamond", 2, kDoublingCost, {std::string(kOfflineDiamond)}},
        {"Video", 2, 0, {std::string(kOfflineAdClick), std::string(kOfflineAdEnd)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        OpenAfter(Yard({3}), 3600);
        // The balances are taken after the yard has opened and before the press, so the
        // differences below come from the press alone.
        const BigAmount goldBefore = Record().userData.gold;
        const int diamondsBefore = Record().userData.diamond;
        const BigAmount offer = Offer().offlineGold;
        // The video has to be ready before the press, and it pays only once it has been reported
        // as watched.
        if (std::string(c.way) == "Video") VideoReady();
        Press(Offer(), (std::string("root/") + c.way).c_str());
        if (std::string(c.way) == "Video") FinishVideo(true);
        const BigAmount paid = offer * c.multiple;
        EXPECT_EQ(Record().userData.gold, goldBefore + paid);
        EXPECT_EQ(Record().userData.diamond, diamondsBefore - c.diamondsSpent);
        EXPECT_EQ(Stored().gold, goldBefore + paid) << "saved at once";
        EXPECT_EQ(Notices(), std::vector<std::string>{"+" + Quorvane::FormatDecimal(paid)});
        EXPECT_EQ(DesignEvents(), c.events);
        // The panel is given time to finish closing before it is expected to be hidden.
        world->RunFrames(30);
        EXPECT_FALSE(Shown(Offer()));
    }
}

// The last press is on a different button, one that would pay by itself on a fresh offer. Taking
// the offer must therefore settle it for every button, not just for the one pressed.
TEST_F(OfflineOfferTest, ADoubleTapPaysOnce) {
    for (const char* button : {"root/Collect", "root/Diamond"}) {
        SCOPED_TRACE(button);
        OpenAfter(Yard({3}), 3600);
        const BigAmount goldBefore = Record().userData.gold;
        const BigAmount offer = Offer().offlineGold;
        Press(Offer(), button);
        Press(Offer(), button);
        Press(Offer(), "root/Close");
        const int multiple = std::string(button) == "root/Diamond" ? 2 : 1;
        EXPECT_EQ(Record().userData.gold, goldBefore + offer * multiple);
        EXPECT_EQ(Notices().size(), 1u);
    }
}

// Closing pays the plain amount while the video is still playing. If the late answer paid as well,
// the player would receive the doubled amount on top, so both the balance and the number of
// notices are checked.
TEST_F(OfflineOfferTest, AVideoAnsweringAfterTheOfferWasCollectedPaysNothing) {
    OpenAfter(Yard({3}), 3600);
    const BigAmount goldBefore = Record().userData.gold;
    const BigAmount offer = Offer().offlineGold;
    VideoReady();
    Press(Offer(), "root/Video");
    Offer().BtnOnClickClose();  // taken as it is while the video plays
    FinishVideo(true);
    EXPECT_EQ(Record().userData.gold, goldBefore + offer);
    EXPECT_EQ(Notices().size(), 1u);
}

// The offer must survive a video broken off and a video that never appears, without paying for
// either. The button goes dead while a video is pending and works again once another is ready.
TEST_F(OfflineOfferTest, AVideoNotWatchedOrNotShownKeepsTheOfferUp) {
    OpenAfter(Yard({3}), 3600);
    const BigAmount goldBefore = Record().userData.gold;
    EXPECT_FALSE(Usable(Offer(), "root/Video")) << "no video ready";
    VideoReady();
    Press(Offer(), "root/Video");
    EXPECT_FALSE(Usable(Offer(), "root/Video")) << "while it plays";
    FinishVideo(false);
    VideoReady();
    Press(Offer(), "root/Video");
    ads.RaiseVideoFailedToShow();
    world->RunFrames(1);
    EXPECT_EQ(Record().userData.gold, goldBefore);
    EXPECT_TRUE(Shown(Offer()));
    VideoReady();
    EXPECT_TRUE(Usable(Offer(), "root/Video")) << "another try";
    // Two presses asked for a video. The last step only looks at the button and requests nothing.
    EXPECT_EQ(ads.Count("ShowRewardedVideo"), 2);
}

// With 19 diamonds the price of 20 is just out of reach. The button is disabled, and the direct
// call checks that the handler itself refuses without taking diamonds or closing the offer.
TEST_F(OfflineOfferTest, DoublingWithoutTheDiamondsIsRefusedAndChangesNothing) {
    data::UserData record = Yard({3});
    record.diamond = kDoublingCost - 1;
    OpenAfter(record, 3600);
    EXPECT_FALSE(Usable(Offer(), "root/Diamond"));
    const BigAmount goldBefore = Record().userData.gold;
    Offer().BtnOnClickReward();
    EXPECT_EQ(Record().userData.gold, goldBefore);
    EXPECT_EQ(Record().userData.diamond, kDoublingCost - 1);
    EXPECT_TRUE(Shown(Offer()));
}

// A negative absence puts the stamp at three hours past the clock. The yard pulls it back to the
// present, so an hour later the full 3600 seconds are owed. Had the stamp been kept, it would
// still lie two hours ahead at that point and the real absence would pay nothing.
TEST_F(OfflineOfferTest, AClockSetBackPaysNothingAndTheNextRealAbsencePaysOnce) {
    OpenAfter(Yard({3}), -3 * 3600);  // last seen three hours "ahead" of now
    EXPECT_FALSE(Shown(Offer()));
    EXPECT_EQ(Record().userData.offlineTime, kNow);
    SetClock(kNow + 3600);
    // Passing false means the app has come back from a pause, which makes the yard check the
    // absence again.
    panel->OnApplicationPause(false);
    world->RunFrames(30);
    ASSERT_TRUE(Shown(Offer()));
    EXPECT_EQ(Offer().offlineGold, Rate() * 3600);
    Press(Offer(), "root/Collect");
    world->RunFrames(30);
    // The clock has not moved since the offer was made, so a second resume finds no new absence to
    // pay.
    panel->OnApplicationPause(false);
    EXPECT_FALSE(Shown(Offer())) << "the same hour is not offered again";
}

// The first offer moves the stamp to the moment of the resume, so the second absence is the 600
// seconds after it, enough to pay on its own.
TEST_F(OfflineOfferTest, TheYardChecksAgainOnResumeAndOnComingBackFromARace) {
    OpenAfter(Yard({3}), 0);
    EXPECT_FALSE(Shown(Offer()));
    SetClock(kNow + 1800);
    panel->OnApplicationPause(false);
    world->RunFrames(30);
    ASSERT_TRUE(Shown(Offer())) << "on resume";
    Press(Offer(), "root/Collect");
    world->RunFrames(30);
    SetClock(kNow + 1800 + 600);
    // With the yard hidden, a resume makes no offer and the absence stays unpaid. Showing the yard
    // again then runs the check without another resume.
    panel->GetObject().SetActive(false);  // a race runs
    panel->OnApplicationPause(false);
    EXPECT_FALSE(Shown(Offer())) << "not over the race";
    panel->GetObject().SetActive(true);
    world->RunFrames(30);
    EXPECT_TRUE(Shown(Offer())) << "when the yard is shown again";
}

// The offer grows instead of being replaced: 3600 seconds and then 600 more, each at the same
// rate, make 4200 in all. Replacing it would lose the first hour.
TEST_F(OfflineOfferTest, AnAbsenceWhileTheOfferIsUpAddsToIt) {
    OpenAfter(Yard({3}), 3600);
    const BigAmount first = Offer().offlineGold;
    SetClock(kNow + 600);
    panel->OnApplicationPause(false);
    EXPECT_EQ(Offer().offlineGold, first + Rate() * 600);
}

// The app killed with the offer up: the next start offers the same gold
// again, and neither loses it nor pays the absence twice.
TEST_F(OfflineOfferTest, AnOfferUpWhenTheAppIsKilledIsOfferedAgainAtTheNextStartAndPaidOnce) {
    OpenAfter(Yard({3}), 3600);
    const BigAmount offer = Offer().offlineGold;
    const BigAmount goldBefore = Record().userData.gold;
    // The clock stands still and the saved stamp is already the present, so no new absence can be
    // earned here. The amount shown can only come from the stored offer.
    OpenStored();  // a new start on what the store holds
    world->RunFrames(30);
    ASSERT_TRUE(Shown(Offer()));
    EXPECT_EQ(Offer().offlineGold, offer);
    Press(Offer(), "root/Collect");
    EXPECT_EQ(Record().userData.gold, goldBefore + offer);
    // Starting again after the payment shows that the stored offer was removed along with it.
    // Otherwise the same gold would come back at each start.
    OpenStored();
    world->RunFrames(30);
    EXPECT_FALSE(Shown(Offer())) << "taken: not offered a third time";
    EXPECT_EQ(Record().userData.gold, goldBefore + offer);
}

// Text, a negative number and zero are all rejected, and the key is removed so that a bad value is
// not met again at the next start.
TEST_F(OfflineOfferTest, AStoredOfferThatIsNotAnAmountIsDroppedAndLogged) {
    for (const char* stored : {"lots", "-500", "0", ""}) {
        SCOPED_TRACE(stored);
        sandbox_.Store().SetString(OfflinePanel::kStoredOfferKey, stored);
        // No time has passed, so any offer shown could only have come from the stored text.
        OpenAfter(Yard({3}), 0);
        EXPECT_FALSE(Shown(Offer()));
        EXPECT_FALSE(sandbox_.Store().HasKey(OfflinePanel::kStoredOfferKey));
        // An empty value is dropped too, but its log is not checked.
        if (std::string(stored).empty()) continue;
        ASSERT_EQ(errors.Lines().size(), 1u);
        EXPECT_NE(errors.Lines()[0].find(std::string(OfflinePanel::kStoredOfferKey) + ": not an amount of gold"),
                  std::string::npos);
        // Emptied after each case so that the next one can again expect exactly one line.
        errors.Clear();
    }
}

}  // namespace
