/*
 * Reads the reward text and settles the daily claim. ClaimSignIn takes its slot from SignInOn, so
 * the state shown and the amount paid follow one rule.
 */
#include "data/sign_in.hpp"

#include <string_view>
#include <vector>

#include "data/csv_records.hpp"
#include "data/saturating_int.hpp"
#include "data/user_data.hpp"

namespace data {

std::optional<SignRewards> ParseSignRewards(std::string_view text) {
    const std::vector<std::string_view> days = SplitAt(text, ',');
    if (days.size() != kSignInDays) return std::nullopt;
    SignRewards rewards{};
    for (std::size_t day = 0; day < kSignInDays; ++day) {
        const std::optional<int> amount = ParseCsvInteger(days[day]);
        if (!amount) return std::nullopt;
        rewards[day] = *amount;
    }
    return rewards;
}

SignInDay SignInOn(const UserData& record, int today) {
    constexpr int kCycle = static_cast<int>(kSignInDays);
    const int position = record.signCount % kCycle;
    // A count of 0 means nothing was ever claimed, so the stored day is then ignored.
    if (record.signDay >= today && record.signCount > 0) {
        // After a claim a remainder of 0 means a finished cycle: count 7 gives 7 days taken, count
        // 8 gives 1.
        return {.signedToday = true, .takenInCycle = position == 0 ? kCycle : position, .todaySlot = 0};
    }
    return {.signedToday = false, .takenInCycle = position, .todaySlot = position};
}

int ClaimSignIn(UserData& record, const SignRewards& rewards, int today, int factor) {
    const SignInDay day = SignInOn(record, today);
    if (day.signedToday) return 0;
    const int paid = SaturatingMul(rewards[static_cast<std::size_t>(day.todaySlot)], factor);
    // The slot came from the old count: at 9 the claim pays slot 2 and leaves 10.
    record.signCount += 1;
    record.signDay = today;
    record.diamond = SaturatingAdd(record.diamond, paid);
    return paid;
}

}  // namespace data
