/*
 * Draws a weighted row, works out what it pays and moves the result into the record. A spin passes
 * through two steps: StartSpin takes one from the allowance and remembers the row, then FinishSpin
 * pays that row or offers a box. SpinAndPay runs both in one call. A box's multiple goes from the
 * offer to the pending multiple only through TakeBoxMultiple, and the next gold or diamond prize
 * uses it up.
 */
#include "data/lucky_wheel.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/saturating_int.hpp"
#include "data/table_records.hpp"
#include "data/user_data.hpp"
#include "foundation/priority_random.hpp"
#include "platform/system/log.hpp"

namespace data {
namespace {

bool CanDraw(const RandData& row, int pendingMultiple, bool videoReady) {
    return row.type != kPrizeBox || (pendingMultiple <= 1 && videoReady);
}

}  // namespace

int DrawWheelRow(std::span<const RandData> rows, int pendingMultiple, bool videoReady, rt::Random& random) {
    if (rows.empty()) return -1;
    // The two lists run in parallel: a pick among the weights is turned back into a table row
    // through rowIndices. With row 1 a box that is left out, weights holds rows 0 and 2, so a pick
    // of 1 means row 2.
    std::vector<int> weights;
    std::vector<int> rowIndices;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (!CanDraw(rows[index], pendingMultiple, videoReady)) continue;
        weights.push_back(rows[index].weight);
        rowIndices.push_back(static_cast<int>(index));
    }
    // Without a weight above 0 the draw would still pick, but only by the r = 0 rule.
    const bool anyChance = std::ranges::any_of(weights, [](int weight) { return weight > 0; });
    const int picked = anyChance ? Quorvane::GetPriorityRandomIndex(weights, random) : -1;
    if (picked < 0) {
        rt::Log::Error("LuckyWheel: no prize has a weight the draw can reach; the wheel lands on the first");
        // The first row that may be drawn, or row 0 when every row is a box that was left out.
        return rowIndices.empty() ? 0 : rowIndices.front();
    }
    return rowIndices[static_cast<std::size_t>(picked)];
}

WheelPayout PayoutOf(const RandData& prize, const Quorvane::BigAmount& incomePerSecond, int multiple) {
    switch (prize.type) {
        case kGoldPrize: {
            // Hundredths to the nearest, halves to the even one, so 0.5 is exactly 50.
            const int hundredths = SaturatingInt32(std::nearbyint(static_cast<double>(prize.gold) * 100.0));
            // At an income of 200 a second, a prize of 0.5 gives 200 * 50 / 100 = 100, and 200
            // with a multiple of 2.
            return {.gold = incomePerSecond * hundredths / 100 * multiple, .diamond = 0};
        }
        case kDiamondPrize: return {.gold = 0, .diamond = SaturatingMul(prize.diamond, multiple)};
        default: return {};
    }
}

bool RefillSpins(UserData& record, const Base& base) {
    if (record.addRandCount <= 0) return false;
    record.addRandCount -= 1;
    // The refill replaces the count instead of adding to it, so spins still left are not kept on
    // top.
    record.randCount = base.oneAddRandCount;
    return true;
}

bool ResetSpinsOnNewDay(UserData& record, const Base& base, int today) {
    if (today <= record.randDay) return false;
    record.randDay = today;
    record.randCount = base.initRandCount;
    record.addRandCount = base.adAddRandCount;
    return true;
}

std::optional<int> LuckyWheel::StartSpin(UserData& record, std::span<const RandData> rows, bool videoReady,
                                         rt::Random& random) {
    if (Spinning() || record.randCount <= 0) return std::nullopt;
    const int row = DrawWheelRow(rows, pendingMultiple_, videoReady, random);
    if (row < 0) return std::nullopt;
    // The spin is taken only after a row was drawn, so an empty table costs nothing.
    record.randCount -= 1;
    spinningRow_ = row;
    return row;
}

std::optional<int> LuckyWheel::FinishSpin(UserData& record, std::span<const RandData> rows,
                                          const Quorvane::BigAmount& incomePerSecond, WheelPayout& paid) {
    const std::optional<int> row = spinningRow_;
    // Cleared before any check or payment, so a second call for the same spin finds no row.
    spinningRow_.reset();
    paid = {};
    if (!row || static_cast<std::size_t>(*row) >= rows.size()) return std::nullopt;
    const RandData& prize = rows[static_cast<std::size_t>(*row)];
    if (prize.type == kPrizeBox) {
        pendingMultiple_ = 1;
        offeredBoxMultiple_ = prize.multiple;
        return row;
    }
    // The multiple must be read before it goes back to 1; that order makes it count for exactly
    // one prize.
    paid = PayoutOf(prize, incomePerSecond, pendingMultiple_);
    pendingMultiple_ = 1;
    record.gold += paid.gold;
    record.diamond = SaturatingAdd(record.diamond, paid.diamond);
    return row;
}

std::optional<SpinOutcome> LuckyWheel::SpinAndPay(UserData& record, std::span<const RandData> rows, bool videoReady,
                                                   rt::Random& random, const Quorvane::BigAmount& incomePerSecond) {
    if (!StartSpin(record, rows, videoReady, random)) return std::nullopt;
    SpinOutcome outcome;
    const std::optional<int> row = FinishSpin(record, rows, incomePerSecond, outcome.paid);
    if (!row) return std::nullopt;
    outcome.row = *row;
    return outcome;
}

bool LuckyWheel::TakeBoxMultiple() {
    if (!offeredBoxMultiple_) return false;
    pendingMultiple_ = *offeredBoxMultiple_;
    // Taking the offer ends it, so a second call returns false and leaves the pending multiple
    // alone.
    offeredBoxMultiple_.reset();
    return true;
}

}  // namespace data
