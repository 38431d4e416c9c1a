// Which bytes a table may hold: well-formed UTF-8 and nothing else.
#include "data/utf8_check.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

struct Utf8Case {
    const char* name;
    std::string_view text;
    /// nullopt: the text is UTF-8.
    std::optional<std::size_t> firstBadByte;
};

class Utf8Check : public testing::TestWithParam<Utf8Case> {};

// The position reported is where the faulty character begins, not where the fault shows up. For
// "ab\xE5\x92" it is 2, the lead byte, although only the end of the text reveals that a byte is
// lacking.
TEST_P(Utf8Check, FindsTheFirstByteThatIsNoUtf8) {
    EXPECT_EQ(FirstNonUtf8Byte(GetParam().text), GetParam().firstBadByte);
}

// Well-formed bit patterns are not enough: overlong forms, surrogates and values above U+10FFFF
// are refused too.
const Utf8Case kUtf8Cases[] = {
    {"Empty", "", std::nullopt},
    {"Ascii", "lan.car.1,Car", std::nullopt},
    {"TwoThreeAndFourByteCharacters", "Caf\xC3\xA9 \xE5\x92\x96 \xF0\x9F\x9A\x97", std::nullopt},
    {"LastCharacters", "\xEF\xBF\xBD\xF4\x8F\xBF\xBF", std::nullopt},
    {"LatinOneByte", "Caf\xE9!", 3},
    {"LoneContinuationByte", "a\x80", 1},
    {"CutOffAtTheEnd", "ab\xE5\x92", 2},
    {"OverlongSlash", "\xC0\xAF", 0},
    {"OverlongThreeBytes", "x\xE0\x80\xAF", 1},
    {"Surrogate", "\xED\xA0\x80", 0},
    {"AboveTheLastCodePoint", "\xF4\x90\x80\x80", 0},
    {"FiveByteLead", "\xF8\x88\x80\x80\x80", 0},
};

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Check, testing::ValuesIn(kUtf8Cases),
                         [](const testing::TestParamInfo<Utf8Case>& tested) { return tested.param.name; });

}  // namespace
