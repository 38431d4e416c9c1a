// The desktop analytics sink: one valid JSON line per event, appended.
#include "platform/services/desktop/desktop_analytics_service.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "platform/system/clock.hpp"
#include "support/captured_log.hpp"
#include "support/temp_folder.hpp"

namespace rt {
namespace {

using nlohmann::json;

class DesktopAnalyticsServiceTest : public ::testing::Test {
protected:
    // A fixed time makes the "time" field predictable. The clock is shared by the whole process,
    // so the destructor lifts the fixed value again for the tests that follow.
    DesktopAnalyticsServiceTest() { Clock::SetForTests(1'700'000'000.0); }
    ~DesktopAnalyticsServiceTest() override { Clock::SetForTests(std::nullopt); }

    // Tests call this while the service is still alive, so an event has to be in the file by the
    // time Send returns. A missing file gives no lines.
    std::vector<std::string> FileLines() const {
        std::ifstream file(folder.Path() / DesktopAnalyticsService::kFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    testing::CapturedLog log;
    testing::TempFolder folder{"desktop-analytics"};
};

TEST_F(DesktopAnalyticsServiceTest, WritesEachKindOfEventAsOneJsonLine) {
    struct Case {
        AnalyticsEvent event;
        json expected;
    };
    // An absent value or score leaves its field out, and blank progression levels are dropped, so
    // "Level7" alone gives a list of one. The 0.1f has to come out as 0.1: widened directly to
    // double it would be about 0.10000000149 and would not compare equal. The last message has
    // quotes and a line break, which must be escaped to stay on one line.
    const std::vector<Case> cases = {
        {DesignEvent{"RaceStart", {}}, {{"kind", "design"}, {"id", "RaceStart"}}},
        {DesignEvent{"ExChange:3", 0.1f}, {{"kind", "design"}, {"id", "ExChange:3"}, {"value", 0.1}}},
        {ProgressionEvent{ProgressionStatus::Complete, "Level7", "", "", {}},
         {{"kind", "progression"}, {"status", "complete"}, {"progression", {"Level7"}}}},
        {ProgressionEvent{ProgressionStatus::Fail, "World1", "Level7", "Try2", 120},
         {{"kind", "progression"}, {"status", "fail"}, {"progression", {"World1", "Level7", "Try2"}}, {"score", 120}}},
        {ResourceEvent{ResourceFlow::Sink, "Diamond", 12.5f, "Offline", "Offline"},
         {{"kind", "resource"}, {"flow", "sink"}, {"currency", "Diamond"}, {"amount", 12.5},
          {"itemType", "Offline"}, {"itemId", "Offline"}}},
        {BusinessEvent{"USD", 99, "IAP", "tallomir_pay_item_1", "Shop"},
         {{"kind", "business"}, {"currency", "USD"}, {"amount", 99}, {"itemType", "IAP"},
          {"itemId", "tallomir_pay_item_1"}, {"cartType", "Shop"}}},
        {ErrorEvent{ErrorSeverity::Critical, "Table \"car\" is \n broken"},
         {{"kind", "error"}, {"severity", "critical"}, {"message", "Table \"car\" is \n broken"}}},
    };
    DesktopAnalyticsService analytics(folder.Path());
    analytics.Initialize();
    for (const Case& c : cases) analytics.Send(c.event);

    const std::vector<std::string> lines = FileLines();
    // Stops the test on a wrong count, since the loop below uses the same index for both lists.
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // With exceptions turned off, a bad line gives a discarded value that can be checked,
        // instead of a throw that ends the test.
        json written = json::parse(lines[i], nullptr, false);
        ASSERT_FALSE(written.is_discarded());
        EXPECT_EQ(written.value("time", 0.0), 1'700'000'000.0);
        // With the time checked and removed, the rest is compared as a whole, so a field too many
        // fails just like one missing.
        written.erase("time");
        EXPECT_EQ(written, cases[i].expected);
    }
}

TEST_F(DesktopAnalyticsServiceTest, AppendsToWhatEarlierRunsWrote) {
    // A service is made and destroyed on each pass, standing for two runs of the game over the
    // same folder. Opening the file must not empty it.
    for (const char* id : {"First", "Second"}) {
        DesktopAnalyticsService analytics(folder.Path());
        analytics.Initialize();
        analytics.Send(DesignEvent{id, {}});
    }
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::parse(lines[0])["id"], "First");
    EXPECT_EQ(json::parse(lines[1])["id"], "Second");
}

TEST_F(DesktopAnalyticsServiceTest, TextThatIsNotUtf8StillMakesAValidLine) {
    DesktopAnalyticsService analytics(folder.Path());
    analytics.Initialize();
    // The byte 0xFF cannot occur in UTF-8, and nlohmann's dump throws on such text by default, so
    // the service has to handle it in some other way. The space after \xff matters too: a hex
    // escape takes in every hex digit that follows, and "b" is one.
    analytics.Send(ErrorEvent{ErrorSeverity::Warning, std::string("bad \xff byte")});
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(json::parse(lines[0], nullptr, false).is_discarded());
}

TEST_F(DesktopAnalyticsServiceTest, DropsEventsSentBeforeTheStartUp) {
    DesktopAnalyticsService analytics(folder.Path());
    // An event sent too early is dropped, not kept for later: after Initialize the file holds just
    // the second one, and the log has one warning.
    analytics.Send(DesignEvent{"TooEarly", {}});
    analytics.Initialize();
    analytics.Send(DesignEvent{"OnTime", {}});
    const std::vector<std::string> lines = FileLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(json::parse(lines[0])["id"], "OnTime");
    EXPECT_EQ(log.LinesStartingWith("(DESKTOP ANALYTICS) An event came before the start-up").size(), 1u);
}

}  // namespace
}  // namespace rt
