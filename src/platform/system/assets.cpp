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
    if (const char* env = std::getenv("TALLOMIR_ASSETS"); env && *env) return env;
    if (RootOverride()) return *RootOverride();
    return TALLOMIR_ASSET_DIR;
}

void Assets::SetRoot(std::optional<std::filesystem::path> root) { RootOverride() = std::move(root); }

std::optional<std::string> Assets::ReadText(std::string_view relativePath) {
    return ReadTextFile(Root() / relativePath);
}

}  // namespace rt
