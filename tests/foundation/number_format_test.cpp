/*
 * Pins how amounts and timers turn into display text. FormatDecimal shows up to three whole digits
 * with two decimals, while Format6 shows two groups of three digits, so its suffix lags one step
 * behind. Both work from a mantissa of seven digits, share the suffix table, and switch to E
 * notation once the table is exhausted. The time formatters take plain seconds and show zero for
 * negative input.
 */
#include "foundation/big_amount.hpp"
#include "foundation/helper.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace Quorvane {
namespace {

BigAmount TenTo(int exponent) { return BigAmount::Pow(10, exponent); }

struct FormatCase {
    BigAmount amount;
    std::string text;
};

// Four single letters plus two runs of 26 make 56 entries: "aa" sits at index 4, "zz" at 29, "Aa"
// at 30 and "Zz" at 55.
TEST(AmountSuffixes, RunFromThousandsThroughDoubledLettersToCapitalisedPairs) {
    const auto& suffixes = Helper::NUM_FORMAT_END;
    ASSERT_EQ(suffixes.size(), 56u);
    EXPECT_EQ(suffixes[0], "K");
    EXPECT_EQ(suffixes[1], "M");
    EXPECT_EQ(suffixes[2], "B");
    EXPECT_EQ(suffixes[3], "T");
    for (int letter = 0; letter < 26; ++letter) {
        const char lower = static_cast<char>('a' + letter), upper = static_cast<char>('A' + letter);
        EXPECT_EQ(suffixes[static_cast<std::size_t>(4 + letter)], std::string({lower, lower}));
        EXPECT_EQ(suffixes[static_cast<std::size_t>(30 + letter)], std::string({upper, lower}));
    }
}

// The suffix index is exponent / 3 − 1, so 10^15 takes index 4, "aa". It is settled before the two
// decimals are rounded: 999995 becomes 999.995 and then "1000K", not "1M". Rounding to seven
// digits comes earlier still and can move the exponent, which is why 10^7 − 1 stays "10M" but 10^8
// − 1 becomes "100M".
TEST(FormatDecimal, ShortensWithUpToTwoDecimalsAndASuffix) {
    const FormatCase cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1K"},
        {1234, "1.23K"},
        {1235, "1.24K"},  // halves round away from zero
        {1205, "1.21K"},
        {1250, "1.25K"},
        {1200, "1.2K"},
        {12340, "12.34K"},
        {123456, "123.46K"},
        {999994, "999.99K"},
        {999995, "1000K"},
        {999999, "1000K"},  // 9.99999 × 100 is 999.999
        {TenTo(6), "1M"},
        {1500000, "1.5M"},
        {TenTo(7) - 1, "10M"},
        {TenTo(8) - 1, "100M"},  // seven digits of mantissa round it up to 10^8
        {123456789, "123.46M"},
        {TenTo(9), "1B"},
        {TenTo(12), "1T"},
        {TenTo(15), "1aa"},
        {TenTo(16) * 25, "250aa"},
        {TenTo(90), "1zz"},
        {TenTo(93), "1Aa"},
        {TenTo(170), "100Zz"},
        {TenTo(171) - TenTo(166), "999.99Zz"},
        {TenTo(171) - TenTo(164), "1000Zz"},
    };
    for (const auto& c : cases) EXPECT_EQ(Helper::FormatDecimal(c.amount), c.text) << c.amount;
}

// The two decimals come from the exact seven digits, so a half rounds up
// (a binary float would hold 1.255 as 1.25499999... and round it down).
TEST(FormatDecimal, RoundsHalvesOfTheSevenDigitsUp) {
    EXPECT_EQ(Helper::FormatDecimal(1255), "1.26K");
    // 1255 × 10^30 has exponent 33, so the index is 33 / 3 − 1 = 10, which is "gg".
    EXPECT_EQ(Helper::FormatDecimal(1255 * TenTo(30)), "1.26gg");
}

// Exponent 171 would need index 56, one past the last entry. Here a rounding carry does move the
// exponent: 9.996 × 10^300 rounds to 10.00 and is written as 1E+301.
TEST(FormatDecimal, PastTheSuffixTableFallsBackToENotation) {
    const FormatCase cases[] = {
        {TenTo(171), "1E+171"},
        {TenTo(171) - 1, "1E+171"},
        {1234567 * TenTo(165), "1.23E+171"},
        {15 * TenTo(199), "1.5E+200"},
        {9996 * TenTo(297), "1E+301"},
    };
    for (const auto& c : cases) EXPECT_EQ(Helper::FormatDecimal(c.amount), c.text) << c.amount;
}

TEST(FormatDecimal, NegativesReadAsTheirMagnitudeWithAMinus) {
    EXPECT_EQ(Helper::FormatDecimal(-1), "-1");
    EXPECT_EQ(Helper::FormatDecimal(-999), "-999");
    EXPECT_EQ(Helper::FormatDecimal(-1234), "-1.23K");
    EXPECT_EQ(Helper::FormatDecimal(-TenTo(172)), "-1E+172");
}

// The suffix index is exponent / 3 − 2 from a million upward. 1234567 has exponent 6, hence "K"
// with 1 234 in front, and 10^173 still fits at index 55 with "100 000Zz".
TEST(Format6, ShowsTwoGroupsOfDigitsAndASuffix) {
    const FormatCase cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1 000"},
        {1005, "1 005"},
        {123456, "123 456"},
        {999999, "999 999"},
        {TenTo(6), "1 000K"},
        {1234567, "1 234K"},
        {12345678, "12 345K"},
        {TenTo(7) - 1, "9 999K"},
        {TenTo(8) - 1, "100 000K"},  // seven digits of mantissa round it up to 10^8
        {999999999, "1 000M"},
        {5 * TenTo(9), "5 000M"},
        {TenTo(15), "1 000T"},
        {TenTo(170), "100 000Yy"},
        {TenTo(171), "1 000Zz"},
        {TenTo(173), "100 000Zz"},
    };
    for (const auto& c : cases) EXPECT_EQ(Helper::Format6(c.amount), c.text) << c.amount;
}

// Float arithmetic on the mantissa would show 1 004 000 as "1 003K" (1.004f × 1000
// lands just under 1004); the groups come from the exact digits instead.
TEST(Format6, GroupsShowTheExactDigits) {
    EXPECT_EQ(Helper::Format6(1004000), "1 004K");
    EXPECT_EQ(Helper::Format6(2001000 * TenTo(3)), "2 001M");
    EXPECT_EQ(Helper::Format6(1003000), "1 003K");
    EXPECT_EQ(Helper::Format6(1234999), "1 234K") << "the low group is cut, not rounded";
}

TEST(Format6, PastTheSuffixTableFallsBackToENotation) {
    EXPECT_EQ(Helper::Format6(TenTo(174)), "1E+174");
    EXPECT_EQ(Helper::Format6(TenTo(174) - 1), "1E+174");
    // Seven nines at exponent 173 stay below the limit because the groups are cut; rounding to six
    // digits would have carried into 10^174.
    EXPECT_EQ(Helper::Format6(TenTo(174) - TenTo(167)), "999 999Zz");
    // The fallback rounds where the groups cut: 4.567 becomes 4.57.
    EXPECT_EQ(Helper::Format6(4567 * TenTo(200)), "4.57E+203");
}

TEST(Format6, NegativesReadAsTheirMagnitudeWithAMinus) {
    EXPECT_EQ(Helper::Format6(-1), "-1");
    EXPECT_EQ(Helper::Format6(-1005), "-1 005");
    EXPECT_EQ(Helper::Format6(-1234567), "-1 234K");
}

// Minutes are not folded into hours, so 6000 seconds read "100:00". INT_MIN has no positive
// counterpart in an int, so a formatter that negated its input would overflow there.
TEST(FormatTime, WritesMinutesAndSecondsWithTwoDigitsEach) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {5, "00:05"}, {125, "02:05"}, {3599, "59:59"}, {6000, "100:00"},
                 {-5, "00:00"}, {INT_MIN, "00:00"}};  // a timer past its end shows none left
    for (const auto& c : cases) EXPECT_EQ(Helper::FormatTime(c.seconds), c.text) << c.seconds;
}

// 3725 = 1 × 3600 + 2 × 60 + 5. Hours widen past two digits instead of wrapping after a day.
TEST(FormatTime6, WritesHoursMinutesAndSecondsWithTwoDigitsEach) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {86399, "23:59:59"}, {360000, "100:00:00"},
                 {-3725, "00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(Helper::FormatTime6(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace Quorvane
