// Scripted play through the real program: a session's touches recorded and
// played again in a fresh data folder end the same way; a script taps and
// drags the gallery's widgets by path and --ui-tree shows what came of it;
// a script that names an element not there, or is broken, stops the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/system/settings_store.hpp"
#include "support/game_run_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

using game_run::Contents;
using game_run::GameRunTest;
using game_run::Outcome;
using rt::testing::TempFolder;

// The tests start the game as a program, hand it a script or have it record one, and judge the run
// by its exit code, its output, its saved record and the files it leaves. File names the scripts
// and recordings in a temporary folder apart from the data folder, so a fresh start never finds
// them among its saves. Where two runs are compared, the first run's results are the expected
// values: its output, its recording and its record without the clock's stamps.
class ScriptedRunTest : public GameRunTest {
protected:
    // With no text only the path is made and no file exists yet, which is what an output of the
    // program needs. With text, the unnamed stream closes at the end of its statement, so the
    // script is on disk before the program opens it.
    std::filesystem::path File(const std::string& name, const std::string& text = {}) const {
        const std::filesystem::path file = files_.Path() / name;
        if (!text.empty()) std::ofstream(file) << text;
        return file;
    }

private:
    TempFolder files_{"scripted-run"};
};

// The saved record without what only the clock decides: when it was last
// saved and the day stamps of the daily allowances, which differ between two
// runs a second (or a midnight) apart.
nlohmann::json RecordWithoutClock(const std::filesystem::path& dataDir) {
    const rt::SettingsStore settings(rt::SettingsStore::DefaultFile(dataDir));
    nlohmann::json record = nlohmann::json::parse(settings.GetString("USER_DATA_KEY"));
    for (const char* stamp : {"offlineTime", "nomoreGoldDay", "randDay"}) {
        // Erasing a key that is absent does nothing, so a renamed stamp would slip back into the
        // comparison unnoticed; this check names it first.
        EXPECT_TRUE(record.contains(stamp)) << stamp;
        record.erase(stamp);
    }
    return record;
}

// The autopilot's holds, recorded, drive the race alone the second time (in
// a small window, which draws quickly).
TEST_F(ScriptedRunTest, ARecordedRaceReplayedInAFreshFolderEndsTheSame) {
    const std::filesystem::path recorded = File("race.jsonl"), replayed = File("again.jsonl");
    const Outcome first = Tallomir(
        {"--window", "270x480", "--race", "1", "--seed", "5", "--autopilot", "--record", recorded.string()});
    // These three checks keep the comparison below from passing on nothing: the race has to end,
    // be completed, and leave touches in the recording.
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_NE(first.out.find(R"("completed":true)"), std::string::npos) << first.out;
    ASSERT_NE(Contents(recorded).find(R"("touch":"down")"), std::string::npos) << Contents(recorded);

    const TempFolder fresh("scripted-run-again");
    // The same seed and level but no autopilot, so the recorded touches alone steer. The second
    // data folder keeps the first run's saved progress out of this one.
    const Outcome again =
        Tallomir({"--window", "270x480", "--race", "1", "--seed", "5", "--input", recorded.string(), "--record",
                  replayed.string()},
                 fresh.Path());
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(RecordWithoutClock(fresh.Path()), RecordWithoutClock(DataDir()));
    // Recording while replaying gives the same file again, so a recording can be replayed any
    // number of times without drifting.
    EXPECT_EQ(Contents(replayed), Contents(recorded));
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
}

const std::string kGalleryPlay = R"({"frame": 5, "tap": "Gallery/Panel/Controls/Button"})" "\n"
                                 R"({"frame": 9, "tap": "Gallery/Panel/Controls/Button"})" "\n"
                                 R"({"frame": 12, "drag": ["Gallery/Panel/Lists/Scroll/Viewport/Content/Row[5]", )"
                                 R"("Gallery/Panel/Lists/Scroll/Viewport/Content/Row[0]"], "frames": 8})" "\n";

TEST_F(ScriptedRunTest, TapsAndDragsByPathWorkTheGallerysWidgetsAndReplayTheSame) {
    const std::filesystem::path script = File("gallery.jsonl", kGalleryPlay), recorded = File("recorded.jsonl");
    const std::vector<std::string> run{"--gallery", "--frames", "40", "--ui-tree"};
    // The extra options are taken by value because the shared ones are inserted in front of them;
    // both runs then differ only in their input and recording.
    auto with = [&](std::vector<std::string> extra) {
        extra.insert(extra.begin(), run.begin(), run.end());
        return extra;
    };
    const Outcome played = Tallomir(with({"--input", script.string(), "--record", recorded.string()}));
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The opening quote ties the search to the text's value; the path ending in Clicks has no
    // colon and space after it and does not match.
    EXPECT_EQ(LinesWith(played.out, "\"Clicks: "),
              (std::vector<std::string>{
                  R"({"path":"Gallery/Panel/Controls/Clicks","rect":[370,500,330,120],"active":true,"hittable":false,"text":"Clicks: 2"})"}));
    // The closing quote leaves out the rows, whose paths go on after Content, so just the one line
    // remains.
    const std::vector<std::string> content = LinesWith(played.out, "\"Gallery/Panel/Lists/Scroll/Viewport/Content\"");
    ASSERT_EQ(content.size(), 1u);
    // At rest the content starts at x 30, y 790. The test asks that it has left that place, not
    // how far it went.
    EXPECT_EQ(content[0].find(R"("rect":[30,790,)"), std::string::npos) << "the drag scrolled the list: " << content[0];

    const Outcome replayed = Tallomir(with({"--input", recorded.string()}));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
}

TEST_F(ScriptedRunTest, AnElementThatIsNotThereStopsTheRunNamingItAndTheFrame) {
    const std::filesystem::path script =
        File("missing.jsonl", kGalleryPlay + R"({"frame": 30, "tap": "Gallery/Panel/Controls/Nope"})" "\n");
    const Outcome run = Tallomir({"--gallery", "--frames", "60", "--input", script.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("error: " + script.string() +
                           ":4: frame 30: the element \"Gallery/Panel/Controls/Nope\" is not on screen\n"),
              std::string::npos)
        << run.err;
    // 60 frames were asked for, so the count shows that the failed tap ended the run at its own
    // frame.
    EXPECT_NE(run.err.find("Stopped after 30 frames"), std::string::npos) << run.err;
}

TEST_F(ScriptedRunTest, ABrokenScriptIsRefusedInOneLineBeforeAnythingRuns) {
    const std::filesystem::path script = File("broken.jsonl", R"({"frame": 3, "tap": "A"})" "\n" R"({"frame": 1, "tap": "B"})");
    const Outcome run = Tallomir({"--gallery", "--frames", "5", "--input", script.string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "--input: " + script.string() +
                           ":2: frame 1 comes after frame 3 (line 1): entries go in frame order "
                           "(tallomir --help lists the options)\n");
    EXPECT_FALSE(std::filesystem::exists(rt::SettingsStore::DefaultFile(DataDir()))) << "nothing ran";
}

// A PNG's header holds its width and height, big-endian, at bytes 16 and 20.
std::pair<int, int> PngSize(const std::string& png) {
    const auto at = [&](std::size_t offset) {
        int value = 0;
        // For 720 the bytes are 0, 0, 2 and 208, and 2 * 256 + 208 gives 720. Without the cast a
        // char of 208 could be negative, and its sign bits would overwrite the higher bytes. A
        // file too short makes at() throw.
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(png.at(offset + i));
        return value;
    };
    return {at(16), at(20)};
}

TEST_F(ScriptedRunTest, TheWindowOptionSizesTheHeadlessOutput) {
    const std::filesystem::path shot = File("phone.png");
    const Outcome run = Tallomir({"--window", "720x1600", "--race", "1", "--frames", "3", "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PngSize(Contents(shot)), (std::pair{720, 1600}));
}

}  // namespace
