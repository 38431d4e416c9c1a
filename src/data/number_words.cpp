/*
 * Turns a number into an English count or place, from a table for 1 to 12 and from digits beyond
 * it.
 */
#include "data/number_words.hpp"

#include <array>
#include <string_view>

namespace {

using Words = std::array<std::string_view, 12>;

constexpr Words kCounts{"one",   "two",   "three", "four", "five",   "six",
                        "seven", "eight", "nine",  "ten",  "eleven", "twelve"};
constexpr Words kPlaces{"first",   "second", "third", "fourth", "fifth",    "sixth",
                        "seventh", "eighth", "ninth", "tenth",  "eleventh", "twelfth"};

bool HasWord(std::size_t number) { return number >= 1 && number <= kCounts.size(); }

/// 21st, 22nd, 23rd, but 11th, 12th and 13th like every other number in its teens.
std::string_view PlaceSuffix(std::size_t place) {
    // The tens digit decides first: 112 % 100 / 10 is 1, so 112 gets "th", while 121 gives 2 and
    // goes on to its last digit, "st".
    if (place % 100 / 10 == 1) return "th";
    switch (place % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

}  // namespace

std::string CountInWords(std::size_t count) {
    // HasWord keeps 0 away from the subtraction, so 0 comes out as "0".
    return HasWord(count) ? std::string(kCounts[count - 1]) : std::to_string(count);
}

std::string PlaceInWords(std::size_t place) {
    return HasWord(place) ? std::string(kPlaces[place - 1]) : std::to_string(place).append(PlaceSuffix(place));
}
