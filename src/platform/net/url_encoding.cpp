/*
 * Writes arbitrary bytes as plain ASCII, either escaped byte by byte or in groups of three as
 * Base64. Base64 text can hold +, / and =, which PercentEncode escapes, so for a query value
 * Base64Encode comes first.
 */
#include "platform/net/url_encoding.hpp"

#include <cstdint>

namespace rt {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char ch : text) {
        // A plain char may be negative, which would make c >> 4 a bad index into kHex; byte 0xE9
        // becomes %E9.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string Base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // For "Ma" count is 2 and group 0x4D6100, giving digits 19, 22 and 4, then one pad: TWE=.
        const std::size_t count = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto byte = k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u;
            group = (group << 8) | byte;
        }
        // Three bytes fill four 6-bit digits; a short group pads the digits it lacks.
        for (std::size_t digit = 0; digit < 4; ++digit) {
            encoded += digit <= count ? kAlphabet[(group >> (18 - 6 * digit)) & 0x3F] : '=';
        }
    }
    return encoded;
}

}  // namespace rt
