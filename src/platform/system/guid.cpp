/*
 * Builds a GUID from two 64-bit draws of a generator that each thread seeds for itself, then sets
 * the fixed bits and writes the bytes as hex.
 */
#include "platform/system/guid.hpp"

#include <array>
#include <cstdint>
#include <random>

namespace rt {
namespace {

std::mt19937_64& GuidEngine() {
    // One engine per thread, so callers need no lock.
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return engine;
}

std::array<std::uint8_t, 16> RandomBytes() {
    std::array<std::uint8_t, 16> bytes{};
    auto& engine = GuidEngine();
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        std::uint64_t draw = engine();
        // Splits the draw from its lowest byte upwards.
        for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(draw >> (8 * j));
    }
    return bytes;
}

}  // namespace

std::string NewGuid() {
    auto bytes = RandomBytes();
    // Only the upper bits are forced: 0xa7 becomes 0x47 here, and 0xf3 becomes 0xb3 in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give groups of 8-4-4-4-12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0f];
    }
    return text;
}

}  // namespace rt
