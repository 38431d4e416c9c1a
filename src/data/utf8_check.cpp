#include "data/utf8_check.hpp"

namespace {

struct SequenceRule {
    std::size_t length;
    /// The range of the byte after the lead byte; the others are 0x80 to 0xBF.
    unsigned char secondLeast;
    unsigned char secondMost;
};

/// The well-formed sequences by their lead byte (the Unicode standard's table 3-7); length 0: not a lead byte.
SequenceRule RuleFor(unsigned char lead) {
    if (lead <= 0x7F) return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

unsigned char ByteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

bool IsWellFormedAt(std::string_view text, std::size_t at, const SequenceRule& rule) {
    if (rule.length == 0 || at + rule.length > text.size()) return false;
    if (rule.length == 1) return true;
    const unsigned char second = ByteAt(text, at + 1);
    if (second < rule.secondLeast || second > rule.secondMost) return false;
    for (std::size_t i = 2; i < rule.length; ++i) {
        const unsigned char next = ByteAt(text, at + i);
        if (next < 0x80 || next > 0xBF) return false;
    }
    return true;
}

}  // namespace

std::optional<std::size_t> FirstNonUtf8Byte(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const SequenceRule rule = RuleFor(ByteAt(text, at));
        if (!IsWellFormedAt(text, at, rule)) return at;
        at += rule.length;
    }
    return std::nullopt;
}
