#include "foundation/big_amount.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Quorvane {
namespace {

using Integer = BigAmount::Integer;

// Enough to cover every amount a double can hold, and the whole suffix table.
constexpr int kCachedPowersOfTen = 330;

const Integer& PowerOfTen(int exponent, Integer& scratch) {
    static const std::vector<Integer> cached = [] {
        std::vector<Integer> powers(kCachedPowersOfTen);
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    if (exponent < kCachedPowersOfTen) return cached[static_cast<std::size_t>(exponent)];
    scratch = boost::multiprecision::pow(Integer{10}, static_cast<unsigned>(exponent));
    return scratch;
}

constexpr std::uint64_t PowerOfTen64(int exponent) {
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

/// floor(log10(magnitude)) for a positive magnitude, from its bit length and one comparison.
int DecimalExponent(const Integer& magnitude) {
    // 2^(bits − 1) <= magnitude < 2^bits, a window less than one decade wide.
    const auto bits = static_cast<double>(msb(magnitude) + 1);
    const int lowest = static_cast<int>(std::floor((bits - 1) * std::log10(2.0)));
    Integer scratch;
    return magnitude >= PowerOfTen(lowest + 1, scratch) ? lowest + 1 : lowest;
}

constexpr int kLimbBits = std::numeric_limits<boost::multiprecision::limb_type>::digits;

/// A positive value as top × 2^(kLimbBits × limbsBelow), top built from the
/// highest limbs: good to about one part in 10^15, and read straight from the
/// limbs, where the arithmetic operators would copy the whole number first.
struct TopLimbs {
    double top;
    int limbsBelow;
};

TopLimbs TopLimbsOf(const Integer& value) {
    // Past its highest limb, at least 64 more bits: far beyond what a double keeps.
    constexpr int kLimbsRead = 128 / kLimbBits;
    const auto& backend = value.backend();
    int limbsBelow = static_cast<int>(backend.size());
    double top = 0;
    for (int read = 0; read < kLimbsRead && limbsBelow > 0; ++read)
        top = std::ldexp(top, kLimbBits) + static_cast<double>(backend.limbs()[--limbsBelow]);
    return {top, limbsBelow};
}

/// magnitude / 10^dropped rounded half away from zero, exactly, for quotients below 10^9.
std::uint64_t RoundedQuotient(const Integer& magnitude, int dropped) {
    // The estimate is off by less than 10^−6, so it rounds right unless the
    // quotient sits on a half; only then does a full division settle it.
    constexpr double kEstimateSlack = 1e-4;
    Integer scratch;
    const TopLimbs dividend = TopLimbsOf(magnitude), divisor = TopLimbsOf(PowerOfTen(dropped, scratch));
    const double estimate =
        std::ldexp(dividend.top / divisor.top, kLimbBits * (dividend.limbsBelow - divisor.limbsBelow));
    if (std::fabs(estimate - std::floor(estimate) - 0.5) > kEstimateSlack)
        return static_cast<std::uint64_t>(std::floor(estimate + 0.5));

    // Half away from zero only looks at the first dropped digit, so keep it and drop the rest.
    const Integer kept = magnitude / PowerOfTen(dropped - 1, scratch);
    const auto withRoundingDigit = kept.convert_to<std::uint64_t>();
    return withRoundingDigit / 10 + (withRoundingDigit % 10 >= 5 ? 1 : 0);
}

}  // namespace

std::optional<BigAmount> BigAmount::Parse(std::string_view decimalText) {
    const bool negative = decimalText.starts_with('-');
    if (negative) decimalText.remove_prefix(1);
    if (decimalText.empty() || !std::ranges::all_of(decimalText, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // cpp_int would read a leading zero as the start of an octal number.
    const auto firstSignificant = decimalText.find_first_not_of('0');
    if (firstSignificant == std::string_view::npos) return BigAmount{};
    Integer magnitude{std::string{decimalText.substr(firstSignificant)}};
    return BigAmount{negative ? Integer{-magnitude} : magnitude};
}

BigAmount BigAmount::FromDouble(double value) {
    if (!std::isfinite(value)) return {};
    const double whole = std::trunc(value);
    if (std::fabs(whole) < 0x1p63) return BigAmount{static_cast<std::int64_t>(whole)};
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(whole), &exponent);  // in [0.5, 1)
    constexpr int kMantissaBits = 53;
    Integer magnitude{static_cast<std::int64_t>(std::ldexp(fraction, kMantissaBits))};
    magnitude <<= static_cast<unsigned>(exponent - kMantissaBits);
    return BigAmount{whole < 0 ? Integer{-magnitude} : magnitude};
}

BigAmount BigAmount::Pow(const BigAmount& base, int exponent) {
    if (exponent < 0) throw std::invalid_argument("BigAmount::Pow needs a non-negative exponent");
    return BigAmount{Integer{boost::multiprecision::pow(base.value_, static_cast<unsigned>(exponent))}};
}

ScientificAmount BigAmount::ToScientific(int digits) const {
    if (digits < 1 || digits > kMaxScientificDigits)
        throw std::invalid_argument("BigAmount::ToScientific keeps 1 to 9 digits");
    if (IsZero()) return {};
    Integer negated;
    const Integer& magnitude = Sign() < 0 ? (negated = -value_) : value_;

    int exponent = DecimalExponent(magnitude);
    const int dropped = exponent - (digits - 1);
    if (dropped <= 0) return {magnitude.convert_to<std::uint64_t>() * PowerOfTen64(-dropped), exponent};

    std::uint64_t significand = RoundedQuotient(magnitude, dropped);
    if (significand == PowerOfTen64(digits)) {  // 9.99..95 rounds up into the next decade
        significand /= 10;
        ++exponent;
    }
    return {significand, exponent};
}

}  // namespace Quorvane
