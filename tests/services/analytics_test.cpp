// The analytics facade: it starts its service once, forwards every kind of
// event unchanged, and builds the catalogue's numbered ids as the dashboards
// expect them.
#include "services/analytics.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "services/analytics_events.hpp"
#include "support/captured_log.hpp"
#include "support/fake_analytics_service.hpp"

namespace {

using rt::testing::FakeAnalyticsService;

// The service is set through a static call and so outlasts a single test. The fixture installs its
// fake before each test body and clears it afterwards, so that no later test is left with a
// pointer to a destroyed fake.
class AnalyticsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the address handed over is that of a
    // finished fake.
    AnalyticsTest() { Analytics::SetService(&service); }
    ~AnalyticsTest() override { Analytics::SetService(nullptr); }

    void CreateManager() { world.CreateObject("Analytics").AddComponent<Analytics>(); }

    FakeAnalyticsService service;
    // Declared after the service and therefore destroyed before it, so managers left in the world
    // go while the fake still exists.
    rt::World world;
};

TEST_F(AnalyticsTest, TheServiceStartsOnceHoweverManyManagersComeAndGo) {
    rt::testing::CapturedLog log;
    CreateManager();
    world.Destroy(*world.Find("Analytics"));
    // A frame runs between the destroy and the next manager, which gives the first one time to go.
    world.RunFrames(1);
    CreateManager();
    EXPECT_EQ(service.initializeCalls, 1);
    EXPECT_EQ(log.LinesStartingWith("(ANALYTICS) Initializing").size(), 1u);
    EXPECT_TRUE(Analytics::initialized());
}

TEST_F(AnalyticsTest, AnotherServiceIsStartedByTheNextManager) {
    CreateManager();
    world.Destroy(*world.Find("Analytics"));
    world.RunFrames(1);
    FakeAnalyticsService next;
    // Setting a different service clears the started state at once, while the earlier fake keeps
    // its single start.
    Analytics::SetService(&next);
    EXPECT_FALSE(Analytics::initialized());
    CreateManager();
    EXPECT_EQ(next.initializeCalls, 1);
    EXPECT_EQ(service.initializeCalls, 1);
}

TEST_F(AnalyticsTest, EachKindIsForwardedUnchanged) {
    CreateManager();
    Analytics::SendDesignEvent("Rand:Turn");
    Analytics::SendDesignEvent("Rand:Turn", 2.5f);
    Analytics::SendProgressionEvent(rt::ProgressionStatus::Start, "Level3");
    Analytics::SendProgressionEvent(rt::ProgressionStatus::Complete, "World1", "Level3", 120);
    Analytics::SendProgressionEvent(rt::ProgressionStatus::Fail, "World1", "Stage2", "Level3");
    Analytics::SendResourceEvent(rt::ResourceFlow::Sink, "Gas", 5, "Level", "Level");
    Analytics::SendBusinessEvent("USD", 199, "IAP", "diamonds_100", "Shop");
    Analytics::SendErrorEvent(rt::ErrorSeverity::Warning, "late reward");
    // The comparison covers order as well as content. Parts that an overload does not take arrive
    // as empty strings or an empty value: the two-part call gives "World1", "Level3", "" and 120.
    const std::vector<rt::AnalyticsEvent> expected{
        rt::DesignEvent{"Rand:Turn", {}},
        rt::DesignEvent{"Rand:Turn", 2.5f},
        rt::ProgressionEvent{rt::ProgressionStatus::Start, "Level3", "", "", {}},
        rt::ProgressionEvent{rt::ProgressionStatus::Complete, "World1", "Level3", "", 120},
        rt::ProgressionEvent{rt::ProgressionStatus::Fail, "World1", "Stage2", "Level3", {}},
        rt::ResourceEvent{rt::ResourceFlow::Sink, "Gas", 5, "Level", "Level"},
        rt::BusinessEvent{"USD", 199, "IAP", "diamonds_100", "Shop"},
        rt::ErrorEvent{rt::ErrorSeverity::Warning, "late reward"},
    };
    EXPECT_EQ(service.events, expected);
}

TEST_F(AnalyticsTest, WithoutAServiceEventsGoNowhere) {
    // Replaces the fake set by the fixture, whose empty event list then shows that nothing still
    // goes to it.
    Analytics::SetService(nullptr);
    CreateManager();
    Analytics::SendDesignEvent("RaceStart");
    EXPECT_FALSE(Analytics::initialized());
    EXPECT_TRUE(service.events.empty());
}

struct NumberedId {
    std::string built;
    const char* expected;
};

TEST(AnalyticsEventsTest, NumbersAreWrittenIntoIdsWithoutASeparator) {
    using namespace analytics_events;
    // A number follows its name directly, as in Level(12), and a step comes after a colon, as in
    // UseCar(3, kStart). ExChange(3) differs: it has a colon before the number.
    const std::vector<NumberedId> ids{
        {Level(12), "Level12"},
        {UseCar(3, kStart), "UseCar3:Start"},
        {UseCar(36, kComplete), "UseCar36:Complete"},
        {HighLevel(8), "HighLevel8"},
        {HighCar(5), "HighCar5"},
        {InGameTutorial(1, kStart), "InGameTutorial1:Start"},
        {InGameTutorial(2, kEnd), "InGameTutorial2:End"},
        {ExChange(3), "ExChange:3"},
    };
    for (const NumberedId& id : ids) EXPECT_EQ(id.built, id.expected);
}

}  // namespace
