// A ruby award as the player sees it: the balance is stored in full before
// anything flies, the counter climbs by each landing icon's share and ends
// on the stored balance, whatever the pool could lend.
#include "screens/ruby_flights.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "data/base_user_data_manager.hpp"
#include "data/currency.hpp"
#include "foundation/object_pooler.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/ui/text.hpp"
#include "screens/gem.hpp"
#include "screens/gem_flow_handler.hpp"
#include "screens/ruby_shares.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"

namespace {

// Follows ruby awards from the payment to the last icon, with a profile, pool, counter and flight
// handler in one scene. FlyRubies raises and saves the balance at once, then icons borrowed from
// the pool carry shares of the award to the counter. Each landing reports its share to a callback,
// which records the step, and the icon goes back to the pool. The frame cap makes a flight that
// never lands fail its test instead of running on.
constexpr int kFlightFrameCap = 600;

// A screen with a ruby balance of 100 in its corner and a claim button in its
// middle, over the flight layer, after the first frame.
class RubyFlightsTest : public ::testing::Test {
protected:
    RubyFlightsTest() {
        // Stored before the profile is created, so that the profile starts from this balance.
        sandbox.Store().SetString(BaseUserDataManager::CurrencyKey, "100");
        profile = &world.CreateObject("profile").AddComponent<BaseUserDataManager>();
        pooler = &world.CreateObject("ObjectPooler").AddComponent<Quorvane::ObjectPooler>();
        flights = EnsureRubyFlights(world);
        rt::Object& balance = scene.Element("Ruby", {400, 900}, {200, 60});
        scene.Element("Icon", {-70, 0}, {50, 50}, &balance);
        scene.Element("Text", {20, 0}, {120, 60}, &balance).AddComponent<rt::Text>();
        counter = AddRubyCounter(balance);
        claim = &scene.Element("Claim", {0, -300}, {300, 120});
        // Shares may be fractions, 25 rubies on ten icons being 2.5 apiece; CounterStep turns each
        // into the whole number by which the counter moves.
        flights->AddOnRubyReach(*claim, [this](double share) { steps.push_back(RubyShares::CounterStep(share)); });
        world.RunFrames(1);
    }

    // Both conditions are needed: the counter must have nothing left to expect, and all the icons
    // must be back in the pool for the next award to borrow.
    bool Landed() const { return counter->InFlight() == 0 && IconsInUse() == 0; }
    int IconsInUse() const {
        int inUse = 0;
        // Adds 1 for each icon in use. A pool without this kind throws here instead of counting as
        // empty.
        for (const auto& icon : pooler->PoolDictionary.at(std::string(Gem::PoolKind()))) inUse += icon->IsInUse();
        return inUse;
    }
    /// Runs the flight to its end; false when it never lands or the counter overtakes the balance.
    bool FlyToTheEnd() {
        bool neverAhead = true;
        const bool landed = world.RunUntil(
            [&] {
                // Checked on every frame of the flight, because a counter that ran ahead and came
                // back would look right at the end. Once false, the flag stays false.
                neverAhead = neverAhead && counter->VisibleCurrency() <= profile->Currency();
                return Landed();
            },
            kFlightFrameCap);
        return landed && neverAhead;
    }
    int StepsSum() const { return std::accumulate(steps.begin(), steps.end(), 0); }
    std::string StoredBalance() { return sandbox.Store().GetString(BaseUserDataManager::CurrencyKey); }

    rt::testing::FailOnLoggedErrors errors;
    rt::testing::ScopedSandbox sandbox{"ruby-flights"};
    rt::testing::UiScene scene;
    // Refers into scene, so it must be declared after it.
    rt::World& world = scene.world;
    BaseUserDataManager* profile = nullptr;
    Quorvane::ObjectPooler* pooler = nullptr;
    GemFlowHandler* flights = nullptr;
    Currency* counter = nullptr;
    rt::Object* claim = nullptr;
    std::vector<int> steps;
};

TEST_F(RubyFlightsTest, TheBalanceIsStoredFirstAndTheCounterClimbsByEachIconToExactlyIt) {
    struct Case {
        int award;
        std::vector<int> steps;
    };
    // 25 rubies fly as ten icons, and as the counter shows whole numbers, five steps of 3 and five
    // of 2 make up the 25. Awards of 1, 3 and 7 send one icon per ruby. 1000 reaches the icon cap,
    // so the icons carry 20 each instead of growing in number.
    const std::vector<Case> cases = {
        {25, {3, 3, 3, 3, 3, 2, 2, 2, 2, 2}},
        {3, {1, 1, 1}},
        {1000, std::vector<int>(kMostRubyIcons, 20)},
        {1, {1}},
        {7, std::vector<int>(7, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.award);
        steps.clear();
        const double before = profile->Currency();
        ASSERT_TRUE(FlyRubies(c.award, *claim));
        EXPECT_EQ(profile->Currency(), before + c.award);
        EXPECT_EQ(StoredBalance(), std::to_string(static_cast<int>(before) + c.award)) << "saved before the flight";
        // Read before any frame has run: the profile already holds the award while the counter
        // still shows the old balance.
        EXPECT_EQ(counter->VisibleCurrency(), before) << "the rubies are still in the air";
        ASSERT_TRUE(FlyToTheEnd());
        std::vector<int> landed = steps;
        // The order in which icons land is not part of the rule, so the steps are compared from
        // largest to smallest.
        std::ranges::sort(landed, std::greater<>());
        EXPECT_EQ(landed, c.steps);
        EXPECT_EQ(counter->VisibleCurrency(), profile->Currency());
    }
}

TEST_F(RubyFlightsTest, AShortPoolFliesFewerIconsAndTheCounterStillEndsOnTheStoredBalance) {
    for (const int free : {3, 0}) {
        SCOPED_TRACE(free);
        steps.clear();
        std::vector<Quorvane::PoolableObject*> borrowed;
        // Borrows icons until just `free` are left for the award: three in the first round, none
        // in the second.
        while (IconsInUse() < static_cast<int>(kMostRubyIcons) - free) {
            borrowed.push_back(pooler->GetPooledObject(Gem::PoolKind()));
        }
        const double before = profile->Currency();
        ASSERT_TRUE(FlyRubies(25, *claim));
        EXPECT_EQ(profile->Currency(), before + 25) << "the stored balance is the whole award";
        // Given back only after FlyRubies has taken what it could. It has to happen before the
        // wait, since the flight counts as landed only when no icon is in use.
        for (Quorvane::PoolableObject* icon : borrowed) icon->Deactivate();
        ASSERT_TRUE(FlyToTheEnd());
        // One step per icon that flew, so none at all with an empty pool; the counter must still
        // reach the full balance.
        EXPECT_EQ(steps.size(), static_cast<std::size_t>(free));
        EXPECT_EQ(counter->VisibleCurrency(), before + 25);
    }
}

TEST_F(RubyFlightsTest, ASpendDuringTheFlightShowsAndTheCounterEndsOnWhatIsLeft) {
    ASSERT_TRUE(FlyRubies(25, *claim));
    world.RunFrames(20);
    // Spends while icons may still be in the air: 100 + 25 - 60 leaves 65. Landing shares must not
    // bring the spent rubies back on the counter.
    profile->SetCurrency(profile->Currency() - 60);
    ASSERT_TRUE(FlyToTheEnd());
    EXPECT_EQ(counter->VisibleCurrency(), 65);
}

TEST_F(RubyFlightsTest, TwoAwardsAtOnceEndOnTheSumOfBoth) {
    ASSERT_TRUE(FlyRubies(25, *claim));
    // Ten frames apart, so the second award starts before the first has finished; the steps of
    // both add up to 28 on top of the 100.
    world.RunFrames(10);
    ASSERT_TRUE(FlyRubies(3, *claim));
    ASSERT_TRUE(FlyToTheEnd());
    EXPECT_EQ(StepsSum(), 28);
    EXPECT_EQ(counter->VisibleCurrency(), 128);
}

TEST_F(RubyFlightsTest, NoRubiesPayNothingAndFlyNothing) {
    EXPECT_FALSE(FlyRubies(0, *claim));
    EXPECT_FALSE(FlyRubies(-5, *claim));
    // Gives an icon time to show up, should one have been launched in spite of the refusal.
    world.RunFrames(5);
    EXPECT_EQ(profile->Currency(), 100);
    EXPECT_EQ(IconsInUse(), 0);
}

TEST_F(RubyFlightsTest, BothFlightStylesLandEveryShareOnTheTargetAndReturnTheirIcons) {
    // Plain functions, not pointers to members: GCC's sanitizer misreads a
    // call through a pointer to member as a member access through null.
    using Spawner = std::vector<double> (*)(GemFlowHandler&, const rt::Object& from, const rt::Object& to);
    struct Case {
        const char* name;
        Spawner spawn;
    };
    const rt::Object& target = *counter->rubyIconTransform;
    const rt::Vec3 goal = target.Position();
    float farthestArrival = 0;
    // Joins the callback set by the fixture, so each landing both records its step and measures
    // how far its icon is from the target.
    flights->AddOnRubyReach(*claim, [&](double) {
        // The icon telling its share is the in-use one nearest the target.
        float nearest = 1e9f;
        // With no icon in use, nearest keeps its huge starting value, so a share reported after
        // its icon had gone back to the pool would fail the distance check.
        for (const auto& icon : pooler->PoolDictionary.at(std::string(Gem::PoolKind()))) {
            if (icon->IsInUse()) nearest = std::min(nearest, rt::Distance(icon->GetObject().Position(), goal));
        }
        farthestArrival = std::max(farthestArrival, nearest);
    });
    const Case cases[] = {
        {"distorted",
         [](GemFlowHandler& handler, const rt::Object& from, const rt::Object& to) {
             return handler.SpawnRubyFlowDistorted(25, 2.5, kMostRubyIcons, from, to);
         }},
        {"two-step",
         [](GemFlowHandler& handler, const rt::Object& from, const rt::Object& to) {
             return handler.SpawnRubyFlowTwoStep(25, 2.5, kMostRubyIcons, from, to);
         }},
    };
    // Calls the handler directly, without FlyRubies, so nothing is paid and the balance must still
    // be 100 at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        farthestArrival = 0;
        const std::vector<double> shares = c.spawn(*flights, *claim, target);
        // 25 rubies at 2.5 an icon make ten, below the cap passed in.
        EXPECT_EQ(shares.size(), 10u);
        ASSERT_TRUE(world.RunUntil([&] { return IconsInUse() == 0; }, kFlightFrameCap));
        EXPECT_EQ(StepsSum(), 25);
        EXPECT_LE(farthestArrival, 3.5f) << "each icon tells its share on reaching the counter";
    }
    EXPECT_EQ(profile->Currency(), 100) << "the handler only shows rubies; FlyRubies pays them";
}

// The handler's space has its origin in the middle of the screen with y pointing up. A rate is a
// share of the 1080 × 1920 screen: 0.5 × 1080 = 540 and -0.5 × 1920 = -960, the lower-right
// corner.
TEST_F(RubyFlightsTest, ScreenPointsMapToTheHandlersSpaceAboutTheScreensCentre) {
    EXPECT_NEAR(flights->TransformToScreenPosition(*claim).x, 0, 0.01f);
    EXPECT_NEAR(flights->TransformToScreenPosition(*claim).y, -300, 0.01f);
    const rt::Vec2 corner = flights->RateToPosition({0.5f, -0.5f});
    EXPECT_NEAR(corner.x, 540, 0.01f);
    EXPECT_NEAR(corner.y, -960, 0.01f);
}

}  // namespace
