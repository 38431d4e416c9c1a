#pragma once
// One record per row of each designer table. Field names are the tables'
// column names, and the defaults are what a row gets for a missing or empty cell.

#include "foundation/big_amount.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct Level {
    int id = 0;
    int buff = 0;
    int diamond = 0;
    int goldTimes = 0;
    float fVelocity = 0;
    float fTurnValue = 0;
    float fAngleTurnValue = 0;
    float fAngleTurnBackValue = 0;
    int scene = 0;
    float scale = 0;
    std::string road;
    std::vector<std::string> part;
    std::vector<int> npc;
    std::vector<int> ai;

    /// Worked out from `road` and `part` while loading (see DeriveLevelLayout).
    std::vector<int> roadArr;
    std::map<int, std::vector<int>> partDic;
};

struct Car {
    int id = 0;
    std::string name;
    std::string image;
    int carType = 0;
    float velocity = 5;
    float turnValue = 5;
    float angleTurnValue = 5;
    float angleTurnBackValue = 8;
    float mass = 0;
    std::string dustColor;
    float time = 0;
    int reward = 0;
    Quorvane::BigAmount hangUp;
    Quorvane::BigAmount firstBuy;
    double manyBuyRate = 0;
    double limitLv = 0;
    int diamondPrice = 0;
    int accDiamondPrice = 0;
    int newPort = 0;
    int body = 0;
    int trail = 0;
    int wheel = 0;
};

struct Base {
    double base_buy_price = 0;
    double base_profit = 0;
    int speex2Cost = 0;
    int diamondSpeedX2 = 0;
    int adSpeedX2 = 0;
    int offlineTimeMin = 0;
    int offlineTimeMax = 0;
    int offlineCost = 0;
    int nomoreGoldCount = 0;
    int diamond2Gas = 0;
    int gas2Diamond = 0;
    int gasMax = 0;
    int useGas = 0;
    int gasTime = 0;
    std::string signReward;
    Quorvane::BigAmount initGold;
    int initDiamond = 0;
    float minVelocity = 5;
    float maxVelocity = 15;
    float minTurnValue = 2;
    float maxTurnValue = 20;
    float minAngleTurnValue = 5;
    float maxAngleTurnValue = 15;
    float minAngleTurnBackValue = 2;
    float maxAngleTurnBackValue = 30;
    int initRandCount = 3;
    int adAddRandCount = 3;
    int oneAddRandCount = 3;
    int hasPayFirst = 0;
    int freeBuyCarTime = 1800;
    int maxX3SkipLv = 5;
    int likeCarLv = 5;
};

struct RandData {
    int id = 0;
    int type = 0;
    std::string name;
    float gold = 0;
    int diamond = 0;
    int weight = 0;
    std::string pic;
    int multiple = 0;
};

struct Lan {
    std::string key;
    std::string en;
    std::string zh;
};

struct Shop {
    std::string id;
    int removeAd = 0;
    int diamond = 0;
    std::string price;
    std::string off;
};

/// Why a record cannot be used, and which of its fields shows it.
struct RecordFault {
    std::string_view field;
    std::string message;
};

/// Fills `roadArr` with the "~"-separated road codes and `partDic` with the
/// decorations: every "k~x~y" element of `part` appends x, then y, to the list
/// under road index k. A level needs both a road and decorations; when it lacks
/// one or a piece is not an integer, the faults come back and the level keeps its old layout.
std::vector<RecordFault> DeriveLevelLayout(Level& level);

}  // namespace data
