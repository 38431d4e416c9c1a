#pragma once
// The speed x2 booster doubles the yard's payouts while speedX2EndTime is
// set, and is over once the clock reaches that second. Each purchase adds its
// seconds to the running booster, or starts one from now.
//
// A booster runs at most a day from now (or one purchase, when a single one
// is longer): purchases past that are refused, so no player holds more, and a
// stored end further away than that can only come from a clock set back
// while the game was closed, after the last stamp the record could follow
// back. Such an end is brought to the longest a booster runs.

namespace data {

struct Base;
struct UserData;

/// Stacked purchases run at most this long, unless one purchase alone is longer.
inline constexpr int kSpeedX2LongestStackSeconds = 24 * 60 * 60;

/// The most seconds a booster may have left.
int LongestSpeedX2Seconds(const Base& base);

bool SpeedX2Running(const UserData& record, int nowSecond);

/// The booster could take `seconds` more without running longer than LongestSpeedX2Seconds.
bool SpeedX2CanTake(const UserData& record, const Base& base, int seconds, int nowSecond);

/// Adds `seconds` of booster: to the running end, or from now when it is off
/// or its end has passed. False, and the record unchanged, when the booster
/// would then run longer than LongestSpeedX2Seconds.
bool ExtendSpeedX2(UserData& record, const Base& base, int seconds, int nowSecond);

/// Clears speedX2EndTime once nowSecond has reached it.
void EndSpeedX2WhenDue(UserData& record, int nowSecond);

/// An end further away than the longest a booster runs comes to that.
void CapSpeedX2(UserData& record, const Base& base, int nowSecond);

}  // namespace data
