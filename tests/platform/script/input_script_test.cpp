// The input script's reader: what it reads from each kind of entry, how taps
// and drags fan out into touches, the recorder's lines read back as they
// were written, and every kind of bad script refused with its file and line.
#include "platform/script/input_script.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace {

using rt::EntryTouch;
using rt::InputScript;
using rt::ScriptedDrag;
using rt::ScriptedTap;
using rt::ScriptedTouch;
using rt::TouchAction;
using rt::Vec2;

// Reads a script the test expects to be good. A refusal is reported with the reader's own problem,
// and the test goes on with an empty script, so nothing reads an optional without a value. Tests
// that index the entries must therefore check their number first or hold a script known to be
// good.
InputScript Read(const std::string& text) {
    rt::ScriptReading reading = rt::ReadInputScript(text, "play.jsonl");
    EXPECT_TRUE(reading.script) << reading.problem;
    return reading.script.value_or(InputScript{});
}

TEST(InputScript, ReadsEachKindOfEntryWithItsLine) {
    const InputScript script = Read(
        "{\"frame\": 0, \"touch\": \"down\", \"id\": 1, \"at\": [540, 960]}\n"
        "\n"
        "{\"frame\": 4, \"touch\": \"move\", \"id\": 1, \"at\": [0, 1.92e3]}\r\n"
        "{\"frame\": 4, \"touch\": \"cancel\", \"id\": 1}\n"
        "{\"frame\": 9, \"tap\": \"Panel/Row[2]/Buy\"}\n"
        "{\"frames\": 20, \"drag\": [\"Slots/0\", \"Slots/1\"], \"frame\": 30}");
    ASSERT_EQ(script.entries.size(), 5u);
    EXPECT_EQ(script.file, "play.jsonl");

    // std::get throws when the entry holds another kind of step, so an entry read as the wrong
    // kind fails here before any field is compared.
    const auto& down = std::get<ScriptedTouch>(script.entries[0].step);
    EXPECT_EQ(script.entries[0].line, 1);
    EXPECT_EQ(down.action, TouchAction::Down);
    EXPECT_EQ(down.fingerId, 1);
    EXPECT_EQ(down.at, (Vec2{540, 960}));

    EXPECT_EQ(script.entries[1].line, 3) << "blank lines count as lines";
    EXPECT_EQ(std::get<ScriptedTouch>(script.entries[1].step).action, TouchAction::Move);
    EXPECT_EQ(std::get<ScriptedTouch>(script.entries[1].step).at, (Vec2{0, 1920})) << "the screen's edge is on it";
    EXPECT_EQ(std::get<ScriptedTouch>(script.entries[2].step).action, TouchAction::Cancel);

    EXPECT_EQ(script.entries[3].frame, 9);
    EXPECT_EQ(std::get<ScriptedTap>(script.entries[3].step).path, "Panel/Row[2]/Buy");

    // The drag has both a "frame" it starts on and a number of "frames" it lasts; 30 and 20 differ
    // so that mixing them up shows.
    const auto& drag = std::get<ScriptedDrag>(script.entries[4].step);
    EXPECT_EQ(script.entries[4].frame, 30);
    EXPECT_EQ(drag.from, "Slots/0");
    EXPECT_EQ(drag.to, "Slots/1");
    EXPECT_EQ(drag.frames, 20);
}

// A line holding only spaces counts as blank, not as broken JSON.
TEST(InputScript, AnEmptyScriptPlaysNothing) {
    EXPECT_TRUE(Read("").entries.empty());
    EXPECT_TRUE(Read("\n  \n").entries.empty());
}

// Turns touches into short texts such as "1 move -1 0.25": frame offset, action, finger and how
// far along the way. std::to_string writes six decimals, so 0.250000 is cut to its first four
// characters.
std::vector<std::string> Described(const std::vector<EntryTouch>& touches) {
    // Indexed by the action's number, so the names must stay in the order of the TouchAction
    // values.
    static const char* kNames[] = {"down", "move", "up", "cancel"};
    std::vector<std::string> described;
    for (const EntryTouch& touch : touches) {
        described.push_back(std::to_string(touch.frameOffset) + " " + kNames[static_cast<int>(touch.action)] + " " +
                            std::to_string(touch.fingerId) + " " + std::to_string(touch.along).substr(0, 4));
    }
    return described;
}

// Finger -1 is the mouse. A tap presses at offset 0 and lifts one frame later. A drag of 4 frames
// presses at 0, moves a quarter of the way on each of the next four frames, and lifts at offset 5,
// one frame after it has arrived, so it is held for a frame at its goal.
TEST(InputScript, TapsAndDragsAreTheMousePressingMovingAndLifting) {
    const InputScript script = Read(R"({"frame": 3, "tap": "A"}
{"frame": 10, "drag": ["A", "B"], "frames": 4})");
    EXPECT_EQ(Described(rt::TouchesOf(script.entries[0])), (std::vector<std::string>{"0 down -1 0.00", "1 up -1 0.00"}));
    EXPECT_EQ(Described(rt::TouchesOf(script.entries[1])),
              (std::vector<std::string>{"0 down -1 0.00", "1 move -1 0.25", "2 move -1 0.50", "3 move -1 0.75",
                                        "4 move -1 1.00", "5 up -1 1.00"}));
}

TEST(InputScript, TheRecordersLinesReadBackAsWritten) {
    // These have to form a valid script as well as cover the edges, since the reader follows which
    // fingers are down: each one goes down before it moves, lifts or is cancelled. The points
    // include both corners of the reference screen, and the fractions .25 and .5 are exact in a
    // float, so they can be compared for equality.
    const std::vector<std::pair<int, ScriptedTouch>> written{
        {0, {TouchAction::Down, 0, {0, 0}}},
        {1, {TouchAction::Move, 0, {1080, 1920}}},
        {1, {TouchAction::Down, -1, {333.25f, 1000.5f}}},
        {2, {TouchAction::Up, 0, {12, 13}}},
        {2, {TouchAction::Cancel, -1, {}}},
    };
    std::string text;
    // ScriptLine gives the line without its newline, which whoever writes the file has to add.
    for (const auto& [frame, touch] : written) text += rt::ScriptLine(frame, touch) + "\n";
    EXPECT_EQ(rt::ScriptLine(7, {TouchAction::Down, 3, {540, 960.5f}}),
              R"({"frame":7,"touch":"down","id":3,"at":[540,960.5]})");

    const InputScript script = Read(text);
    ASSERT_EQ(script.entries.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const auto& touch = std::get<ScriptedTouch>(script.entries[i].step);
        EXPECT_EQ(script.entries[i].frame, written[i].first);
        EXPECT_EQ(touch.action, written[i].second.action);
        EXPECT_EQ(touch.fingerId, written[i].second.fingerId);
        // The cancel is written without a point, as the reader refuses "at" on one, so both sides
        // hold the default point here.
        EXPECT_EQ(touch.at, written[i].second.at);
    }
}

// A script the reader must refuse, with the whole message expected; the first field names the case
// in the test's name and in failure output.
struct BadScript {
    const char* what;
    std::string text;
    std::string problem;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const BadScript& bad, std::ostream* out) { *out << bad.what; }

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

// A refused script gives no entries at all, not even the good ones before the bad line. The
// message is compared whole, so changing its wording in the reader means changing it here. Long
// values are quoted only in part: the path of 1001 letters shows its opening quote and 59 letters,
// then dots.
TEST_P(BadScriptTest, IsRefusedNamingTheFileAndLine) {
    const rt::ScriptReading reading = rt::ReadInputScript(GetParam().text, "play.jsonl");
    EXPECT_FALSE(reading.script);
    EXPECT_EQ(reading.problem, GetParam().problem);
}

const std::string kDown = R"({"frame": 1, "touch": "down", "id": 0, "at": [10, 10]})" "\n";

INSTANTIATE_TEST_SUITE_P(
    Scripts, BadScriptTest,
    ::testing::Values(
        BadScript{"NotJson", kDown + "{\"frame\": 2, tap}",
                  "play.jsonl:2: column 15: not JSON: syntax error while parsing object key - invalid literal; "
                  "last read: '2, ta'; expected string literal"},
        BadScript{"ANumberPastADouble", R"({"frame": 1e400, "tap": "A"})",
                  "play.jsonl:1: a number too large for any the game holds"},
        BadScript{"NotAnObject", "[1, 2]", "play.jsonl:1: expected an entry such as {\"frame\": 0, ...}, got [1,2]"},
        BadScript{"NoKind", R"({"frame": 1})", "play.jsonl:1: expected one of \"touch\", \"tap\" or \"drag\""},
        BadScript{"TwoKinds", R"({"frame": 1, "tap": "A", "drag": ["A", "B"], "frames": 2})",
                  "play.jsonl:1: expected one of \"touch\", \"tap\" or \"drag\""},
        BadScript{"UnknownKey", R"({"frame": 1, "tap": "A", "times": 2})", "play.jsonl:1: unknown key \"times\""},
        BadScript{"NoFrame", R"({"tap": "A"})", "play.jsonl:1: \"frame\" is missing"},
        BadScript{"NegativeFrame", R"({"frame": -2, "tap": "A"})",
                  "play.jsonl:1: \"frame\": expected a whole number from 0 to 5184000, got -2"},
        BadScript{"FractionalFrame", R"({"frame": 1.5, "tap": "A"})",
                  "play.jsonl:1: \"frame\": expected a whole number from 0 to 5184000, got 1.5"},
        BadScript{"HugeFrame", R"({"frame": 18446744073709551615, "tap": "A"})",
                  "play.jsonl:1: \"frame\": expected a whole number from 0 to 5184000, got 18446744073709551615"},
        BadScript{"FrameAsText", R"({"frame": "10", "tap": "A"})",
                  "play.jsonl:1: \"frame\": expected a whole number from 0 to 5184000, got \"10\""},
        BadScript{"FramesOutOfOrder", R"({"frame": 9, "tap": "A"})" "\n" R"({"frame": 3, "tap": "B"})",
                  "play.jsonl:2: frame 3 comes after frame 9 (line 1): entries go in frame order"},
        BadScript{"UnknownTouch", R"({"frame": 1, "touch": "press", "id": 0, "at": [1, 1]})",
                  "play.jsonl:1: \"touch\": expected \"down\", \"move\", \"up\" or \"cancel\", got \"press\""},
        BadScript{"FingerOutOfRange", R"({"frame": 1, "touch": "down", "id": 99, "at": [1, 1]})",
                  "play.jsonl:1: \"id\": expected a whole number from -1 to 15, got 99"},
        BadScript{"NoPoint", R"({"frame": 1, "touch": "down", "id": 0})", "play.jsonl:1: \"at\" is missing"},
        BadScript{"OffTheReferenceScreen", R"({"frame": 1, "touch": "down", "id": 0, "at": [1081, 5]})",
                  "play.jsonl:1: \"at\": expected [x, y] on the 1080 x 1920 reference screen, got [1081,5]"},
        BadScript{"NegativePoint", R"({"frame": 1, "touch": "down", "id": 0, "at": [5, -0.5]})",
                  "play.jsonl:1: \"at\": expected [x, y] on the 1080 x 1920 reference screen, got [5,-0.5]"},
        BadScript{"ThreeCoordinates", R"({"frame": 1, "touch": "down", "id": 0, "at": [5, 5, 5]})",
                  "play.jsonl:1: \"at\": expected [x, y] on the 1080 x 1920 reference screen, got [5,5,5]"},
        BadScript{"APointForACancel", R"({"frame": 1, "touch": "cancel", "id": 0, "at": [5, 5]})",
                  "play.jsonl:1: unknown key \"at\""},
        BadScript{"EmptyPath", R"({"frame": 1, "tap": ""})",
                  "play.jsonl:1: \"tap\": expected an element path such as \"Panel/Button\", got \"\""},
        BadScript{"PathWithAnEmptyStep", R"({"frame": 1, "tap": "Panel//Button"})",
                  "play.jsonl:1: \"tap\": expected an element path such as \"Panel/Button\", got \"Panel//Button\""},
        BadScript{"LongPath", R"({"frame": 1, "tap": ")" + std::string(1001, 'a') + "\"}",
                  "play.jsonl:1: \"tap\": expected an element path such as \"Panel/Button\", got \"" +
                      std::string(59, 'a') + "..."},
        BadScript{"DragToOnePlace", R"({"frame": 1, "drag": ["A"], "frames": 2})",
                  "play.jsonl:1: \"drag\": expected [\"from/path\", \"to/path\"], got [\"A\"]"},
        BadScript{"DragOfNoLength", R"({"frame": 1, "drag": ["A", "B"], "frames": 0})",
                  "play.jsonl:1: \"frames\": expected a whole number from 1 to 3600, got 0"},
        BadScript{"DragOfAnHour", R"({"frame": 1, "drag": ["A", "B"], "frames": 216000})",
                  "play.jsonl:1: \"frames\": expected a whole number from 1 to 3600, got 216000"},
        BadScript{"LongLine", R"({"frame": 1, "tap": "A", "x": ")" + std::string(5000, ' ') + "\"}",
                  "play.jsonl:1: longer than 4096 bytes"},
        BadScript{"DownTwice", kDown + R"({"frame": 2, "touch": "down", "id": 0, "at": [20, 20]})",
                  "play.jsonl:2: finger 0 is already down (since line 1)"},
        BadScript{"LiftedNeverDown", R"({"frame": 2, "touch": "up", "id": 3, "at": [20, 20]})",
                  "play.jsonl:1: finger 3 is not down"},
        BadScript{"MovedAfterItsCancel",
                  kDown + R"({"frame": 2, "touch": "cancel", "id": 0})" "\n" R"({"frame": 3, "touch": "move", "id": 0, "at": [1, 1]})",
                  "play.jsonl:3: finger 0 is not down"},
        BadScript{"TapWhileTheMouseIsHeldByADrag",
                  R"({"frame": 1, "drag": ["A", "B"], "frames": 10})" "\n" R"({"frame": 5, "tap": "C"})",
                  "play.jsonl:2: finger -1 is already down (since line 1)"},
        BadScript{"MouseLiftedUnderADrag",
                  R"({"frame": 1, "drag": ["A", "B"], "frames": 10})" "\n" R"({"frame": 5, "touch": "up", "id": -1, "at": [1, 1]})",
                  "play.jsonl:1: finger -1 is not down"}),
    [](const ::testing::TestParamInfo<BadScript>& param) { return std::string(param.param.what); });

// A tap's lift comes before the frame's own entries: the mouse is free again
// for a touch of the frame after the tap.
TEST(InputScript, TheMouseIsFreeTheFrameATapLifts) {
    // The tap's lift falls on frame 2, the frame of the scripted press. Taken in the other order,
    // the press would find finger -1 still down and the script would be refused, leaving no
    // entries instead of two.
    EXPECT_EQ(Read(R"({"frame": 1, "tap": "A"})" "\n" R"({"frame": 2, "touch": "down", "id": -1, "at": [1, 1]})")
                  .entries.size(),
              2u);
}

TEST(InputScript, AFileTooLargeOrMissingIsRefusedByName) {
    const rt::testing::TempFolder folder("input-script");
    const std::filesystem::path large = folder.Path() / "large.jsonl";
    // One byte over the limit, and nothing but blank lines, which would otherwise read as an empty
    // script: only the size can be the reason for refusing it. The unnamed stream closes at the
    // end of the statement, so the bytes are on disk before the file is read.
    std::ofstream(large) << std::string(rt::kLargestScriptBytes + 1, '\n');
    EXPECT_EQ(rt::ReadInputScriptFile(large).problem, large.string() + ": larger than 16 MiB");

    const std::filesystem::path missing = folder.Path() / "missing.jsonl";
    EXPECT_EQ(rt::ReadInputScriptFile(missing).problem, missing.string() + ": cannot be read");
    // A folder exists but can't be read as a script, and gets the same answer as a missing file.
    // These problems name the path without a line, as no line was reached.
    EXPECT_EQ(rt::ReadInputScriptFile(folder.Path()).problem, folder.Path().string() + ": cannot be read");

    const std::filesystem::path fine = folder.Path() / "fine.jsonl";
    // A small good file in the same folder shows that the refusals above come from the files
    // themselves and not from where they are.
    std::ofstream(fine) << R"({"frame": 1, "tap": "A"})";
    EXPECT_TRUE(rt::ReadInputScriptFile(fine).script);
}

}  // namespace
