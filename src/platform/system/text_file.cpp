/*
 * Reads and replaces whole files as raw bytes, without newline translation, and reports failure
 * through the return value.
 */
#include "platform/system/text_file.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/system/log.hpp"

namespace rt {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so tellg gives its size; a failed tellg returns -1, which
    // max turns into 0.
    if (!file) return std::nullopt;
    // Read in one go at the size the file has now (sound files run to megabytes).
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)), '\0');
    file.seekg(0);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) return std::nullopt;
    // A file that shrank meanwhile gives a short read, which is not bad(); the unread tail is cut
    // off here.
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

bool WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.close();
        // Checked after close, because buffered bytes may fail to reach the file only then.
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
