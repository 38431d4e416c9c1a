/*
 * Resolves resource names to paths under a root folder that is worked out anew for each request,
 * so a changed override applies from the next lookup.
 */
#include "platform/system/assets.hpp"

#include <cstdlib>

#include "platform/system/text_file.hpp"

namespace rt {
namespace {

std::optional<std::filesystem::path>& RootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}

}  // namespace

std::filesystem::path Assets::Root() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("TALLOMIR_ASSETS"); env && *env) return env;
    if (RootOverride()) return *RootOverride();
    return TALLOMIR_ASSET_DIR;
}

void Assets::SetRoot(std::optional<std::filesystem::path> root) { RootOverride() = std::move(root); }

std::optional<std::filesystem::path> Assets::PathOf(std::string_view relativePath) {
    const std::filesystem::path name(relativePath);
    if (name.empty() || name.has_root_path()) return std::nullopt;
    // Compares whole path parts: "ui/../a.txt" is refused, while "a..b.txt" passes because no part
    // is exactly "..".
    for (const std::filesystem::path& part : name) {
        if (part == "..") return std::nullopt;
    }
    return Root() / name;
}

std::optional<std::string> Assets::ReadText(std::string_view relativePath) {
    const std::optional<std::filesystem::path> file = PathOf(relativePath);
    return file ? ReadTextFile(*file) : std::nullopt;
}

}  // namespace rt
