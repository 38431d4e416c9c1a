#pragma once
// How amounts and timers read on screen: amounts shortened with a suffix per
// power of a thousand, timers as mm:ss or hh:mm:ss.

#include <array>
#include <string>
#include <string_view>

namespace Quorvane {

class BigAmount;

/// Entry i stands for 1000^(i + 1): K, M, B, T, then aa ... zz, then Aa ... Zz.
inline constexpr std::array<std::string_view, 56> kAmountSuffixes = {
    "K",  "M",  "B",  "T",
    "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk", "ll", "mm",
    "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz",
    "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg", "Hh", "Ii", "Jj", "Kk", "Ll", "Mm",
    "Nn", "Oo", "Pp", "Qq", "Rr", "Ss", "Tt", "Uu", "Vv", "Ww", "Xx", "Yy", "Zz",
};

/// Up to 999 in full, then one to three digits with at most two decimals and a
/// suffix: "999", "1K", "1.23K", "12.34K", "1.5M", "1aa". From 10^171, past the
/// last suffix, E notation with up to two decimals: "1.23E+171".
std::string FormatDecimal(const BigAmount& amount);

/// Up to 999 in full, then two groups of digits and a suffix from a million on:
/// "999", "1 005", "123 456", "1 234K", "5 000M". From 10^174, past the last
/// suffix, E notation with up to two decimals: "1.23E+174".
std::string Format6(const BigAmount& amount);

/// Seconds as mm:ss, e.g. 125 → "02:05"; below zero as "00:00".
std::string FormatTime(int seconds);

/// Seconds as hh:mm:ss, e.g. 3725 → "01:02:05"; below zero as "00:00:00".
std::string FormatTime6(int seconds);

}  // namespace Quorvane
