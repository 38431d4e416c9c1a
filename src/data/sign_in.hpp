#pragma once
// The sign-in reward: one claim per calendar day, paying the diamonds of the
// next day in a seven-day cycle (signCount mod 7). A missed day does not
// restart the cycle; the next claim simply takes the next day's amount.
//
// The clock is the player's. A sign-in day later than today can only come
// from a clock set back after that claim: it counts as signed in today, so
// nothing is claimable until the calendar passes the stored day again, and a
// day is never paid twice.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace data {

struct UserData;

inline constexpr std::size_t kSignInDays = 7;
using SignRewards = std::array<int, kSignInDays>;

/// The base table's signReward text: seven whole numbers separated by commas.
/// Anything else gives nothing; the table check and the game read it alike.
std::optional<SignRewards> ParseSignRewards(std::string_view text);

struct SignInDay {
    /// Today's claim is taken (or the stored day lies ahead of today).
    bool signedToday = false;
    /// The cycle's days already taken, today's included: the slots to cover.
    int takenInCycle = 0;
    /// The slot, 0 to 6, that today's claim pays; meaningful only while not signed today.
    int todaySlot = 0;
};

SignInDay SignInOn(const UserData& record, int today);

/// Pays today's amount times `factor` (2 for a watched video) into the
/// record's diamonds and marks the day as signed. Returns the diamonds paid;
/// 0, and the record unchanged, when today is already signed.
int ClaimSignIn(UserData& record, const SignRewards& rewards, int today, int factor);

}  // namespace data
