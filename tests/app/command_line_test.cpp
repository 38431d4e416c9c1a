// The game's command line: what it reads into the options, and every bad
// option refused with one line that names it before anything runs.
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.hpp"

namespace {

using rt::testing::TempFolder;

// Puts the program's name in front, as argv[0], so the tests list only the arguments. The pointers
// are taken after the insert, because inserting can move the strings and leave earlier c_str()
// results dangling; args then stays unchanged until the call returns.
CommandLine Read(std::vector<std::string> args) {
    args.insert(args.begin(), "tallomir");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The ending shared by the refusals, newline included. The expected problems below are written
// without it and it is added when they are compared.
constexpr const char* kHint = " (tallomir --help lists the options)\n";

// Combines options that are allowed together: --screenshot needs --frames, --car needs a race, and
// --drive is left out because it excludes --race. The data folder is a real one, since the path is
// checked while reading. Both 2147483647 values are the largest a 32-bit int holds, the top of the
// accepted range.
TEST(CommandLine, ReadsEveryOption) {
    const TempFolder data("command-line");
    const CommandLine command =
        Read({"--headless", "--frames", "2147483647", "--screenshot", "shot.png", "--data-dir", data.Path().string(),
              "--config-server", "https://config.example:8443/root/", "--upload-endpoint", "", "--race", "24",
              "--car", "7", "--autopilot", "--seed", "2147483647"});
    // Stops the test here on a refusal, with its message, because the next line dereferences the
    // options.
    ASSERT_TRUE(command.options) << command.message;
    const GameOptions& options = *command.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 2147483647);
    EXPECT_EQ(options.screenshot, "shot.png");
    EXPECT_EQ(options.dataDir, data.Path().string());
    EXPECT_EQ(options.configServer, "https://config.example:8443/root/");
    EXPECT_EQ(options.uploadEndpoint, "") << "an empty URL clears the setting";
    EXPECT_EQ(options.race, 24);
    EXPECT_EQ(options.car, 7);
    EXPECT_TRUE(options.autopilot);
    EXPECT_EQ(options.seed, 2147483647);
    // From here on the options weren't given, so these lines pin the defaults, including the 540 x
    // 960 window.
    EXPECT_FALSE(options.drive);
    EXPECT_FALSE(options.gallery);
    EXPECT_FALSE(options.input);
    EXPECT_FALSE(options.uiTree);
    EXPECT_EQ(options.windowWidth, 540);
    EXPECT_EQ(options.windowHeight, 960);
}

// The script has to exist, because it is read and parsed along with the command line. The record
// file doesn't exist yet; only its folder does.
TEST(CommandLine, ReadsTheScriptedPlayOptions) {
    const TempFolder folder("command-line");
    const std::filesystem::path script = folder.Path() / "play.jsonl";
    // The temporary stream closes at the end of this statement, so the line is on disk before Read
    // opens the file.
    std::ofstream(script) << R"({"frame": 4, "tap": "Panel/Start"})" "\n";
    const std::string record = (folder.Path() / "touches.jsonl").string();
    const CommandLine command = Read({"--gallery", "--input", script.string(), "--record", record, "--ui-tree",
                                      "--window", "1080x2400"});
    ASSERT_TRUE(command.options) << command.message;
    const GameOptions& options = *command.options;
    ASSERT_TRUE(options.input);
    EXPECT_EQ(options.input->file, script.string());
    // One line of the script makes one entry. The size is asserted so that indexing entry 0 below
    // can't run past the end.
    ASSERT_EQ(options.input->entries.size(), 1u);
    EXPECT_EQ(options.input->entries[0].frame, 4);
    EXPECT_EQ(options.record, record);
    EXPECT_TRUE(options.uiTree);
    EXPECT_EQ(options.windowWidth, 1080);
    EXPECT_EQ(options.windowHeight, 2400);
    // Both limits are inclusive on either side. The refused neighbours, 239 wide and 4097 tall,
    // are in the table of bad commands.
    for (const char* edge : {"240x4096", "4096x240"}) EXPECT_TRUE(Read({"--window", edge}).options) << edge;
}

// A value that starts with a minus, such as -86400 for one day back, must be read as the option's
// argument and not as another option. The largest, 315360000, is 3650 days of 86400 seconds, and
// one second more is refused below.
TEST(CommandLine, ReadsTheClockOffsetEitherWay) {
    for (const auto& [text, seconds] : {std::pair{"3600", 3600}, std::pair{"-86400", -86400}, std::pair{"0", 0},
                                        std::pair{"315360000", 315360000}}) {
        const CommandLine command = Read({"--clock-offset", text});
        ASSERT_TRUE(command.options) << text << ": " << command.message;
        EXPECT_EQ(command.options->clockOffset, seconds) << text;
    }
    EXPECT_FALSE(Read({}).options->clockOffset) << "the device's clock unless asked";
}

// Help gives no options, just as a refusal does, so only the exit code of 0 tells the two apart.
// The text is checked for a single option, which leaves the rest of its wording free.
TEST(CommandLine, TheHelpIsNoError) {
    const CommandLine command = Read({"--help"});
    EXPECT_FALSE(command.options);
    EXPECT_EQ(command.exitCode, 0);
    EXPECT_NE(command.message.find("--data-dir DIR"), std::string::npos) << command.message;
}

// The expected refusal of a window size. The argument is repeated exactly as given, spaces and
// signs included, so each case below passes the same text here and on the command line.
std::string WindowProblem(const std::string& given) {
    return "--window: expected WIDTHxHEIGHT in pixels, each from 240 to 4096 (e.g. 720x1600), got " + given;
}

// One refused command line. The name in what becomes part of the test's name, so it must be unique
// within the table and use only letters, digits and underscores; args leaves out the program's
// name, which Read adds.
struct BadCommand {
    const char* what;
    std::vector<std::string> args;
    std::string problem;  // the one line, without the hint
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BadCommand. Failures then print the case's name instead of the struct's raw bytes.
void PrintTo(const BadCommand& bad, std::ostream* out) { *out << bad.what; }

class BadCommandTest : public ::testing::TestWithParam<BadCommand> {};

// Compares the whole message, not a part of it, so a second complaint or a missing newline fails
// too. The absent options and the nonzero exit code together mark a refusal, as opposed to the
// help.
TEST_P(BadCommandTest, IsRefusedInOneLine) {
    const CommandLine command = Read(GetParam().args);
    EXPECT_FALSE(command.options);
    EXPECT_NE(command.exitCode, 0);
    EXPECT_EQ(command.message, GetParam().problem + std::string(kHint));
}

// The numbers probe how text is turned into an int: 2147483648 is one past the largest, 4294967296
// is 2 to the 32nd and would wrap to 0 if cut to 32 bits, and 99999999999999999999 doesn't fit in
// 64 bits either. Signs, fractions, exponents and spaces are refused even where a number could be
// made of them. Later cases cover options that need or exclude each other. The missing paths are
// relative, so they count on the working folder having no no-such-folder.
INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandTest,
    ::testing::Values(
        BadCommand{"LevelZero", {"--race", "0"}, "--race: expected a whole number from 1 to 2147483647, got 0"},
        BadCommand{"NegativeLevel", {"--drive", "-5"}, "--drive: expected a whole number from 1 to 2147483647, got -5"},
        BadCommand{"HugeCar", {"--drive", "1", "--car", "99999999999999999999"},
                   "--car: expected a whole number from 1 to 2147483647, got 99999999999999999999"},
        BadCommand{"NoFrames", {"--frames", "0"}, "--frames: expected a whole number from 1 to 2147483647, got 0"},
        BadCommand{"NegativeFrames", {"--frames", "-1"}, "--frames: expected a whole number from 1 to 2147483647, got -1"},
        BadCommand{"OnePastTheLargestFrames", {"--frames", "2147483648"},
                   "--frames: expected a whole number from 1 to 2147483647, got 2147483648"},
        BadCommand{"FractionalFrames", {"--frames", "1.5"}, "--frames: expected a whole number from 1 to 2147483647, got 1.5"},
        BadCommand{"FramesInScientific", {"--frames", "1e3"}, "--frames: expected a whole number from 1 to 2147483647, got 1e3"},
        BadCommand{"FramesWithoutANumber", {"--frames"}, "--frames: 1 required N missing"},
        BadCommand{"SeedZero", {"--seed", "0"}, "--seed: expected a whole number from 1 to 2147483647, got 0"},
        BadCommand{"SeedWithASign", {"--seed", "+7"}, "--seed: expected a whole number from 1 to 2147483647, got +7"},
        BadCommand{"SeedPastAnInt", {"--seed", "4294967296"},
                   "--seed: expected a whole number from 1 to 2147483647, got 4294967296"},
        BadCommand{"ConfigServerNotAUrl", {"--config-server", "notaurl"},
                   "--config-server: expected an http:// or https:// URL, or \"\" to clear it, got \"notaurl\""},
        BadCommand{"ConfigServerWithoutAHost", {"--config-server", "http://"},
                   "--config-server: expected an http:// or https:// URL, or \"\" to clear it, got \"http://\""},
        BadCommand{"ConfigServerWithASpace", {"--config-server", "http://a b/"},
                   "--config-server: expected an http:// or https:// URL, or \"\" to clear it, got \"http://a b/\""},
        BadCommand{"UploadEndpointOfAnotherScheme", {"--upload-endpoint", "ftp://records.example/"},
                   "--upload-endpoint: expected an http:// or https:// URL, or \"\" to clear it, got "
                   "\"ftp://records.example/\""},
        BadCommand{"ClockOffsetNotANumber", {"--clock-offset", "soon"},
                   "--clock-offset: expected a whole number of seconds from -315360000 to 315360000 (ten years either "
                   "way), got soon"},
        BadCommand{"ClockOffsetNaN", {"--clock-offset", "nan"},
                   "--clock-offset: expected a whole number of seconds from -315360000 to 315360000 (ten years either "
                   "way), got nan"},
        BadCommand{"ClockOffsetFractional", {"--clock-offset", "1.5"},
                   "--clock-offset: expected a whole number of seconds from -315360000 to 315360000 (ten years either "
                   "way), got 1.5"},
        BadCommand{"ClockOffsetPastTenYears", {"--clock-offset", "315360001"},
                   "--clock-offset: expected a whole number of seconds from -315360000 to 315360000 (ten years either "
                   "way), got 315360001"},
        BadCommand{"ClockOffsetFarBack", {"--clock-offset", "-99999999999999999999"},
                   "--clock-offset: expected a whole number of seconds from -315360000 to 315360000 (ten years either "
                   "way), got -99999999999999999999"},
        BadCommand{"EmptyDataDir", {"--data-dir", ""}, "--data-dir: expected a folder, got \"\""},
        BadCommand{"UnknownOption", {"--bogus"}, "The following argument was not expected: --bogus"},
        BadCommand{"StrayArgument", {"--race", "3", "4"}, "The following argument was not expected: 4"},
        BadCommand{"OptionTwice", {"--frames", "1", "--frames", "2"}, "--frames: At Most 1 required but received 2"},
        BadCommand{"RaceAndDrive", {"--race", "3", "--drive", "2"}, "--drive excludes --race"},
        BadCommand{"ScreenshotWithoutFrames", {"--screenshot", "a.png"}, "--screenshot requires --frames"},
        BadCommand{"ScreenshotIntoAMissingFolder", {"--frames", "1", "--screenshot", "no-such-folder/a.png"},
                   "--screenshot: no folder no-such-folder"},
        BadCommand{"ScreenshotWithoutAName", {"--frames", "1", "--screenshot", "shots/"},
                   "--screenshot: expected a file name, got \"shots/\""},
        BadCommand{"CarWithoutARace", {"--car", "3"}, "--car needs --drive or --race"},
        BadCommand{"AutopilotInTheGallery", {"--gallery", "--autopilot"}, "--autopilot plays the game's races, not the gallery"},
        BadCommand{"InputFromAMissingFile", {"--input", "no-such-folder/play.jsonl"},
                   "--input: no-such-folder/play.jsonl: cannot be read"},
        BadCommand{"RecordIntoAMissingFolder", {"--record", "no-such-folder/touches.jsonl"},
                   "--record: no folder no-such-folder"},
        BadCommand{"WindowOfOneNumber", {"--window", "720"}, WindowProblem("720")},
        BadCommand{"WindowWithABigX", {"--window", "720X1600"}, WindowProblem("720X1600")},
        BadCommand{"WindowWithSpaces", {"--window", "720 x 1600"}, WindowProblem("720 x 1600")},
        BadCommand{"WindowWithASign", {"--window", "+720x1600"}, WindowProblem("+720x1600")},
        BadCommand{"FractionalWindow", {"--window", "720.5x1600"}, WindowProblem("720.5x1600")},
        BadCommand{"NegativeWindow", {"--window", "-720x1600"}, WindowProblem("-720x1600")},
        BadCommand{"WindowTooNarrow", {"--window", "239x1600"}, WindowProblem("239x1600")},
        BadCommand{"WindowTooTall", {"--window", "720x4097"}, WindowProblem("720x4097")},
        BadCommand{"WindowPastAnInt", {"--window", "720x99999999999"}, WindowProblem("720x99999999999")},
        BadCommand{"WindowOfThreeSides", {"--window", "720x1600x2"}, WindowProblem("720x1600x2")}),
    [](const ::testing::TestParamInfo<BadCommand>& param) { return std::string(param.param.what); });

// The game would run to its end and keep nothing, so the folder is checked first.
class DataDirTest : public ::testing::Test {
protected:
    // The member folder_ is built before this body runs, so its path is ready. The plain file
    // stands where the tests below ask for a folder.
    DataDirTest() { std::ofstream(folder_.Path() / "file") << "not a folder"; }

    // GoogleTest makes a new fixture for each test, so each starts with a folder that holds only
    // the plain file.
    TempFolder folder_{"data-dir"};
};

// Neither new nor saves exists beforehand, so the parent has to be made as well as the folder
// itself.
TEST_F(DataDirTest, AMissingFolderIsMade) {
    const std::filesystem::path data = folder_.Path() / "new" / "saves";
    ASSERT_TRUE(Read({"--data-dir", data.string()}).options);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_TRUE(std::filesystem::is_empty(data)) << "the write check leaves nothing behind";
}

// Two ways to fail: the path itself is a plain file, or its parent is one, so no folder can be
// made inside it.
TEST_F(DataDirTest, AFolderThatCannotBeMadeIsRefused) {
    for (const std::filesystem::path& data : {folder_.Path() / "file", folder_.Path() / "file" / "saves"}) {
        const CommandLine command = Read({"--data-dir", data.string()});
        EXPECT_FALSE(command.options) << data;
        EXPECT_NE(command.exitCode, 0);
        // Only the beginning is compared. What follows the last colon is the reason, whose wording
        // the test leaves open.
        EXPECT_TRUE(command.message.starts_with("--data-dir: cannot make the folder " + data.string() + ": "))
            << command.message;
    }
}

// Permission bits don't stop the superuser, so the write would succeed and the test would fail for
// the wrong reason; it is skipped then.
TEST_F(DataDirTest, AFolderThatCannotBeWrittenIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes in any folder";
    const std::filesystem::path data = folder_.Path() / "read-only";
    std::filesystem::create_directory(data);
    // Replaces all the permissions, so nobody keeps the right to write. Read and execute stay,
    // which lets the owner list and enter the folder: it exists and can be opened, and only
    // creating a file in it fails.
    std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const CommandLine command = Read({"--data-dir", data.string()});
    // Given back straight after the read and before the checks, so the folder isn't left read-only
    // whatever they find.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    EXPECT_FALSE(command.options);
    // This refusal carries no system reason, so unlike the folder that can't be made, its message
    // can be compared in full.
    EXPECT_EQ(command.message, "--data-dir: cannot write in the folder " + data.string() + kHint);
}

}  // namespace
