/*
 * Works out how much gold a video pays toward a purchase and whether it is offered at all.
 */
#include "yard/gold_for_video.hpp"

#include "data/table_records.hpp"
#include "data/user_data.hpp"

namespace yard {

Quorvane::BigAmount GoldForVideoAmount(const Quorvane::BigAmount& price, const Quorvane::BigAmount& gold) {
    const Quorvane::BigAmount shortfall = price - gold;
    // With price 1000 and gold 900 the share of 300 beats the shortfall of 100; with gold 200 the
    // shortfall of 800 wins.
    const Quorvane::BigAmount share = price * 3 / 10;
    return shortfall > share ? shortfall : share;
}

std::optional<Quorvane::BigAmount> GoldForVideoOffer(const data::UserData& record, const data::Base& base,
                                                     const Quorvane::BigAmount& price, bool videoReady) {
    if (record.gold >= price || record.nomoreGoldUseCount >= base.nomoreGoldCount || !videoReady) return std::nullopt;
    return GoldForVideoAmount(price, record.gold);
}

}  // namespace yard
