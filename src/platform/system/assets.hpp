#pragma once
// The resources packed with the game (tables, layouts, sprites), read by a
// path relative to the packed folder. Main thread only.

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

    /// The whole file under Root(), or nothing when it can't be read.
    static std::optional<std::string> ReadText(std::string_view relativePath);
};

}  // namespace rt
