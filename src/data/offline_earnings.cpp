/*
 * Turns the time since the record's offlineTime stamp into gold, capped by the base table, and
 * uses up the stamp so that it pays once.
 */
#include "data/offline_earnings.hpp"

#include <algorithm>

#include "data/saturating_int.hpp"
#include "data/table_records.hpp"
#include "data/user_record.hpp"

namespace data {
namespace {

// The yard pays while the game is closed only once its tutorial is done.
constexpr int kTutorialDone = 3;

}  // namespace

Quorvane::BigAmount OfflineGold(const Base& base, const Quorvane::BigAmount& ratePerSecond, int secondsAway) {
    // With offlineTimeMax at 7200, an absence of 10000 seconds pays for 7200.
    return ratePerSecond * Quorvane::BigAmount(std::min(secondsAway, base.offlineTimeMax));
}

std::optional<Quorvane::BigAmount> TakeOfflineEarnings(UserRecord& record, const Base& base,
                                                       const Quorvane::BigAmount& ratePerSecond, int nowSecond) {
    UserData& user = record.userData;
    // A stamp of 0 or below means there is no absence to measure.
    if (user.offlineTime <= 0 || user.guideStep < kTutorialDone) return std::nullopt;
    if (nowSecond < user.offlineTime) {
        user.offlineTime = nowSecond;
        record.Save(false, nowSecond);
        return std::nullopt;
    }
    const int elapsed = SaturatingSub(nowSecond, user.offlineTime);
    if (elapsed < base.offlineTimeMin) return std::nullopt;
    // The stamp must be cleared before the save, or the stored record could pay for the same
    // absence again.
    user.offlineTime = 0;
    record.Save(false, nowSecond);
    return OfflineGold(base, ratePerSecond, elapsed);
}

}  // namespace data
