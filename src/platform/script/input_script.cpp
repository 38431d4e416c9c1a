/*
 * Turns script text into checked entries, and a touch back into a line of script. Each line that
 * isn't blank is parsed, read key by key into a ScriptEntry, held against the frame of the entry
 * before it, and expanded into touches for FingerCheck. The helpers throw EntryProblem without a
 * place; ReadInputScript catches it, adds file and line, and gives up the whole script. Finger
 * order is judged last, over the touches of all entries sorted into playing order. TouchesOf
 * serves both this check and the player, so what is checked is what gets played.
 */
#include "platform/script/input_script.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/input/input.hpp"
#include "platform/system/json_parse_problem.hpp"
#include "platform/system/text_file.hpp"
#include "platform/ui/reference_screen.hpp"

namespace rt {
namespace {

using nlohmann::json;

// Taps and drags by path, with their continuations, fan out into many
// touches; past this many a script is a mistake, not a session.
constexpr std::size_t kMostScriptedTouches = 2'000'000;
constexpr std::size_t kLongestPath = 1000;
constexpr std::size_t kLongestQuote = 60;
// Two paths and a few numbers: a line far longer than that is no entry.
constexpr std::size_t kLongestLine = 4096;

// What is wrong with one entry, without where: the reader adds that.
struct EntryProblem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value as the message shows it, cut short when long.
std::string Shown(const json& value) {
    // Dumped without indentation, so a message stays on one line; bytes that aren't valid UTF-8
    // are replaced instead of making the dump throw.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kLongestQuote) text = text.substr(0, kLongestQuote) + "...";
    return text;
}

const json& Required(const json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end()) throw EntryProblem(fmt::format("\"{}\" is missing", key));
    return *found;
}

// Both bounds are inclusive. A number written with a fraction or exponent, such as 3.0, is a float
// to the JSON library and is refused.
int WholeNumber(const json& entry, const char* key, int lowest, int highest) {
    const json& value = Required(entry, key);
    std::optional<std::int64_t> number;
    if (value.is_number_unsigned()) {
        // Compared while still unsigned: 18446744073709551615 taken straight to a signed 64-bit
        // number would be -1, which passes for the mouse's finger.
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)) number = value.get<std::int64_t>();
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    }
    // An empty number means either that the value was no integer or that it was above the highest;
    // both get the same message.
    if (!number || *number < lowest || *number > highest) {
        throw EntryProblem(fmt::format("\"{}\": expected a whole number from {} to {}, got {}", key, lowest, highest,
                                       Shown(value)));
    }
    return static_cast<int>(*number);
}

Vec2 ReferencePoint(const json& entry) {
    const json& value = Required(entry, "at");
    const bool pair = value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
    if (pair) {
        const Vec2 point{value[0].get<float>(), value[1].get<float>()};
        // A number too big for a float must not get through as infinity, hence the finite test
        // beside the range test.
        if (std::isfinite(point.x) && std::isfinite(point.y) && OnReferenceScreen(point)) return point;
    }
    throw EntryProblem(fmt::format("\"at\": expected [x, y] on the {} x {} reference screen, got {}",
                                   kReferenceScreen.x, kReferenceScreen.y, Shown(value)));
}

std::string ElementPath(const json& value, const char* key) {
    // The type is tested first because get_ref throws on a value that isn't a string. The length
    // counts bytes.
    const bool usable = value.is_string() && !value.get_ref<const std::string&>().empty() &&
                        value.get_ref<const std::string&>().size() <= kLongestPath;
    if (usable) {
        const std::string& path = value.get_ref<const std::string&>();
        // Every name between slashes must be non-empty, so "/Panel", "Panel/" and "Panel//Button"
        // are all refused.
        if (!path.starts_with('/') && !path.ends_with('/') && path.find("//") == std::string::npos) return path;
    }
    throw EntryProblem(fmt::format("\"{}\": expected an element path such as \"Panel/Button\", got {}", key,
                                   Shown(value)));
}

TouchAction ActionOf(const json& value) {
    static const std::map<std::string, TouchAction> kActions{
        {"down", TouchAction::Down}, {"move", TouchAction::Move}, {"up", TouchAction::Up},
        {"cancel", TouchAction::Cancel}};
    if (value.is_string()) {
        if (const auto found = kActions.find(value.get<std::string>()); found != kActions.end()) return found->second;
    }
    throw EntryProblem(fmt::format("\"touch\": expected \"down\", \"move\", \"up\" or \"cancel\", got {}", Shown(value)));
}

// A misspelt or misplaced key stops the script instead of being silently ignored. The known set
// must include "frame" and the kind's own key, since the whole entry is walked.
void RefuseUnknownKeys(const json& entry, const std::set<std::string>& known) {
    for (const auto& [key, value] : entry.items()) {
        if (!known.contains(key)) throw EntryProblem(fmt::format("unknown key \"{}\"", key));
    }
}

ScriptedTouch TouchOf(const json& entry) {
    ScriptedTouch touch;
    // The key is known to be there: EntryOf calls this only after finding it.
    touch.action = ActionOf(entry.at("touch"));
    touch.fingerId = WholeNumber(entry, "id", kLowestScriptFinger, kHighestScriptFinger);
    if (touch.action == TouchAction::Cancel) {
        // A cancel has no place on the screen, so even a valid "at" is refused here; ScriptLine
        // leaves it out to match.
        RefuseUnknownKeys(entry, {"frame", "touch", "id"});
    } else {
        RefuseUnknownKeys(entry, {"frame", "touch", "id", "at"});
        touch.at = ReferencePoint(entry);
    }
    return touch;
}

ScriptedDrag DragOf(const json& entry) {
    RefuseUnknownKeys(entry, {"frame", "drag", "frames"});
    const json& ends = entry.at("drag");
    if (!ends.is_array() || ends.size() != 2) {
        throw EntryProblem(fmt::format("\"drag\": expected [\"from/path\", \"to/path\"], got {}", Shown(ends)));
    }
    // Braced initialisers are evaluated left to right, so a bad first path is reported before a
    // bad second one, and both before a bad "frames".
    return {ElementPath(ends[0], "drag"), ElementPath(ends[1], "drag"),
            WholeNumber(entry, "frames", 1, kLongestScriptedDrag)};
}

ScriptEntry EntryOf(const json& entry, int line) {
    if (!entry.is_object()) throw EntryProblem(fmt::format("expected an entry such as {{\"frame\": 0, ...}}, got {}", Shown(entry)));
    static constexpr std::array kKinds{"touch", "tap", "drag"};
    const auto kinds = std::count_if(kKinds.begin(), kKinds.end(), [&](const char* kind) { return entry.contains(kind); });
    // Exactly one kind is allowed: an entry with both "touch" and "tap" counts 2 and is refused,
    // as is one with neither.
    if (kinds != 1) throw EntryProblem("expected one of \"touch\", \"tap\" or \"drag\"");
    ScriptEntry read;
    read.line = line;
    read.frame = WholeNumber(entry, "frame", 0, kLastScriptFrame);
    if (entry.contains("touch")) {
        read.step = TouchOf(entry);
    } else if (entry.contains("tap")) {
        RefuseUnknownKeys(entry, {"frame", "tap"});
        read.step = ScriptedTap{ElementPath(entry.at("tap"), "tap")};
    } else {
        read.step = DragOf(entry);
    }
    return read;
}

// Every finger goes down before it moves or lifts, and lifts before it goes
// down again, in the order the player gives the touches: within a frame, the
// later touches of earlier entries first, then the entries of the frame.
class FingerCheck {
public:
    // Expands the entry at once, so the limit stops a script while it is being read. The longest
    // drag, 3600 frames, makes 3602 touches, so 555 of them fit and the 556th is refused on its
    // own line.
    void Add(const ScriptEntry& entry) {
        for (const EntryTouch& touch : TouchesOf(entry)) {
            if (touches_.size() == kMostScriptedTouches) {
                throw EntryProblem(fmt::format("the script makes more than {} touches", kMostScriptedTouches));
            }
            // The frame sum can't overflow: the last frame is 5184000 and a drag's lift comes at
            // most 3601 frames later.
            touches_.push_back({entry.frame + touch.frameOffset, touch.frameOffset == 0, entry.line, touches_.size(), touch});
        }
    }

    /// The first problem, as FILE:LINE: what.
    std::optional<std::string> Problem(const std::string& file) {
        // Must run after the last Add, since an entry can be interleaved with touches of entries
        // before it. A finger still down at the end is no problem.
        std::sort(touches_.begin(), touches_.end());
        std::map<int, int> downSince;  // finger → the line that put it down
        for (const Timed& timed : touches_) {
            const int finger = timed.touch.fingerId;
            const auto down = downSince.find(finger);
            if (timed.touch.action == TouchAction::Down && down != downSince.end()) {
                return fmt::format("{}:{}: finger {} is already down (since line {})", file, timed.line, finger,
                                   down->second);
            }
            if (timed.touch.action != TouchAction::Down && down == downSince.end()) {
                return fmt::format("{}:{}: finger {} is not down", file, timed.line, finger);
            }
            if (timed.touch.action == TouchAction::Down) downSince[finger] = timed.line;
            // The iterator is valid here, because a lift or cancel of a finger that isn't down has
            // already returned.
            if (timed.touch.action == TouchAction::Up || timed.touch.action == TouchAction::Cancel) downSince.erase(down);
        }
        return std::nullopt;
    }

private:
    struct Timed {
        int frame;
        // With a tap on frame 30 and another on frame 31, the first one's lift and the second
        // one's press share frame 31. False sorts before true, so the lift comes first and the
        // script passes; two taps on the same frame are refused.
        bool opensEntry;  // false (first) for the later touches of an entry begun before
        int line;
        std::size_t order;
        EntryTouch touch;
        // Has to agree with the order in which ScriptPlayer gives touches, or a script could pass
        // here and play differently.
        bool operator<(const Timed& other) const {
            return std::tie(frame, opensEntry, line, order) < std::tie(other.frame, other.opensEntry, other.line, other.order);
        }
    };
    std::vector<Timed> touches_;
};

// The entry on one line of the file; the frame order is the caller's to keep.
ScriptEntry ReadLine(std::string_view text, int line) {
    if (text.size() > kLongestLine) throw EntryProblem(fmt::format("longer than {} bytes", kLongestLine));
    json entry;
    try {
        entry = json::parse(text);
    } catch (const json::parse_error& error) {
        // The parser saw only this line, so its byte position serves as the column.
        throw EntryProblem(fmt::format("column {}: not JSON: {}", error.byte, JsonParseProblem(error)));
    } catch (const json::out_of_range&) {
        throw EntryProblem("a number too large for any the game holds");
    }
    return EntryOf(entry, line);
}

// The carriage return lets an empty line with Windows line ends count as blank. An empty view is
// blank too.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

}  // namespace

std::vector<EntryTouch> TouchesOf(const ScriptEntry& entry) {
    // A plain touch has its own point, so its share of the way stays 0.
    if (const auto* touch = std::get_if<ScriptedTouch>(&entry.step)) return {{0, touch->action, touch->fingerId, 0}};
    const int mouse = Input::kMouseFingerId;
    if (std::holds_alternative<ScriptedTap>(entry.step)) {
        return {{0, TouchAction::Down, mouse, 0}, {1, TouchAction::Up, mouse, 0}};
    }
    const int frames = std::get<ScriptedDrag>(entry.step).frames;
    std::vector<EntryTouch> touches{{0, TouchAction::Down, mouse, 0}};
    for (int step = 1; step <= frames; ++step) {
        // A drag over 4 frames moves to 0.25, 0.5, 0.75 and 1 at offsets 1 to 4. The lift follows
        // at offset 5, still at 1, so the finger rests on the far end before it lets go.
        touches.push_back({step, TouchAction::Move, mouse, static_cast<float>(step) / static_cast<float>(frames)});
    }
    touches.push_back({frames + 1, TouchAction::Up, mouse, 1});
    return touches;
}

ScriptReading ReadInputScript(std::string_view text, const std::string& fileName) {
    InputScript script;
    script.file = fileName;
    FingerCheck fingers;
    int line = 0;
    // The count goes up in the loop header so that blank lines, which continue, are numbered too.
    for (std::size_t start = 0; start < text.size(); ++line) {
        // Without a newline, find gives npos, and min turns that into the end of the text. A final
        // newline starts no further line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view lineText = text.substr(start, end - start);
        start = end + 1;
        if (IsBlank(lineText)) continue;
        try {
            ScriptEntry entry = ReadLine(lineText, line + 1);
            // Equal frames are allowed; only a step back is refused.
            if (!script.entries.empty() && entry.frame < script.entries.back().frame) {
                throw EntryProblem(fmt::format("frame {} comes after frame {} (line {}): entries go in frame order",
                                               entry.frame, script.entries.back().frame, script.entries.back().line));
            }
            // Comes before the push, which moves the entry away.
            fingers.Add(entry);
            script.entries.push_back(std::move(entry));
        } catch (const EntryProblem& problem) {
            return {std::nullopt, fmt::format("{}:{}: {}", fileName, line + 1, problem.what())};
        }
    }
    if (std::optional<std::string> problem = fingers.Problem(fileName)) return {std::nullopt, *problem};
    return {std::move(script), {}};
}

ScriptReading ReadInputScriptFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // Checked before the file is loaded. If the size can't be had, the read below decides.
    if (!error && size > kLargestScriptBytes) {
        return {std::nullopt, fmt::format("{}: larger than {} MiB", name, kLargestScriptBytes >> 20)};
    }
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) return {std::nullopt, fmt::format("{}: cannot be read", name)};
    return ReadInputScript(*text, name);
}

std::string ScriptLine(int frame, const ScriptedTouch& touch) {
    // Indexed by the enum's value, so the names must keep the order of TouchAction.
    static constexpr const char* kActionNames[] = {"down", "move", "up", "cancel"};
    nlohmann::ordered_json line{{"frame", frame},
                                {"touch", kActionNames[static_cast<int>(touch.action)]},
                                {"id", touch.fingerId}};
    // A hundredth of a reference unit is far below a pixel.
    const auto rounded = [](float value) -> nlohmann::ordered_json {
        const double hundredths = std::round(static_cast<double>(value) * 100);
        // Whole values are written as integers: 540.004 becomes 540, while 12.344 becomes 12.34.
        if (std::fmod(hundredths, 100) == 0) return static_cast<long long>(hundredths / 100);
        return hundredths / 100;
    };
    if (touch.action != TouchAction::Cancel) line["at"] = {rounded(touch.at.x), rounded(touch.at.y)};
    return line.dump();
}

}  // namespace rt
