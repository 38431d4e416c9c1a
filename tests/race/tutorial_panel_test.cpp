// The tutorial's panel: its words by lesson, one prompt at a time, fades on
// real time (the race stands frozen behind it) that pick up wherever the last
// one got to, and a layout without the parts it needs refused by name.
#include "race/tutorial.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "data/data_manager.hpp"
#include "data/language_keys.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/system/assets.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "support/captured_errors.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/temp_folder.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
// The fade's length in whole frames, rounded to the nearest, so the tests can stop exactly one
// frame before a fade ends.
constexpr int kFadeFrames = static_cast<int>(Tutorial::kFadeSeconds / kFrame + 0.5f);

class TutorialPanelTest : public ::testing::Test {
protected:
    // The tables are loaded before the panel is built, with up to 600 frames, or ten seconds, to
    // do so. EXPECT is used because gtest's ASSERT macros return from the function, which a
    // constructor does not allow. Time is stopped last, after the loading frames have run.
    TutorialPanelTest() {
        world.SetHeadlessFrameSeconds(kFrame);
        auto& data = world.CreateObject("DataManager").AddComponent<DataManager>();
        EXPECT_TRUE(world.RunUntil([&] { return data.init(); }, 600)) << "the packed tables load";
        panel = BuildTutorial(world);
        EXPECT_NE(panel, nullptr);
        world.Time().SetTimeScale(0);  // as the lessons show it
    }
    void TearDown() override { errors.Check(); }

    // One canvas group on the panel's root fades all three prompts together, so this is the alpha
    // of whichever prompt is active.
    float Alpha() const { return panel->GetObject().GetComponent<rt::CanvasGroup>()->Alpha(); }
    static std::string Words(std::string_view key) { return DataManager::Instance()->GetLanByKey(key); }

    rt::testing::FailOnLoggedErrors errors;  // and quiet
    rt::testing::ScopedSandbox sandbox{"tutorial-panel"};
    rt::World world;
    // Points into the world, which owns the panel's object; it is valid as long as the world is.
    Tutorial* panel = nullptr;
};

struct WordsCase {
    const char* name;
    void (*show)(Tutorial&, int lesson);
    // A pointer to member, so one test body can read either the tap-and-hold text or the release
    // text.
    rt::Text* Tutorial::*words;
    // Shown first to leave other words in the text. For lessons 1 and 2 this catches a call that
    // sets nothing; for lesson 3 it decides which words should stay.
    int lessonBefore;
    int lesson;
    std::string_view key;

    friend void PrintTo(const WordsCase& c, std::ostream* out) { *out << c.name; }
};

class TutorialWordsTest : public TutorialPanelTest, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(TutorialWordsTest, EachOfTheFirstTwoLessonsHasItsWordsALaterOneKeepsTheLast) {
    const WordsCase& c = GetParam();
    c.show(*panel, c.lessonBefore);
    c.show(*panel, c.lesson);
    EXPECT_EQ((panel->*c.words)->GetText(), Words(c.key));
}

void TapAndHold(Tutorial& panel, int lesson) { panel.ShowTapAndHold(lesson); }
void Release(Tutorial& panel, int lesson) { panel.ShowRelease(lesson); }

// In TapAndHoldThird, lesson 1 writes its words and lesson 3 leaves them, so the first key is
// expected. ReleaseThird starts from lesson 2 and so keeps the second lesson's words.
INSTANTIATE_TEST_SUITE_P(
    Lessons, TutorialWordsTest,
    ::testing::Values(
        WordsCase{"TapAndHoldFirst", TapAndHold, &Tutorial::tapAndHoldText, 2, 1, lan::kTapAndHoldFirst},
        WordsCase{"TapAndHoldSecond", TapAndHold, &Tutorial::tapAndHoldText, 1, 2, lan::kTapAndHold},
        WordsCase{"TapAndHoldThird", TapAndHold, &Tutorial::tapAndHoldText, 1, 3,
                  lan::kTapAndHoldFirst},
        WordsCase{"ReleaseFirst", Release, &Tutorial::releaseText, 2, 1, lan::kReleaseFirst},
        WordsCase{"ReleaseSecond", Release, &Tutorial::releaseText, 1, 2, lan::kRelease},
        WordsCase{"ReleaseThird", Release, &Tutorial::releaseText, 2, 3, lan::kRelease}),
    [](const ::testing::TestParamInfo<WordsCase>& test) { return test.param.name; });

TEST_F(TutorialPanelTest, ShowsOnePromptAtATime) {
    panel->ShowTapAndHold(1);
    EXPECT_TRUE(panel->tapAndHold->ActiveSelf());
    panel->ShowHold();
    EXPECT_EQ(panel->holdText->GetText(), Words(lan::kHold));
    panel->ShowRelease(1);
    // No frame has run since the first prompt was shown: the switch is immediate and does not wait
    // for a fade.
    EXPECT_FALSE(panel->tapAndHold->ActiveSelf());
    EXPECT_FALSE(panel->hold->ActiveSelf());
    EXPECT_TRUE(panel->release->ActiveSelf());
}

TEST_F(TutorialPanelTest, FadesInAndOutOnRealTimeWhileTheRaceIsFrozen) {
    EXPECT_EQ(Alpha(), 0);
    panel->ShowHold();
    world.RunFrames(kFadeFrames / 2);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 0.7f);
    // The rest is taken by subtraction, so both runs add up to the whole fade even for an odd
    // count: 15 frames would split into 7 and 8.
    world.RunFrames(kFadeFrames - kFadeFrames / 2);
    EXPECT_FLOAT_EQ(Alpha(), 1);

    panel->Hide();
    // One frame short of the end the prompt must still be faintly visible and active; the last
    // frame takes away both at once.
    world.RunFrames(kFadeFrames - 1);
    EXPECT_GT(Alpha(), 0);
    EXPECT_TRUE(panel->hold->ActiveSelf()) << "it fades before it goes";
    world.RunFrames(1);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(panel->hold->ActiveSelf());
}

// The hold prompt comes back while the last one is still fading out.
TEST_F(TutorialPanelTest, APromptShownDuringAFadeOutFadesInFromWhereItGotAndStays) {
    panel->ShowTapAndHold(1);
    world.RunFrames(kFadeFrames);
    panel->Hide();
    world.RunFrames(kFadeFrames / 2);
    const float halfway = Alpha();
    panel->ShowHold();
    world.RunFrames(1);
    EXPECT_GT(Alpha(), halfway) << "no jump back to invisible";
    // Twice the fade's length, so a fade-out left running from Hide would have had time to end and
    // switch the prompt off.
    world.RunFrames(2 * kFadeFrames);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(panel->hold->ActiveSelf()) << "the stopped fade-out hides nothing";
}

// Uses no fixture: an error is expected here, and the panel fixture fails on logged errors.
TEST(TutorialLayoutTest, ALayoutWithoutAPartIsRefusedByNameAndBuildsNothing) {
    rt::testing::CapturedErrors errors;
    rt::testing::TempFolder assets{"tutorial-layout"};
    std::filesystem::create_directories(assets.Path() / "ui");
    // Release/Words lacks its text widget, and the message must name that part. The stream is a
    // temporary that closes at the end of the statement, so the file is fully written before the
    // layout is read.
    std::ofstream(assets.Path() / "ui" / "tutorial.json") << R"({"name": "Tutorial",
        "widgets": [{"type": "canvas"}, {"type": "canvasGroup"}],
        "children": [{"name": "TapAndHold", "children": [{"name": "Words", "widgets": [{"type": "text"}]}]},
                     {"name": "Hold", "children": [{"name": "Words", "widgets": [{"type": "text"}]}]},
                     {"name": "Release", "children": [{"name": "Words"}]}]})";
    rt::Assets::SetRoot(assets.Path());
    rt::World world;
    EXPECT_EQ(BuildTutorial(world), nullptr);
    world.RunFrames(1);
    EXPECT_EQ(world.Find("Tutorial"), nullptr) << "no half-built panel is left";
    EXPECT_EQ(errors.LinesStartingWith("ui/tutorial.json: the tutorial's Release/Words has no text").size(), 1u)
        << ::testing::PrintToString(errors.Lines());
    // The asset root is static and outlives this test, so it is reset before the temporary folder
    // goes; later tests would otherwise look for their assets there.
    rt::Assets::SetRoot(std::nullopt);
}

}  // namespace
