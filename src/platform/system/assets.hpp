#pragma once
// The resources packed with the game (tables, layouts, sprites, sounds), read
// by a path relative to the packed folder. Names come from layouts and
// downloaded tables, so a name that is absolute or climbs out of the packed
// folder ("..") names nothing. Main thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Assets {
public:
    /// The packed folder: $TALLOMIR_ASSETS if set, else the override, else the
    /// source tree's assets/ folder the game was built from.
    static std::filesystem::path Root();
    /// An empty value restores the default folder.
    static void SetRoot(std::optional<std::filesystem::path> root);

    /// The file of that name under Root(); nothing for a name that is empty,
    /// absolute or has a ".." part.
    static std::optional<std::filesystem::path> PathOf(std::string_view relativePath);
    /// The whole file under Root(), or nothing when it can't be read or PathOf refuses its name.
    static std::optional<std::string> ReadText(std::string_view relativePath);
};

}  // namespace rt
