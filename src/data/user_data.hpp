#pragma once
// The player's whole yard and level progress: one plain record, saved as JSON
// text in the settings store and uploaded as it is. Time fields are whole
// seconds and day numbers whole days since 1970-01-01 on the local clock.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/big_amount.hpp"

namespace data {

struct UserData {
    /// One parking slot of the yard; carId 0 is an empty slot.
    struct CarPort {
        int pos = 0;
        int carId = 0;

        CarPort() = default;
        CarPort(int position, int car) : pos(position), carId(car) {}
        bool operator==(const CarPort&) const = default;
    };

    /// How often one car has been bought, which drives its next prices.
    struct CarBuyInfo {
        int carId = 0;
        int goldCount = 0;
        int diamondCount = 0;

        CarBuyInfo() = default;
        CarBuyInfo(int car, int goldPurchases, int diamondPurchases)
            : carId(car), goldCount(goldPurchases), diamondCount(diamondPurchases) {}
        bool operator==(const CarBuyInfo&) const = default;
    };

    int carLv = 1;
    /// -1 marks a record that has not yet been given its starting balances.
    int diamond = -1;
    Quorvane::BigAmount gold = -1;
    int gas = -1;
    int curSelectCar = 1;
    int speedX2EndTime = 0;
    int curLvId = 1;
    int offlineTime = 0;
    int nomoreGoldUseCount = 0;
    int nomoreGoldDay = 0;
    int gasEndTime = 0;
    float gasAddTime = 0;
    int signDay = 0;
    int signCount = 0;
    int randDay = 0;
    int randCount = 3;
    int addRandCount = 3;
    bool hasBuyFirst = false;
    int guideStep = 0;
    /// The car whose new-car reward is still to be claimed; 0: none. Set by the
    /// merge that first reaches it, in the same save, and cleared in the save
    /// that pays it, so a kill between the two offers it at the next start.
    int newCarRewardCarId = 0;
    std::vector<CarPort> carPortList;
    std::vector<CarBuyInfo> carBuyInfoList;
    /// Cars the board had no place for (every position held a car, or the car
    /// table did not know them); each takes a free position at a later start.
    std::vector<int> waitingCarList;
    /// The store transactions already paid into this record, oldest first: a
    /// purchase the store hands over again is not granted twice. Kept with
    /// the balances so that a grant and its entry reach the disk together.
    std::vector<std::string> grantedPurchases;

    bool operator==(const UserData&) const = default;
};

/// One JSON object with a member per field. Gold is written as its exact
/// decimal text, since JSON numbers lose digits beyond 64 bits.
std::string ToJson(const UserData& record);

/// Text that is not a JSON object gives no record and the reason. Otherwise
/// missing members keep their defaults and unknown ones are ignored, and a
/// member the record cannot take (of the wrong kind, below its least value, a
/// number no double holds) keeps its default too, except that a bad balance
/// reads as 0 rather than as the new-record marker: the starting balances are
/// never granted twice. A list keeps the elements it can read. Each member set
/// back adds one problem naming it. Problems go to *problems when it is not null.
std::optional<UserData> UserDataFromJson(std::string_view text, std::vector<std::string>* problems);

}  // namespace data
