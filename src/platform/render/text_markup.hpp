#pragma once
// The size markup of the game's texts: "<size=60>big</size> small". Sizes are
// pixels per em and nest; an unknown or unmatched tag is ordinary text.

#include <string_view>
#include <vector>

namespace rt {

struct TextRun {
    std::string_view text;  // a view into the marked-up text
    int size = 0;
};

/// The text split into runs of one size each, without the tags; empty runs are left out.
std::vector<TextRun> ParseSizeMarkup(std::string_view text, int baseSize);

}  // namespace rt
