#pragma once
// The JSON parser refuses a whole text for one number that no double can hold
// (1e400), which would throw a player's record away for one tampered value.
// Written as a string instead, that number becomes one member of the wrong
// kind, which the record's reader sets back to its default on its own.

#include <string>
#include <string_view>

namespace data {

/// The text with every number token that overflows or underflows a double
/// put in quotes; everything else, strings included, is copied as it is.
std::string QuoteOversizedNumbers(std::string_view text);

}  // namespace data
