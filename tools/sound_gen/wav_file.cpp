/*
 * Builds the entire WAV in memory, header first and then samples, so the size fields are computed
 * from the sample count up front.
 */
#include "wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace sound_gen {
namespace {

// Emits the lowest byte first whatever the host byte order: 0x1234 with bytes = 2 gives 34 12.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Sound& sound) {
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size()) * kBytesPerSample;
    std::string bytes = "RIFF";
    // Counts what follows this field: 4 for "WAVE", 24 for the fmt chunk, 8 for the data header,
    // then the samples.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, 1, 2);  // mono
    PutLittleEndian(bytes, rate, 4);
    PutLittleEndian(bytes, rate * kBytesPerSample, 4);
    PutLittleEndian(bytes, kBytesPerSample, 2);
    PutLittleEndian(bytes, 16, 2);
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (float sample : sound.samples) {
        // Clamping first stops loud samples from wrapping around; -1.0 maps to -32767.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
        PutLittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
    }
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    // A failed open also leaves the stream false.
    return static_cast<bool>(out);
}

}  // namespace sound_gen
