#pragma once
// Writes a sound as the game ships it: a RIFF WAV of 16-bit PCM, mono.

#include <filesystem>

#include "synth.hpp"

namespace sound_gen {

/// False when the file can't be written.
bool WriteWav(const std::filesystem::path& file, const Sound& sound);

}  // namespace sound_gen
