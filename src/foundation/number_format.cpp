#include "foundation/number_format.hpp"

#include "foundation/big_amount.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace Quorvane {
namespace {

constexpr int kSuffixCount = static_cast<int>(kAmountSuffixes.size());
/// An amount rounded to seven significant digits: significand × 10^(exponent − 6).
/// Both formats shorten from these digits alone, so their cost does not grow
/// with the amount, and they work on integers, so what they show is exact.
struct ENotation {
    std::uint64_t significand;  // 1 000 000 to 9 999 999
    int exponent;
};

ENotation ToENotation(const BigAmount& magnitude) {
    constexpr int kSignificantDigits = 7;
    const auto [significand, exponent] = magnitude.ToScientific(kSignificantDigits);
    return {significand, exponent};
}

std::string SuffixText(int suffix) { return std::string{kAmountSuffixes[static_cast<std::size_t>(suffix)]}; }

/// A count of hundredths with at most two decimals, trailing zeros and point dropped.
std::string HundredthsText(std::uint64_t hundredths) {
    const std::uint64_t whole = hundredths / 100, cents = hundredths % 100;
    if (cents == 0) return fmt::format("{}", whole);
    if (cents % 10 == 0) return fmt::format("{}.{}", whole, cents / 10);
    return fmt::format("{}.{:02}", whole, cents);
}

/// digits × 10^(exponent − 6) in hundredths, rounded half away from zero.
std::uint64_t RoundToHundredths(std::uint64_t digits, int exponent) {
    int shift = exponent - 4;
    for (; shift > 0; --shift) digits *= 10;
    for (; shift < -1; ++shift) digits /= 10;
    return shift == -1 ? (digits + 5) / 10 : digits;
}

/// Past the last suffix an amount reads in E notation with up to two decimals, "1.23E+171".
std::string BeyondSuffixes(const BigAmount& magnitude) {
    const auto [significand, exponent] = magnitude.ToScientific(3);
    return fmt::format("{}E+{}", HundredthsText(significand), exponent);
}

std::string FormatDecimalMagnitude(const BigAmount& magnitude) {
    const ENotation notation = ToENotation(magnitude);
    if (notation.exponent < 3) return magnitude.ToString();
    const int suffix = (notation.exponent - 3) / 3;
    if (suffix >= kSuffixCount) return BeyondSuffixes(magnitude);
    // The shortened value lies in [1, 1000): the digits scaled by 10^(exponent − 3 × suffix − 3).
    const int scale = notation.exponent - 3 * suffix - 3;
    return HundredthsText(RoundToHundredths(notation.significand, scale)) + SuffixText(suffix);
}

std::string Format6Magnitude(const BigAmount& magnitude) {
    const ENotation notation = ToENotation(magnitude);
    if (notation.exponent < 3) return magnitude.ToString();
    if (notation.exponent < 6) {
        const int exact = magnitude.Value().convert_to<int>();
        return fmt::format("{} {:03}", exact / 1000, exact % 1000);
    }
    const int suffix = (notation.exponent - 6) / 3;
    if (suffix >= kSuffixCount) return BeyondSuffixes(magnitude);
    // The shortened value lies in [1000, 1000000): the digits scaled by
    // 10^(exponent − 3 × suffix − 9), cut to a whole number.
    std::uint64_t shortened = notation.significand;
    for (int scale = notation.exponent - 3 * suffix - 9; scale < 0; ++scale) shortened /= 10;
    return fmt::format("{} {:03}", shortened / 1000, shortened % 1000) + SuffixText(suffix);
}

/// Negative amounts only turn up as the -1 of a record not yet set; they read as
/// their magnitude with a minus in front.
template <typename FormatMagnitude>
std::string WithSign(const BigAmount& amount, FormatMagnitude formatMagnitude) {
    return amount.Sign() < 0 ? "-" + formatMagnitude(amount.Abs()) : formatMagnitude(amount);
}

}  // namespace

std::string FormatDecimal(const BigAmount& amount) { return WithSign(amount, FormatDecimalMagnitude); }

std::string Format6(const BigAmount& amount) { return WithSign(amount, Format6Magnitude); }

// A timer read against a clock set back can come out below zero; none is left.
std::string FormatTime(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string FormatTime6(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

}  // namespace Quorvane
