#pragma once
// Reading a count or an id someone typed: a level, a car, a frame count, a
// seed. One reader for the command line and the game's own input fields, so
// both take and refuse the same texts.

#include <optional>
#include <string_view>

namespace Quorvane {

/// The number when the whole text is a decimal whole number from 1 up to the
/// largest int; "0", "-1", "1.5", "1e3", " 7", "" and numbers past an int give none.
std::optional<int> ReadWholeNumberFromOne(std::string_view text);

}  // namespace Quorvane
