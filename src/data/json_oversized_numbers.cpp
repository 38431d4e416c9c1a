#include "data/json_oversized_numbers.hpp"

#include <charconv>
#include <system_error>

namespace data {
namespace {

bool StartsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }

bool InNumber(char c) { return StartsNumber(c) || c == '+' || c == '.' || c == 'e' || c == 'E'; }

/// True only for a token that is a number as a whole but too large or too small for a double.
bool OverflowsDouble(std::string_view token) {
    double ignored = 0;
    const auto [end, problem] = std::from_chars(token.data(), token.data() + token.size(), ignored);
    return problem == std::errc::result_out_of_range && end == token.data() + token.size();
}

/// Where the string that opens at `open` (a quote) ends, one past its closing quote.
std::size_t StringEnd(std::string_view text, std::size_t open) {
    std::size_t at = open + 1;
    while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
    return at < text.size() ? at + 1 : text.size();
}

std::size_t NumberEnd(std::string_view text, std::size_t start) {
    std::size_t at = start;
    while (at < text.size() && InNumber(text[at])) ++at;
    return at;
}

}  // namespace

std::string QuoteOversizedNumbers(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '"') {
            const std::size_t end = StringEnd(text, at);
            quoted.append(text.substr(at, end - at));
            at = end;
        } else if (StartsNumber(text[at])) {
            const std::size_t end = NumberEnd(text, at);
            const std::string_view token = text.substr(at, end - at);
            if (OverflowsDouble(token)) {
                quoted.append(1, '"').append(token).append(1, '"');
            } else {
                quoted.append(token);
            }
            at = end;
        } else {
            quoted.push_back(text[at++]);
        }
    }
    return quoted;
}

}  // namespace data
