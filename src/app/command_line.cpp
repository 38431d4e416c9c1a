/*
 * Turns the process arguments into a GameOptions, or into a message and an exit code when the game
 * is not to run. ReadCommandLine owns the CLI11 parser: the Add functions bind options to fields
 * of one GameOptions, and parsing fills those fields while validators and callbacks refuse bad
 * values. Validators answer with an empty string for a good value and with the problem's text
 * otherwise; callbacks throw a ValidationError, which ends in the same catch. MisplacedOption runs
 * last, as it compares options with each other once all of them are read.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>

#include "foundation/whole_number.hpp"
#include "platform/system/guid.hpp"

namespace {

constexpr int kLargestWholeNumber = std::numeric_limits<int>::max();

// Levels, cars, frame counts and seeds: "0", "-1", "1.5", "1e3" and numbers
// past an int all get the same plain answer.
CLI::Validator WholeNumberFromOne() {
    // The empty second argument is the validator's description, which CLI11 would otherwise add to
    // the option's entry in the help; type_name alone says there what is expected.
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            if (Quorvane::ReadWholeNumberFromOne(text)) return {};
            return fmt::format("expected a whole number from 1 to {}, got {}", kLargestWholeNumber, text);
        },
        "");
}

// What the game's web requests can reach: http or https and a host. "" clears the setting.
bool IsWebUrl(std::string_view url) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (!url.starts_with(scheme)) continue;
        const std::string_view rest = url.substr(scheme.size());
        // Refuses spaces and control characters anywhere in the URL. The parameter is unsigned so
        // that bytes from 0x80 up, negative where char is signed, are not taken for control
        // characters.
        const bool plain = std::ranges::none_of(url, [](unsigned char c) { return c <= ' ' || c == 0x7f; });
        return plain && !rest.empty() && rest.front() != '/';
    }
    return false;
}

CLI::Validator WebUrlOrNothing() {
    return CLI::Validator(
        [](const std::string& url) -> std::string {
            if (url.empty() || IsWebUrl(url)) return {};
            return fmt::format("expected an http:// or https:// URL, or \"\" to clear it, got \"{}\"", url);
        },
        "");
}

// A file written and removed in it: the only sure way to know a folder takes files.
bool CanWriteIn(const std::filesystem::path& folder) {
    // The new GUID in the name keeps the probe from opening, and then removing, a file that is
    // already there.
    const std::filesystem::path probe = folder / (".write-check-" + rt::NewGuid());
    // The stream is a temporary, closed at the end of this statement. It has to be closed before
    // the removal below, since Windows does not delete a file that is held open.
    const bool written = static_cast<bool>(std::ofstream(probe));
    std::error_code leftBehindIsHarmless;
    std::filesystem::remove(probe, leftBehindIsHarmless);
    return written;
}

// Made when missing, and written in: a folder the game could not save in
// would otherwise run to the end and keep nothing.
std::string UnusableFolderProblem(const std::filesystem::path& folder) {
    if (folder.empty()) return "expected a folder, got \"\"";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories reports no error for a folder that already exists. The second test covers
    // a path that gave no error and still is no folder, and the message then falls back to its own
    // words, as there is no error text to show.
    if (error || !std::filesystem::is_directory(folder, error)) {
        return fmt::format("cannot make the folder {}: {}", folder.string(),
                           error ? error.message() : "something else has that name");
    }
    if (!CanWriteIn(folder)) return fmt::format("cannot write in the folder {}", folder.string());
    return {};
}

CLI::Validator UsableFolder() {
    return CLI::Validator([](const std::string& folder) { return UnusableFolderProblem(folder); }, "");
}

// Known before the frames run, not after them.
std::string UnwritableFileProblem(const std::filesystem::path& file) {
    // A path ending in a slash, such as "out/", has no file name and is refused here.
    if (file.empty() || !file.has_filename()) return fmt::format("expected a file name, got \"{}\"", file.string());
    // A bare "shot.png" has no parent path, and an empty path is not a directory, so the current
    // folder stands in. Unlike the data folder, a missing folder is not created. The probe is a
    // separate file, so an existing file of the given name keeps its contents.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return fmt::format("no folder {}", folder.string());
    if (!CanWriteIn(folder)) return fmt::format("cannot write in the folder {}", folder.string());
    return {};
}

CLI::Validator WritableFile() {
    return CLI::Validator([](const std::string& file) { return UnwritableFileProblem(file); }, "");
}

constexpr int kSmallestWindowSide = 240;
constexpr int kLargestWindowSide = 4096;

// "720x1600": two whole numbers, each a side a window or a phone can have.
std::optional<std::pair<int, int>> WindowSizeOf(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto side = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        // from_chars stops at the first character that is no digit, so the end has to be compared
        // as well: in "720x1600x2" the height text is "1600x2", which reads as 1600 but stops
        // early and is refused. Empty text, as in "720x", is an error of its own.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        const bool whole = error == std::errc{} && end == digits.data() + digits.size();
        if (!whole || value < kSmallestWindowSide || value > kLargestWindowSide) return std::nullopt;
        return value;
    };
    const std::optional<int> width = side(text.substr(0, x)), height = side(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

// Ten years either way reaches any absence worth trying and keeps every
// timer of the record inside what its fields hold.
constexpr long long kLargestClockOffset = 10LL * 365 * 86400;

// "3600", "-86400": whole seconds, as the record's timers count.
std::optional<int> ClockOffsetOf(std::string_view text) {
    long long seconds = 0;
    // A leading minus is read but a plus is not, so "+60" is refused; "1.5" stops at the point and
    // fails the test for the end. Reading into a long long lets a number just past an int reach
    // the range check.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    const bool whole = !text.empty() && error == std::errc{} && end == text.data() + text.size();
    if (!whole || seconds < -kLargestClockOffset || seconds > kLargestClockOffset) return std::nullopt;
    // The cast loses nothing: the limit is 10 * 365 * 86400 = 315,360,000, well inside an int of
    // 32 bits.
    return static_cast<int>(seconds);
}

void AddDeveloperClock(CLI::App& cli, GameOptions& options) {
    cli.add_option_function<std::string>(
           "--clock-offset",
           [&options](const std::string& text) {
               options.clockOffset = ClockOffsetOf(text);
               // An empty result here means the text was refused, not that the option was left
               // out: this callback runs only when the option is given.
               if (!options.clockOffset) {
                   throw CLI::ValidationError(
                       "--clock-offset",
                       fmt::format("expected a whole number of seconds from {} to {} (ten years either way), got {}",
                                   -kLargestClockOffset, kLargestClockOffset, text));
               }
           },
           "Move the game's clock by this many seconds (negative: back), as if the device's clock were set so")
        ->type_name("SECONDS");
}

void AddScriptedPlay(CLI::App& cli, GameOptions& options) {
    cli.add_option_function<std::string>(
           "--input",
           [&options](const std::string& file) {
               // The whole script is read during parsing, so a damaged one stops the start with
               // the reader's own problem text, and the game receives the parsed script instead of
               // a path.
               rt::ScriptReading reading = rt::ReadInputScriptFile(file);
               if (!reading.script) throw CLI::ValidationError("--input", reading.problem);
               options.input = std::move(reading.script);
           },
           "Play the touches of this script (JSON Lines, by frame)")
        ->type_name("FILE");
    cli.add_option("--record", options.record, "Write the session's touches to this file, as a script for --input")
        ->check(WritableFile())
        ->type_name("FILE");
    cli.add_flag("--ui-tree", options.uiTree,
                 "After the last frame, print every UI element (path, rect, shown, hittable, text) as JSON lines");
    cli.add_option_function<std::string>(
           "--window",
           [&options](const std::string& size) {
               const std::optional<std::pair<int, int>> read = WindowSizeOf(size);
               if (!read) {
                   throw CLI::ValidationError(
                       "--window", fmt::format("expected WIDTHxHEIGHT in pixels, each from {} to {} (e.g. 720x1600), got {}",
                                               kSmallestWindowSide, kLargestWindowSide, size));
               }
               std::tie(options.windowWidth, options.windowHeight) = *read;
           },
           "The window's (or headless output's) size in pixels (default 540x960)")
        ->type_name("WIDTHxHEIGHT");
}

void AddOptions(CLI::App& cli, GameOptions& options) {
    cli.add_flag("--headless", options.headless, "Run without a window, drawing in software off screen");
    // The returned pointers (frames, drive, race) let later options name them in needs and
    // excludes, so those options have to be added first.
    auto* frames = cli.add_option("--frames", options.frames, "Run this many frames (of 1/60 s when headless), then quit")
                       ->check(WholeNumberFromOne())
                       ->type_name("N");
    cli.add_option("--screenshot", options.screenshot, "Save the last of the --frames as this PNG file")
        ->needs(frames)
        ->check(WritableFile())
        ->type_name("FILE");
    cli.add_option("--data-dir", options.dataDir, "Folder for saved progress and settings")
        ->check(UsableFolder())
        ->type_name("DIR");
    // The field stays unset when the option is left out, and the stored setting is then untouched;
    // "" is a given value and overwrites it.
    cli.add_option("--config-server", options.configServer,
                   "Root URL of the configuration server (kept as a setting; \"\" clears it)")
        ->check(WebUrlOrNothing())
        ->type_name("URL");
    cli.add_option("--upload-endpoint", options.uploadEndpoint,
                   "Root URL the player's record is uploaded to (kept as a setting; \"\" clears it)")
        ->check(WebUrlOrNothing())
        ->type_name("URL");
    auto* drive = cli.add_option("--drive", options.drive, "Drive this level alone from the start grid")
                      ->check(WholeNumberFromOne())
                      ->type_name("LEVEL");
    auto* race = cli.add_option("--race", options.race, "Race this level against its computer drivers")
                     ->check(WholeNumberFromOne())
                     ->type_name("LEVEL")
                     ->excludes(drive);
    cli.add_option("--car", options.car, "The car to drive (default: the selected car)")
        ->check(WholeNumberFromOne())
        ->type_name("ID");
    cli.add_flag("--autopilot", options.autopilot, "A perfect player drives (the car yard's races too)");
    cli.add_option("--seed", options.seed,
                   "Seed the random draws (computer drivers, names, looks): the same seed races the same race")
        ->check(WholeNumberFromOne())
        ->type_name("N");
    cli.add_flag("--gallery", options.gallery, "Show the widget and renderer gallery instead of the game")
        ->excludes(drive)
        ->excludes(race);
    AddScriptedPlay(cli, options);
    AddDeveloperClock(cli, options);
}

// What CLI11 cannot say: options that only mean something together.
std::optional<std::string> MisplacedOption(const CLI::App& cli, const GameOptions& options) {
    // Counts what was typed and not what the fields hold, so a default value in GameOptions cannot
    // set off the message.
    if (cli.count("--car") > 0 && !options.drive && !options.race) return "--car needs --drive or --race";
    if (cli.count("--autopilot") > 0 && options.gallery) return "--autopilot plays the game's races, not the gallery";
    return std::nullopt;
}

std::string OneLine(std::string_view problem) { return fmt::format("{} (tallomir --help lists the options)\n", problem); }

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
    CLI::App cli{"Tallomir: a racing-and-merge game"};
    cli.failure_message([](const CLI::App*, const CLI::Error& error) { return OneLine(error.what()); });
    // The bound fields and callbacks hold references into this object, so it has to live until
    // parsing is done.
    GameOptions options;
    AddOptions(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        std::ostringstream help, problem;
        // A request for help also arrives as a ParseError. exit writes the help to the first
        // stream with code 0, or the failure message to the second with a non-zero code, so one of
        // the two strings is empty when they are joined.
        const int exitCode = cli.exit(error, help, problem);
        return {std::nullopt, exitCode, help.str() + problem.str()};
    }
    if (const std::optional<std::string> misplaced = MisplacedOption(cli, options)) {
        return {std::nullopt, 2, OneLine(*misplaced)};
    }
    return {options, 0, {}};
}
