// The encodings the player-record upload puts into its query.
#include "platform/net/url_encoding.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace rt {
namespace {

// Holds one input and the text its encoding must give; two tables of these check Base64 and
// percent encoding. The input is a view with its own length, so that zero bytes inside it count.
struct Vector {
    std::string_view input;
    const char* expected;
};

TEST(Base64EncodeTest, MatchesTheStandardAlphabetAndPadding) {
    using namespace std::string_view_literals;
    // Three bytes give four characters, and a shorter last group is padded: "foob" leaves one byte
    // over and ends in "==". The bytes fb ef be split into four groups of six bits worth 62 each,
    // hence "++++".
    const Vector vectors[] = {
        {""sv, ""},
        {"f"sv, "Zg=="},
        {"fo"sv, "Zm8="},
        {"foo"sv, "Zm9v"},
        {"foob"sv, "Zm9vYg=="},
        {"fooba"sv, "Zm9vYmE="},
        {"foobar"sv, "Zm9vYmFy"},
        {"\xfb\xff"sv, "+/8="},
        {"\xfb\xef\xbe"sv, "++++"},
        {"\xff\xff\xff"sv, "////"},
        {"\0\x01"sv, "AAE="},
        {"\u00e9"sv, "w6k="},
        {"\u91d1\u5e01"sv, "6YeR5biB"},
        {R"({"gold":"12"})"sv, "eyJnb2xkIjoiMTIifQ=="},
    };
    for (const auto& [input, expected] : vectors) {
        EXPECT_EQ(Base64Encode(input), expected) << "input of " << input.size() << " bytes";
    }
}

TEST(PercentEncodeTest, KeepsOnlyUnreservedCharacters) {
    using namespace std::string_view_literals;
    // Bytes are escaped one at a time, so a two-byte UTF-8 letter becomes two escapes. The last
    // row feeds in Base64 output, whose "=" must be escaped.
    const Vector vectors[] = {
        {""sv, ""},
        {"AZaz09-._~"sv, "AZaz09-._~"},
        {" "sv, "%20"},
        {"+/="sv, "%2B%2F%3D"},
        {"a&b?c#d%e"sv, "a%26b%3Fc%23d%25e"},
        {"\0\x7f"sv, "%00%7F"},
        {"\u00e9"sv, "%C3%A9"},
        {"\u91d1"sv, "%E9%87%91"},
        {"eyJnb2xkIjoiMTIifQ=="sv, "eyJnb2xkIjoiMTIifQ%3D%3D"},
    };
    for (const auto& [input, expected] : vectors) {
        EXPECT_EQ(PercentEncode(input), expected) << "input: " << input;
    }
}

}  // namespace
}  // namespace rt
