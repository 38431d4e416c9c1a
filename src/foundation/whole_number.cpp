/*
 * Parses the text in one pass and accepts the number only when no character is left over.
 */
#include "foundation/whole_number.hpp"

#include <charconv>
#include <system_error>

namespace Quorvane {

std::optional<int> ReadWholeNumberFromOne(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so "12a" yields 12 but is refused
    // because stop falls short of the end.
    if (error != std::errc{} || stop != end || value < 1) return std::nullopt;
    return value;
}

}  // namespace Quorvane
