// Playing a script into a small UI: touches reach the input on their frame at
// their point, taps and drags by path reach the element they name, an element
// that is not there to touch stops the play naming it and the frame, and the
// recorder writes what the frames saw as a script that plays the same again.
#include "platform/script/script_player.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/script/touch_recorder.hpp"
#include "platform/ui/button.hpp"
#include "support/temp_folder.hpp"
#include "support/ui_scene.hpp"

namespace {

using rt::Image;
using rt::Object;
using rt::PointerEvent;
using rt::Vec2;
using rt::testing::UiScene;

// Where its drag began and ended, in screen points.
class Draggable : public rt::Behaviour {
public:
    // begun takes the press position carried by the event, not the point the finger had reached
    // when the drag was recognised, so it can be compared with the centre of the element pressed.
    // ended takes the position at the lift.
    std::vector<Vec2> begun, ended;
    int moves = 0;
    void OnBeginDrag(const PointerEvent& e) override { begun.push_back(e.pressPosition); }
    void OnDrag(const PointerEvent&) override { ++moves; }
    void OnEndDrag(const PointerEvent& e) override { ended.push_back(e.position); }
};

// A script that fails to parse marks the test failed with the reader's message, then an empty
// script is returned so the caller can carry on. ASSERT_TRUE would not compile here, as it needs a
// function returning void. The name "play.jsonl" turns up again in the problems the player
// reports.
rt::InputScript Script(const std::string& text) {
    rt::ScriptReading reading = rt::ReadInputScript(text, "play.jsonl");
    EXPECT_TRUE(reading.script) << reading.problem;
    return reading.script.value_or(rt::InputScript{});
}

// A menu of two same-named items and a board with a car and a slot, on a
// half-size screen: screen points are half the reference screen's.
struct Menu {
    // The members are initialised in the order they stand, and later ones use earlier ones: the
    // scene makes the panels, list is the parent of both items, and board is the parent of the car
    // and the slot. Keep that order when adding to the menu.
    UiScene scene{{540, 960}};
    Image& list = scene.Panel("Menu", {0, 400}, {800, 200});
    // Both items are called "Item" on purpose, so a path has to tell them apart. An index counts
    // from zero in creation order, which makes this one "Item" without an index and the next one
    // "Item[1]".
    rt::Button& first = scene.Panel("Item", {-200, 0}, {300, 150}, &list.GetObject()).GetObject().AddComponent<rt::Button>();
    rt::Button& second = scene.Panel("Item", {200, 0}, {300, 150}, &list.GetObject()).GetObject().AddComponent<rt::Button>();
    Image& board = scene.Panel("Board", {0, -300}, {1000, 600});
    Draggable& car = scene.Panel("Car", {-300, 0}, {200, 200}, &board.GetObject()).GetObject().AddComponent<Draggable>();
    Image& slot = scene.Panel("Slot", {300, 0}, {200, 200}, &board.GetObject());
    std::vector<std::string> clicks;

    Menu() {
        // The click is stored with the frame it came on, as in "second@4", so a test checks which
        // button was hit and when in one comparison. The lambda reads frame at the time of the
        // click, while Play is counting.
        first.onClick.AddUnowned([this] { clicks.push_back("first@" + std::to_string(frame)); });
        second.onClick.AddUnowned([this] { clicks.push_back("second@" + std::to_string(frame)); });
    }

    /// Plays the frames; false, with the frame it stopped before, once the player stops.
    bool Play(rt::ScriptPlayer& player, int frames, rt::TouchRecorder* recorder = nullptr) {
        // The member frame is the loop counter, so the click handlers and the tests can read it.
        // Every call starts again from frame 0.
        for (frame = 0; frame < frames; ++frame) {
            // The player puts its touches in before the scene runs the frame, so that frame
            // already sees them. Returning here leaves frame at the number that did not run.
            if (!player.BeforeFrame(scene.world, frame)) return false;
            scene.Frame();
            // Recording comes after the frame, when the input still holds the touches that the
            // frame worked with.
            if (recorder) recorder->Record(frame, scene.input.Touches(), scene.ui.ScreenSize());
        }
        return true;
    }
    int frame = 0;
};

// Frames 0 and 1 are played first to show that the touch does not come early; frame 2 is then run
// by hand. The script counts y down from the top of a 1080 by 1920 reference, so [100, 1800]
// becomes x 100 / 2 = 50 and y (1920 - 1800) / 2 = 60.
TEST(ScriptPlayer, ATouchReachesTheInputOnItsFrameAtItsPoint) {
    Menu menu;
    rt::ScriptPlayer player(Script(R"({"frame": 2, "touch": "down", "id": 4, "at": [100, 1800]})"));
    ASSERT_TRUE(menu.Play(player, 2));
    EXPECT_TRUE(menu.scene.input.Touches().empty());
    ASSERT_TRUE(player.BeforeFrame(menu.scene.world, 2));
    menu.scene.Frame();
    ASSERT_EQ(menu.scene.input.TouchCount(), 1);
    const rt::Touch& touch = menu.scene.input.GetTouch(0);
    EXPECT_EQ(touch.fingerId, 4);
    EXPECT_EQ(touch.phase, rt::TouchPhase::Began);
    EXPECT_EQ(touch.position, (Vec2{50, 60})) << "half of the reference point, y up";
}

TEST(ScriptPlayer, ATapByPathClicksTheElementItNames) {
    Menu menu;
    rt::ScriptPlayer player(Script(R"({"frame": 3, "tap": "Canvas/Menu/Item[1]"})"));
    ASSERT_TRUE(menu.Play(player, 6)) << player.Problem();
    EXPECT_EQ(menu.clicks, (std::vector<std::string>{"second@4"})) << "pressed on frame 3, lifted on frame 4";
}

TEST(ScriptPlayer, ADragByPathPressesOnTheFirstElementAndLiftsOnTheSecond) {
    Menu menu;
    // The car sits at (-300, 0) on a board at (0, -300), so its centre is (-300, -300) from the
    // middle of the canvas, and the slot's is (300, -300). Playing 14 frames leaves room for the
    // ten-frame drag that starts on frame 1 and for its lift.
    rt::ScriptPlayer player(Script(R"({"frame": 1, "drag": ["Canvas/Board/Car", "Canvas/Board/Slot"], "frames": 10})"));
    ASSERT_TRUE(menu.Play(player, 14)) << player.Problem();
    EXPECT_EQ(menu.car.begun, (std::vector<Vec2>{menu.scene.Screen({-300, -300})}));
    EXPECT_EQ(menu.car.ended, (std::vector<Vec2>{menu.scene.Screen({300, -300})}));
    EXPECT_GE(menu.car.moves, 9) << "it moved frame by frame";
    EXPECT_TRUE(menu.clicks.empty());
}

// One play that has to stop on frame 4. what is also the last part of the test's name, so it may
// hold just letters, digits and underscores. arrange changes the menu before the player is made.
struct StoppedPlay {
    const char* what;
    std::string script;
    std::function<void(Menu&)> arrange;
    std::string problem;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const StoppedPlay& c, std::ostream* out) { *out << c.what; }

class StoppedPlayTest : public ::testing::TestWithParam<StoppedPlay> {};

TEST_P(StoppedPlayTest, StopsBeforeTheFrameNamingTheElement) {
    Menu menu;
    GetParam().arrange(menu);
    rt::ScriptPlayer player(Script(R"({"frame": 0, "touch": "down", "id": 1, "at": [10, 10]})" "\n" + GetParam().script));
    EXPECT_FALSE(menu.Play(player, 10));
    EXPECT_EQ(menu.frame, 4) << "no frame runs once the script cannot go on";
    EXPECT_EQ(player.Problem(), GetParam().problem);
    // Nothing is scheduled for frame 5, so a refusal here comes from the earlier stop and not from
    // a new problem.
    EXPECT_FALSE(player.BeforeFrame(menu.scene.world, 5)) << "and it stays stopped";
    EXPECT_TRUE(menu.clicks.empty());
}

// The cases cover an index past the last item, a full-screen panel added over the menu, a button
// switched off and a drag whose far end is hidden. The last one stops on frame 4 as well, so both
// ends of a drag are checked before the press and not when the finger arrives.
INSTANTIATE_TEST_SUITE_P(
    Scripts, StoppedPlayTest,
    ::testing::Values(
        StoppedPlay{"NoSuchElement", R"({"frame": 4, "tap": "Canvas/Menu/Item[2]"})", [](Menu&) {},
                    "play.jsonl:2: frame 4: the element \"Canvas/Menu/Item[2]\" is not on screen"},
        StoppedPlay{"Covered", R"({"frame": 4, "tap": "Canvas/Menu/Item"})",
                    [](Menu& menu) { menu.scene.Panel("Popup", {0, 0}, {1080, 1920}); },
                    "play.jsonl:2: frame 4: the element \"Canvas/Menu/Item\" is covered at its centre by Canvas/Popup"},
        StoppedPlay{"SwitchedOff", R"({"frame": 4, "tap": "Canvas/Menu/Item[1]"})",
                    [](Menu& menu) { menu.second.SetInteractable(false); },
                    "play.jsonl:2: frame 4: the element \"Canvas/Menu/Item[1]\" is not interactable"},
        StoppedPlay{"DragToAHiddenSlot",
                    R"({"frame": 4, "drag": ["Canvas/Board/Car", "Canvas/Board/Slot"], "frames": 3})",
                    [](Menu& menu) { menu.slot.GetObject().SetActive(false); },
                    "play.jsonl:2: frame 4: the element \"Canvas/Board/Slot\" is not shown"}),
    [](const ::testing::TestParamInfo<StoppedPlay>& param) { return std::string(param.param.what); });

// A file that cannot be opened gives an empty list, which then fails the comparison with the
// expected lines.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A moving finger, a tap by path and a touch taken away, recorded; the
// record played again records itself.
TEST(TouchRecorder, WritesWhatTheFramesSawAsAScriptThatPlaysTheSame) {
    const rt::testing::TempFolder folder("touch-recorder");
    const std::filesystem::path first = folder.Path() / "first.jsonl", again = folder.Path() / "again.jsonl";
    // The tap by path is recorded as plain touches of finger -1. The first item is at (-200, 400)
    // from the middle, so in reference points it is at 540 - 200 = 340 and 960 - 400 = 560. Frames
    // in which a finger just rests write no line, and a cancel carries no point.
    const std::vector<std::string> expected{
        R"({"frame":0,"touch":"down","id":2,"at":[100,200]})",
        R"({"frame":3,"touch":"move","id":2,"at":[300,401]})",
        R"({"frame":5,"touch":"up","id":2,"at":[300,401]})",
        R"({"frame":6,"touch":"down","id":-1,"at":[340,560]})",
        R"({"frame":7,"touch":"up","id":-1,"at":[340,560]})",
        R"({"frame":9,"touch":"down","id":1,"at":[10,10]})",
        R"({"frame":10,"touch":"cancel","id":1})",
    };
    {
        Menu menu;
        rt::ScriptPlayer player(Script(R"({"frame": 0, "touch": "down", "id": 2, "at": [100, 200]})" "\n"
                                       R"({"frame": 3, "touch": "move", "id": 2, "at": [300, 401]})" "\n"
                                       R"({"frame": 5, "touch": "up", "id": 2, "at": [300, 401]})" "\n"
                                       R"({"frame": 6, "tap": "Canvas/Menu/Item"})" "\n"
                                       R"({"frame": 9, "touch": "down", "id": 1, "at": [10, 10]})" "\n"
                                       R"({"frame": 10, "touch": "cancel", "id": 1})"));
        rt::TouchRecorder recorder(first);
        ASSERT_TRUE(recorder.Ready());
        ASSERT_TRUE(menu.Play(player, 12, &recorder)) << player.Problem();
        EXPECT_EQ(menu.clicks, (std::vector<std::string>{"first@7"}));
        // The file is read while the recorder is still open, so lines held back in a buffer until
        // it closes would be missing here.
        EXPECT_EQ(Lines(first), expected) << "each frame's lines are written as the frame ends";
    }
    Menu menu;
    rt::ScriptReading recorded = rt::ReadInputScriptFile(first);
    ASSERT_TRUE(recorded.script) << recorded.problem;
    rt::ScriptPlayer player(std::move(*recorded.script));
    rt::TouchRecorder recorder(again);
    ASSERT_TRUE(menu.Play(player, 12, &recorder)) << player.Problem();
    // The second play knows nothing of the path: the recorded point hits the same item because the
    // menu is laid out the same way.
    EXPECT_EQ(menu.clicks, (std::vector<std::string>{"first@7"}));
    EXPECT_EQ(Lines(again), expected);
}

TEST(TouchRecorder, AFileThatCannotBeWrittenIsNotReady) {
    const rt::testing::TempFolder folder("touch-recorder");
    // The parent folder does not exist and the recorder does not create it, so the file cannot be
    // opened.
    EXPECT_FALSE(rt::TouchRecorder(folder.Path() / "no-such-folder" / "touches.jsonl").Ready());
}

}  // namespace
