#pragma once
// Gold balances, prices and incomes outgrow every machine integer late in the
// game, so they are counted in arbitrary precision.

#include <boost/multiprecision/cpp_int.hpp>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace Quorvane {

/// The magnitude of an amount rounded to a few significant decimal digits:
/// |amount| is about significand × 10^(exponent − digits + 1), where the
/// significand has exactly `digits` digits. Zero is {0, 0}.
struct ScientificAmount {
    std::uint64_t significand = 0;
    int exponent = 0;

    constexpr bool operator==(const ScientificAmount&) const = default;
};

/// An arbitrary-precision signed integer. Division truncates toward zero and the
/// remainder takes the sign of the dividend; dividing by zero throws std::overflow_error.
class BigAmount {
public:
    using Integer = boost::multiprecision::cpp_int;

    BigAmount() = default;
    template <std::integral Int>
        requires(!std::same_as<Int, bool>)
    BigAmount(Int value) : value_(value) {}  // implicit: amounts mix freely with integers
    explicit BigAmount(Integer value) : value_(std::move(value)) {}

    /// Accepts an optional leading '-' followed by at least one decimal digit, nothing else.
    static std::optional<BigAmount> Parse(std::string_view decimalText);
    /// Truncates toward zero; NaN and infinities give zero.
    static BigAmount FromDouble(double value);
    /// Throws std::invalid_argument for a negative exponent.
    static BigAmount Pow(const BigAmount& base, int exponent);

    std::string ToString() const { return value_.str(); }
    double ToDouble() const { return value_.convert_to<double>(); }
    int Sign() const { return value_.sign(); }
    bool IsZero() const { return value_.is_zero(); }
    BigAmount Abs() const { return BigAmount{abs(value_)}; }
    const Integer& Value() const { return value_; }

    static constexpr int kMaxScientificDigits = 9;

    /// The magnitude rounded half away from zero to `digits` significant digits
    /// (1 to kMaxScientificDigits). Costs about the same whatever the size of the
    /// amount, where writing out every digit would grow with it.
    ScientificAmount ToScientific(int digits) const;

    BigAmount operator-() const { return BigAmount{Integer{-value_}}; }
    BigAmount& operator+=(const BigAmount& other) { value_ += other.value_; return *this; }
    BigAmount& operator-=(const BigAmount& other) { value_ -= other.value_; return *this; }
    BigAmount& operator*=(const BigAmount& other) { value_ *= other.value_; return *this; }
    BigAmount& operator/=(const BigAmount& other) { value_ /= other.value_; return *this; }
    BigAmount& operator%=(const BigAmount& other) { value_ %= other.value_; return *this; }

    friend BigAmount operator+(BigAmount a, const BigAmount& b) { a += b; return a; }
    friend BigAmount operator-(BigAmount a, const BigAmount& b) { a -= b; return a; }
    friend BigAmount operator*(BigAmount a, const BigAmount& b) { a *= b; return a; }
    friend BigAmount operator/(BigAmount a, const BigAmount& b) { a /= b; return a; }
    friend BigAmount operator%(BigAmount a, const BigAmount& b) { a %= b; return a; }

    friend bool operator==(const BigAmount& a, const BigAmount& b) { return a.value_.compare(b.value_) == 0; }
    friend std::strong_ordering operator<=>(const BigAmount& a, const BigAmount& b) {
        return a.value_.compare(b.value_) <=> 0;
    }

    friend std::ostream& operator<<(std::ostream& out, const BigAmount& amount) { return out << amount.value_; }

private:
    Integer value_;
};

}  // namespace Quorvane
