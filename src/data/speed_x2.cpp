/*
 * Works on one piece of state, the booster's end second in the record, where 0 means off.
 * SpeedX2CanTake and ExtendSpeedX2 both get the new end from EndAfter, so the test and the write
 * agree.
 */
#include "data/speed_x2.hpp"

#include <algorithm>
#include <cstdint>

#include "data/saturating_int.hpp"
#include "data/table_records.hpp"
#include "data/user_data.hpp"

namespace data {

int LongestSpeedX2Seconds(const Base& base) {
    return std::max({kSpeedX2LongestStackSeconds, base.diamondSpeedX2, base.adSpeedX2});
}

bool SpeedX2Running(const UserData& record, int nowSecond) {
    return record.speedX2EndTime > 0 && nowSecond < record.speedX2EndTime;
}

namespace {

// Where a purchase of `seconds` would end the booster.
std::int64_t EndAfter(const UserData& record, int seconds, int nowSecond) {
    const int from = SpeedX2Running(record, nowSecond) ? record.speedX2EndTime : nowSecond;
    return std::int64_t{from} + seconds;
}

}  // namespace

bool SpeedX2CanTake(const UserData& record, const Base& base, int seconds, int nowSecond) {
    // With 3600 seconds left, a purchase of 1800 makes 5400 to compare. The sum stays in 64 bits,
    // so an end near the int limit cannot wrap and pass.
    return EndAfter(record, seconds, nowSecond) - nowSecond <= LongestSpeedX2Seconds(base);
}

bool ExtendSpeedX2(UserData& record, const Base& base, int seconds, int nowSecond) {
    if (!SpeedX2CanTake(record, base, seconds, nowSecond)) return false;
    record.speedX2EndTime = SaturatingInt32(EndAfter(record, seconds, nowSecond));
    return true;
}

void EndSpeedX2WhenDue(UserData& record, int nowSecond) {
    if (record.speedX2EndTime > 0 && record.speedX2EndTime <= nowSecond) record.speedX2EndTime = 0;
}

void CapSpeedX2(UserData& record, const Base& base, int nowSecond) {
    const int longest = LongestSpeedX2Seconds(base);
    // A stopped booster has end 0, which gives a difference of 0 or less for a clock from 1970 on,
    // so it stays off.
    if (SaturatingSub(record.speedX2EndTime, nowSecond) > longest) {
        record.speedX2EndTime = SaturatingAdd(nowSecond, longest);
    }
}

}  // namespace data
