#pragma once
// Counts and places in words, as the designers' table check writes them into
// its English messages: "the first three segments", "the race starts on the
// third". Built from the game's numbers, the messages follow when they change.

#include <cstddef>
#include <string>

/// "one" to "twelve", else digits.
std::string CountInWords(std::size_t count);
/// "first" to "twelfth", else digits and suffix: "13th", "21st", "22nd".
std::string PlaceInWords(std::size_t place);
