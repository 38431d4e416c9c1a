#include "platform/ui/layout/ui_layout_json.hpp"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "platform/system/json_parse_problem.hpp"

namespace rt {
namespace {

using nlohmann::json;

// A double runs out past about 1.8e308: only a number with an exponent, or
// with more digits than that, can get there.
constexpr std::size_t kLongestNumberWithinADouble = 308;

// The line and column of a byte, both counted from 1.
std::string PositionAt(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lineStart = before.rfind('\n');
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return fmt::format("line {}, column {}", line, column);
}

bool IsNumberStart(char c) { return c == '-' || (c >= '0' && c <= '9'); }
bool IsNumberPart(char c) { return IsNumberStart(c) || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Asks the JSON reader itself, so its rule and this one can't part ways.
bool OverflowsADouble(const std::string& token) {
    if (token.find_first_of("eE") == std::string::npos && token.size() <= kLongestNumberWithinADouble) return false;
    try {
        [[maybe_unused]] const json number = json::parse(token);
        return false;
    } catch (const json::out_of_range&) {
        return true;
    } catch (const json::parse_error&) {
        return false;  // not a number at all: the whole file's reading reports it
    }
}

// Each number beyond a double, outside strings, becomes null, padded to the
// number's length so later errors keep their columns.
std::string NullingOverflows(std::string_view text, LayoutProblems& problems) {
    std::string nulled(text);
    bool inString = false;
    for (std::size_t i = 0; i < nulled.size(); ++i) {
        const char c = nulled[i];
        if (inString) {
            if (c == '\\') ++i;
            if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (!IsNumberStart(c)) continue;
        const std::size_t end = std::find_if_not(nulled.begin() + static_cast<std::ptrdiff_t>(i), nulled.end(),
                                                 IsNumberPart) - nulled.begin();
        const std::string token = nulled.substr(i, end - i);
        if (OverflowsADouble(token)) {
            problems.push_back(fmt::format("{}: number out of range: {} (read as null)", PositionAt(text, i), token));
            nulled.replace(i, token.size(), "null" + std::string(token.size() - std::min<std::size_t>(4, token.size()), ' '));
        }
        i = end - 1;
    }
    return nulled;
}

}  // namespace

json ReadLayoutJson(std::string_view text, LayoutProblems& problems) {
    const std::string nulled = NullingOverflows(text, problems);
    try {
        return json::parse(nulled);
    } catch (const json::parse_error& error) {
        // nlohmann's byte is one past the one it stopped at.
        problems.push_back(fmt::format("{}: {}", PositionAt(text, error.byte > 0 ? error.byte - 1 : 0), JsonParseProblem(error)));
        throw LayoutPieceLeftOut{};
    }
}

}  // namespace rt
