#pragma once
// Whole-number arithmetic on the record that a tampered value, or a clock at
// the end of its range, cannot make overflow: worked in 64 bits, where no sum
// or product of two 32-bit values overflows, then held to the 32-bit range.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace data {

inline int SaturatingInt32(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

/// A whole double taken as a 32-bit integer, saturating outside its range
/// (NaN gives 0) so that a wild table value cannot make the conversion undefined.
inline int SaturatingInt32(double whole) {
    if (std::isnan(whole)) return 0;
    if (whole <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (whole >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

inline int SaturatingAdd(int a, int b) { return SaturatingInt32(std::int64_t{a} + b); }
inline int SaturatingSub(int a, int b) { return SaturatingInt32(std::int64_t{a} - b); }
inline int SaturatingMul(int a, int b) { return SaturatingInt32(std::int64_t{a} * b); }

}  // namespace data
