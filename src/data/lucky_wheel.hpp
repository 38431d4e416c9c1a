#pragma once
// The yard's lucky wheel: a daily allowance of spins, each landing by
// weighted chance on one of the rand table's eight prizes. A box prize offers
// a video that sets a multiplier for the next gold or diamond prize.
//
// A spin is taken when it starts and its prize is paid when it stops, once,
// or both at once (the yard's wheel, which saves them together): a second
// tap while the wheel turns, or a box video that ends after its box was
// closed, pays nothing.

#include <cstddef>
#include <optional>
#include <span>

#include "foundation/big_amount.hpp"

namespace rt {
class Random;
}

namespace data {

struct Base;
struct RandData;
struct UserData;

inline constexpr std::size_t kWheelSectors = 8;
enum PrizeType : int { kGoldPrize = 1, kDiamondPrize, kPrizeBox };

/// Draws the row a spin lands on. Boxes take part only while no multiplier is
/// pending and a video could open them. Weights that reach no prize (all of
/// them zero or below, which the table check refuses) give the first prize,
/// with a logged error. -1 only for an empty table.
int DrawWheelRow(std::span<const RandData> rows, int pendingMultiple, bool videoReady, rt::Random& random);

/// What a gold or diamond prize pays with `multiple` applied; gold is a
/// multiple of the yard's income per second, taken to whole hundredths.
struct WheelPayout {
    Quorvane::BigAmount gold = 0;
    int diamond = 0;
};
WheelPayout PayoutOf(const RandData& prize, const Quorvane::BigAmount& incomePerSecond, int multiple);

/// Refills the spins by one watched video while refills remain today.
bool RefillSpins(UserData& record, const Base& base);

/// A day after the counters' own gives the day's spins and refills again;
/// true when it did. A day before it is a clock set back: that day's spins were had.
bool ResetSpinsOnNewDay(UserData& record, const Base& base, int today);

/// Where a spin landed and what it paid (nothing for a box).
struct SpinOutcome {
    int row = 0;
    WheelPayout paid;
};

class LuckyWheel {
public:
    /// Takes a spin and draws its prize; nothing while the wheel turns or no spins are left.
    std::optional<int> StartSpin(UserData& record, std::span<const RandData> rows, bool videoReady,
                                 rt::Random& random);
    bool Spinning() const { return spinningRow_.has_value(); }

    /// Takes a spin and settles its prize at once, so that one save holds
    /// both: a game killed while the wheel still turns on screen has neither
    /// lost the prize of a spin it took nor kept a spin it could take again.
    std::optional<SpinOutcome> SpinAndPay(UserData& record, std::span<const RandData> rows, bool videoReady,
                                          rt::Random& random, const Quorvane::BigAmount& incomePerSecond);

    /// The wheel stopped: pays a gold or diamond prize into the record, or
    /// offers the box. Returns the row it landed on; nothing when no spin ran.
    std::optional<int> FinishSpin(UserData& record, std::span<const RandData> rows,
                                  const Quorvane::BigAmount& incomePerSecond, WheelPayout& paid);

    /// The box's video was watched: its multiplier waits for the next prize.
    /// False, and nothing set, when no box is on offer (it was closed).
    bool TakeBoxMultiple();
    void CloseBox() { offeredBoxMultiple_.reset(); }
    bool BoxOffered() const { return offeredBoxMultiple_.has_value(); }

    int PendingMultiple() const { return pendingMultiple_; }

private:
    std::optional<int> spinningRow_;
    std::optional<int> offeredBoxMultiple_;
    int pendingMultiple_ = 1;
};

}  // namespace data
