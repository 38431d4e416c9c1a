#pragma once
// The speed x2 booster doubles the yard's payouts while speedX2EndTime is
// set, and is over once the clock reaches that second.

namespace data {

struct UserData;

/// Clears speedX2EndTime once nowSecond has reached it.
void EndSpeedX2WhenDue(UserData& record, int nowSecond);

}  // namespace data
