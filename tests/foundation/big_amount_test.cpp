/*
 * Checks whole-number amounts of unlimited size: reading and writing them as text, converting to
 * and from doubles, arithmetic, ordering and rounding to a few leading digits. Most expected
 * values are written as decimal text or built from powers of ten, so results beyond 64 bits can be
 * stated exactly. Rounding gets the closest look, with hand-picked halves, both sides of powers of
 * ten, and a comparison with a second method that works on the written digits.
 */
#include "foundation/big_amount.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

namespace Quorvane {

// gtest finds this by argument-dependent lookup, so it must stand in the type's own namespace. In
// the unnamed namespace below, that lookup would not see it.
void PrintTo(const ScientificAmount& amount, std::ostream* out) {
    *out << amount.significand << " e" << amount.exponent;
}

namespace {

BigAmount TenTo(int exponent) { return BigAmount::Pow(10, exponent); }

// Leading zeros are dropped and "-0" becomes plain 0, so equal amounts have one written form.
TEST(BigAmountParse, ReadsSignedDecimalText) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"007", "7"},
        {"-00120", "-120"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"-98765432109876543210987654321", "-98765432109876543210987654321"},
    };
    for (const auto& c : cases) {
        const auto parsed = BigAmount::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ToString(), c.value) << c.text;
    }
}

TEST(BigAmountParse, RejectsAnythingButAnOptionalMinusAndDigits) {
    for (const char* text : {"", "-", "+1", "--1", "12a", " 1", "1 ", "1.5", "1e5", "0x10", "1-"})
        EXPECT_FALSE(BigAmount::Parse(text).has_value()) << '"' << text << '"';
}

// The lowest 64-bit integer is the delicate one: its magnitude, 2^63, does not fit the signed
// type, so it cannot simply be negated there.
TEST(BigAmountConversion, BuildsFromEveryIntegerWidth) {
    EXPECT_EQ(BigAmount(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigAmount(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(BigAmount(-42).ToString(), "-42");
    EXPECT_EQ(BigAmount(42u).ToString(), "42");
    EXPECT_EQ(BigAmount().ToString(), "0");
}

// The fraction is cut off and not rounded, so -2.9 gives -2. Values that are no finite number give
// 0 instead of throwing. 2^63 is the first power of two past the signed 64-bit range.
TEST(BigAmountConversion, FromDoubleTruncatesTowardZero) {
    const struct {
        double value;
        const char* amount;
    } cases[] = {
        {2.9, "2"},
        {-2.9, "-2"},
        {0.5, "0"},
        {-0.5, "0"},
        {1e20, "100000000000000000000"},
        {-1e20, "-100000000000000000000"},
        {0x1p63, "9223372036854775808"},
        {-0x1p63, "-9223372036854775808"},
        {std::nan(""), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(BigAmount::FromDouble(c.value).ToString(), c.amount) << c.value;
}

TEST(BigAmountConversion, DoublesRoundTripThroughAmounts) {
    for (double value : {0.0, 1.0, -3.0, 123456789.0, 1e18, 0x1p64, 1.7976931348623157e308, -1e300})
        EXPECT_EQ(BigAmount::FromDouble(value).ToDouble(), value) << value;
    // 10^22 is the largest power of ten that a double holds exactly, so plain equality is right
    // here.
    EXPECT_EQ(TenTo(22).ToDouble(), 1e22);
}

// The remainder takes the sign of the dividend, so that quotient times divisor plus remainder
// gives the dividend back: -3 times 2 plus -1 is -7.
TEST(BigAmountArithmetic, DividesTruncatingTowardZeroLikeDotNet) {
    const struct {
        int dividend, divisor, quotient, remainder;
    } cases[] = {
        {7, 2, 3, 1},
        {-7, 2, -3, -1},
        {7, -2, -3, 1},
        {-7, -2, 3, -1},
        {6, 3, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BigAmount(c.dividend) / BigAmount(c.divisor), c.quotient) << c.dividend << '/' << c.divisor;
        EXPECT_EQ(BigAmount(c.dividend) % BigAmount(c.divisor), c.remainder) << c.dividend << '%' << c.divisor;
    }
}

TEST(BigAmountArithmetic, DividingByZeroThrows) {
    EXPECT_THROW(BigAmount(5) / 0, std::overflow_error);
    EXPECT_THROW(BigAmount(5) % 0, std::overflow_error);
}

TEST(BigAmountArithmetic, StaysExactFarPastSixtyFourBits) {
    // (a + 1)(a - 1) is a squared less 1, so with a = 10^30 the product is known without
    // multiplying it out.
    EXPECT_EQ((TenTo(30) + 1) * (TenTo(30) - 1), TenTo(60) - 1);
    EXPECT_EQ((TenTo(40) + 7) % TenTo(20), 7);
    // Adding 1 to 2^64 - 1 must carry past the 64th bit. Parse returns an optional, which equals
    // an amount only if the text was read.
    EXPECT_EQ(BigAmount(std::numeric_limits<std::uint64_t>::max()) + 1, BigAmount::Parse("18446744073709551616"));
}

TEST(BigAmountArithmetic, MixesWithIntegersOnEitherSide) {
    const BigAmount gold = 100;
    EXPECT_EQ(gold + 5, 105);
    EXPECT_EQ(5 + gold, 105);
    EXPECT_EQ(gold - 250, -150);
    EXPECT_EQ(3 * gold, 300);
    EXPECT_EQ(gold / 7, 14);
    EXPECT_EQ(gold % 7, 2);
    EXPECT_EQ(-gold, -100);
    EXPECT_EQ(gold * std::int64_t{-2}, -200);
    EXPECT_EQ(gold + std::uint64_t{1}, 101);
}

// Each step works on the result of the last: 10, 15, -5, 20, 6, 2.
TEST(BigAmountArithmetic, CompoundAssignmentUpdatesInPlace) {
    BigAmount balance = 10;
    balance += 5;
    EXPECT_EQ(balance, 15);
    balance -= 20;
    EXPECT_EQ(balance, -5);
    balance *= -4;
    EXPECT_EQ(balance, 20);
    balance /= 3;
    EXPECT_EQ(balance, 6);
    balance %= 4;
    EXPECT_EQ(balance, 2);
}

TEST(BigAmountComparison, OrdersAcrossSignsAndIntegerTypes) {
    EXPECT_LT(BigAmount(-1), 0u);  // no unsigned wrap-around
    EXPECT_LT(BigAmount(std::numeric_limits<std::int64_t>::min()), -TenTo(18));
    EXPECT_GT(TenTo(20), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(5, BigAmount(5));
    EXPECT_NE(BigAmount(5), -5);
    EXPECT_EQ(BigAmount(3) <=> BigAmount(3), std::strong_ordering::equal);
    EXPECT_EQ(-TenTo(30) <=> BigAmount(-1), std::strong_ordering::less);
}

TEST(BigAmountQueries, SignAndZero) {
    EXPECT_EQ(BigAmount(-TenTo(40)).Sign(), -1);
    EXPECT_EQ(BigAmount(0).Sign(), 0);
    EXPECT_EQ(BigAmount(3).Sign(), 1);
    EXPECT_TRUE(BigAmount(0).IsZero());
    EXPECT_TRUE((TenTo(25) - TenTo(25)).IsZero());
    EXPECT_FALSE(BigAmount(-1).IsZero());
    EXPECT_EQ(BigAmount(-12).Abs(), 12);
}

TEST(BigAmountPow, RaisesToNonNegativePowers) {
    EXPECT_EQ(BigAmount::Pow(10, 0), 1);
    EXPECT_EQ(BigAmount::Pow(-2, 3), -8);
    EXPECT_EQ(TenTo(50).ToString(), "1" + std::string(50, '0'));
    EXPECT_THROW(BigAmount::Pow(10, -1), std::invalid_argument);
}

// The significand has the asked number of digits and the exponent is that of the leading digit.
// 12345665 keeps 1234566 and drops a 5, giving 1234567. 99999995 rounds up to an eighth digit, so
// it becomes 1000000 with the exponent raised from 7 to 8. The sign is not kept, and zero is 0
// with exponent 0.
TEST(BigAmountScientific, RoundsHalfAwayFromZeroToSevenDigits) {
    const struct {
        BigAmount amount;
        ScientificAmount expected;
    } cases[] = {
        {0, {0, 0}},
        {1, {1000000, 0}},
        {999, {9990000, 2}},
        {1234567, {1234567, 6}},
        {12345664, {1234566, 7}},
        {12345665, {1234567, 7}},
        {-12345665, {1234567, 7}},
        {99999995, {1000000, 8}},
        {TenTo(170), {1000000, 170}},
        {TenTo(171) - 1, {1000000, 171}},
        {TenTo(200) + 5 * TenTo(193), {1000001, 200}},
        {TenTo(200) + 5 * TenTo(193) - 1, {1000000, 200}},
        {TenTo(400) * 3, {3000000, 400}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.amount.ToScientific(7), c.expected) << c.amount.ToString();
}

// 999 times 10^(exponent - 3) is the largest three-digit value below each power of ten, so an
// estimate of the exponent that is off by one shows on one side or the other. The loop starts at 3
// because Pow refuses negative exponents.
TEST(BigAmountScientific, FindsTheDecadeOnBothSidesOfEveryPowerOfTen) {
    for (int exponent = 3; exponent <= 400; ++exponent) {
        EXPECT_EQ(TenTo(exponent).ToScientific(3), (ScientificAmount{100, exponent})) << exponent;
        EXPECT_EQ((999 * TenTo(exponent - 3)).ToScientific(3), (ScientificAmount{999, exponent - 1})) << exponent;
    }
}

// Writes the digits out in full and rounds them by hand.
ScientificAmount SevenDigitsFromText(const BigAmount& amount) {
    // Works for positive amounts only, since a minus sign would be counted as a digit.
    const std::string text = amount.ToString();
    const int exponent = static_cast<int>(text.size()) - 1;
    std::string kept = text.substr(0, 7);
    // Short amounts are filled up with zeros: 42 becomes 4200000 with exponent 1.
    kept.resize(7, '0');
    std::uint64_t significand = std::stoull(kept);
    // The digits are exact, so the first dropped one settles the rounding: 5 or more means at
    // least a half.
    if (text.size() > 7 && text[7] >= '5') ++significand;
    // 9999999 rounded up has eight digits, so the extra one goes into the exponent.
    if (significand == 10000000) return {1000000, exponent + 1};
    return {significand, exponent};
}

TEST(BigAmountScientific, AgreesWithTheDigitsWrittenOutAroundPowersOfTwoAndThree) {
    for (int base : {2, 3}) {
        BigAmount power = 1;
        // Both run past 10^330, where the cached powers of ten end.
        for (int exponent = 0; exponent <= (base == 2 ? 1100 : 700); ++exponent, power *= base) {
            // The neighbours on either side add values such as 1023 and 1025 beside 1024. At
            // exponent 0, power - 1 is zero, which is passed over.
            for (const BigAmount& amount : {power, power - 1, power + 1}) {
                if (amount.IsZero()) continue;
                EXPECT_EQ(amount.ToScientific(7), SevenDigitsFromText(amount)) << amount.ToString();
            }
        }
    }
}

// A dropped part just off a half is settled by the digits far below it.
TEST(BigAmountScientific, HalvesAreDecidedByTheLowestDigits) {
    // The first seven digits are 1234567 and the rest is exactly a half, which rounds up. Taking 1
    // away, 150 digits further down, must turn it the other way. The last two lines reach the same
    // two values through a sum.
    EXPECT_EQ((12345675 * TenTo(150)).ToScientific(7), (ScientificAmount{1234568, 157}));
    EXPECT_EQ((12345675 * TenTo(150) - 1).ToScientific(7), (ScientificAmount{1234567, 157}));
    EXPECT_EQ((12345674 * TenTo(150) + TenTo(150) - 1).ToScientific(7), (ScientificAmount{1234567, 157}));
    EXPECT_EQ((12345674 * TenTo(150) + TenTo(150)).ToScientific(7), (ScientificAmount{1234568, 157}));
}

// The limits themselves are tested too: nine digits work, and 5 becomes 500000000 with exponent 0.
TEST(BigAmountScientific, RefusesDigitCountsOutsideOneToNine) {
    EXPECT_THROW(BigAmount(5).ToScientific(0), std::invalid_argument);
    EXPECT_THROW(BigAmount(5).ToScientific(BigAmount::kMaxScientificDigits + 1), std::invalid_argument);
    EXPECT_EQ(BigAmount(5).ToScientific(BigAmount::kMaxScientificDigits), (ScientificAmount{500000000, 0}));
    EXPECT_EQ((TenTo(100) * 123456789 + 1).ToScientific(9), (ScientificAmount{123456789, 108}));
}

}  // namespace
}  // namespace Quorvane
