#pragma once
// The gold-for-video offer that a gold purchase short of gold opens (the
// quick buy and the car shop alike): while the day's allowance lasts and a
// video is ready, the player may watch one for the missing gold, or for
// three tenths of the price when less is missing.

#include <optional>

#include "foundation/big_amount.hpp"

namespace data {
struct Base;
struct UserData;
}  // namespace data

namespace yard {

/// max(price − gold, price × 3 ÷ 10), in whole gold.
Quorvane::BigAmount GoldForVideoAmount(const Quorvane::BigAmount& price, const Quorvane::BigAmount& gold);

/// The gold a video would pay for a purchase the player cannot afford; none
/// when the purchase is affordable, the day's allowance (nomoreGoldCount) is
/// used up or no video is ready.
std::optional<Quorvane::BigAmount> GoldForVideoOffer(const data::UserData& record, const data::Base& base,
                                                     const Quorvane::BigAmount& price, bool videoReady);

}  // namespace yard
