/*
 * When the clock is set back, moves the record's running time stamps back by the same jump,
 * keeping their distance from now.
 */
#include "data/record_clock.hpp"

#include <algorithm>

#include "data/saturating_int.hpp"

namespace data {

void FollowClockBack(UserData& record, int lastSeenSecond, int nowSecond) {
    if (nowSecond >= lastSeenSecond) return;
    const int jump = SaturatingSub(lastSeenSecond, nowSecond);
    for (int* stamp : {&record.gasEndTime, &record.speedX2EndTime, &record.offlineTime}) {
        // A stamp of 0 stays 0, and a running one stops at 1 so that it doesn't become 0. With the
        // clock going from 1000 to 400, a stamp of 1300 becomes 700, still 300 ahead.
        if (*stamp > 0) *stamp = std::max(1, SaturatingSub(*stamp, jump));
    }
}

}  // namespace data
