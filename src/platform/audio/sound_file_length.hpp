#pragma once
// How long a sound file plays, read from its headers without decoding it:
// what the silent back end needs to end a clip on time.

#include <filesystem>
#include <optional>

namespace rt {

/// Seconds of sound in a RIFF WAV or Ogg Vorbis file; nothing when the file
/// is missing or is neither.
std::optional<float> ReadSoundFileSeconds(const std::filesystem::path& file);

}  // namespace rt
