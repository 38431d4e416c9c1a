#pragma once
// The display names of the computer drivers.

#include <array>
#include <span>
#include <string>
#include <string_view>

struct NameHelper {
    static constexpr std::size_t kNameCount = 250;
    /// How often a name already given is drawn again before one is kept anyway.
    static constexpr int kDrawsForDistinctName = 50;

    /// English first names, capitalised, in a fixed order.
    static const std::array<std::string_view, kNameCount> AllNames;

    /// A name not in `except` (unless 50 draws all hit it), shown as written
    /// half the time, else all upper case (20 %), all lower case (20 %) or
    /// alternating lower and upper letter by letter (10 %).
    static std::string GetNameExcept(std::span<const std::string> except);
};
