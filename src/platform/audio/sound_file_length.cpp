#include "platform/audio/sound_file_length.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/text_file.hpp"

namespace rt {
namespace {

std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Walks the RIFF chunks: the format chunk gives the bytes per second, the data
// chunk how many bytes there are. Extra chunks (lists, cues) are skipped.
std::optional<float> WavSeconds(std::string_view file) {
    if (file.size() < 12 || file.substr(8, 4) != "WAVE") return std::nullopt;
    std::uint64_t bytesPerSecond = 0;
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::string_view id = file.substr(at, 4);
        const std::uint64_t size = LittleEndian(file, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= file.size()) bytesPerSecond = LittleEndian(file, body + 8, 4);
        if (id == "data") {
            if (bytesPerSecond == 0) return std::nullopt;
            // A file cut short (or written as a stream, with no size) plays what it holds.
            const std::uint64_t present = std::min<std::uint64_t>(size, file.size() - body);
            return static_cast<float>(static_cast<double>(present) / static_cast<double>(bytesPerSecond));
        }
        at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

// The first page carries the identification header with the sample rate; the
// last page's granule position is the number of samples in the stream.
std::optional<float> OggVorbisSeconds(std::string_view file) {
    constexpr std::size_t kPageHeader = 27;
    if (file.size() < kPageHeader) return std::nullopt;
    const std::size_t packet = kPageHeader + static_cast<unsigned char>(file[26]);
    if (packet + 16 > file.size() || file.substr(packet, 7) != "\x01vorbis") return std::nullopt;
    const std::uint64_t sampleRate = LittleEndian(file, packet + 12, 4);
    const std::size_t lastPage = file.rfind("OggS");
    if (sampleRate == 0 || lastPage == 0 || lastPage + 14 > file.size()) return std::nullopt;
    const std::uint64_t samples = LittleEndian(file, lastPage + 6, 8);
    return static_cast<float>(static_cast<double>(samples) / static_cast<double>(sampleRate));
}

}  // namespace

std::optional<float> ReadSoundFileSeconds(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadTextFile(file);
    if (!bytes) return std::nullopt;
    const std::string_view view = *bytes;
    if (view.starts_with("RIFF")) return WavSeconds(view);
    if (view.starts_with("OggS")) return OggVorbisSeconds(view);
    return std::nullopt;
}

}  // namespace rt
