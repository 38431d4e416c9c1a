#pragma once
// Whole-file reads and writes for the game's own files (cached tables, packed resources).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

/// The file's bytes, or nothing when it is not a readable regular file.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

/// Replaces the file's content as a whole: the text is written beside it and
/// renamed over it, so a crash leaves either the old file or the new one, never
/// half of one. Logs and returns false when that fails.
bool WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace rt
