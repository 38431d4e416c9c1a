#include "platform/system/text_file.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/system/log.hpp"

namespace rt {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return text;
}

bool WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.close();
        if (!file) {
            Log::Error("Couldn't write " + partial.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (!error) return true;
    Log::Error("Couldn't replace " + path.string() + ": " + error.message());
    std::filesystem::remove(partial, error);
    return false;
}

}  // namespace rt
