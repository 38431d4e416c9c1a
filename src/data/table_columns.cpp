/*
 * Binds the column headers of each designer table to the record members their cells fill, with one
 * TableColumns specialisation per record type. Each returns a span over a constant array pairing a
 * header with a member pointer, so a loader can fill these records without code of its own for
 * each table. ColumnRanges and the faults of DeriveLevelLayout name columns by the same strings,
 * so a column renamed here has to be renamed there too.
 */
#include "data/table_columns.hpp"

using data::Base;
using data::Car;
using data::Lan;
using data::Level;
using data::RandData;
using data::Shop;

// roadArr and partDic are worked out from road and part, never read from a column.
template <>
std::span<const CsvField<Level>> TableColumns<Level>() {
    // Static storage keeps the array alive after the return; the span only points at it and would
    // dangle over an ordinary local. `road` and `part` arrive here unparsed, so DeriveLevelLayout
    // has to run on the loaded record before its layout can be used.
    static constexpr CsvField<Level> kColumns[] = {
        {"id", &Level::id},
        {"buff", &Level::buff},
        {"diamond", &Level::diamond},
        {"goldTimes", &Level::goldTimes},
        {"fVelocity", &Level::fVelocity},
        {"fTurnValue", &Level::fTurnValue},
        {"fAngleTurnValue", &Level::fAngleTurnValue},
        {"fAngleTurnBackValue", &Level::fAngleTurnBackValue},
        {"scene", &Level::scene},
        {"scale", &Level::scale},
        {"road", &Level::road},
        {"part", &Level::part},
        {"npc", &Level::npc},
        {"ai", &Level::ai},
    };
    return kColumns;
}

template <>
std::span<const CsvField<Car>> TableColumns<Car>() {
    // An empty cell leaves the member's default: `velocity` loads as 5 and `angleTurnBackValue` as
    // 8, but `mass` as 0. `hangUp` and `firstBuy` fill BigAmount members, while the diamond prices
    // are plain ints.
    static constexpr CsvField<Car> kColumns[] = {
        {"id", &Car::id},
        {"name", &Car::name},
        {"image", &Car::image},
        {"carType", &Car::carType},
        {"velocity", &Car::velocity},
        {"turnValue", &Car::turnValue},
        {"angleTurnValue", &Car::angleTurnValue},
        {"angleTurnBackValue", &Car::angleTurnBackValue},
        {"mass", &Car::mass},
        {"dustColor", &Car::dustColor},
        {"time", &Car::time},
        {"reward", &Car::reward},
        {"hangUp", &Car::hangUp},
        {"firstBuy", &Car::firstBuy},
        {"manyBuyRate", &Car::manyBuyRate},
        {"limitLv", &Car::limitLv},
        {"diamondPrice", &Car::diamondPrice},
        {"accDiamondPrice", &Car::accDiamondPrice},
        {"newPort", &Car::newPort},
        {"body", &Car::body},
        {"trail", &Car::trail},
        {"wheel", &Car::wheel},
    };
    return kColumns;
}

template <>
std::span<const CsvField<Base>> TableColumns<Base>() {
    // `speex2Cost` contains a capital, so the table's header must spell it exactly like this; an
    // all-lower-case name such as `base_profit` also accepts `Base-Profit`.
    static constexpr CsvField<Base> kColumns[] = {
        {"base_buy_price", &Base::base_buy_price},
        {"base_profit", &Base::base_profit},
        {"speex2Cost", &Base::speex2Cost},
        {"diamondSpeedX2", &Base::diamondSpeedX2},
        {"adSpeedX2", &Base::adSpeedX2},
        {"offlineTimeMin", &Base::offlineTimeMin},
        {"offlineTimeMax", &Base::offlineTimeMax},
        {"offlineCost", &Base::offlineCost},
        {"nomoreGoldCount", &Base::nomoreGoldCount},
        {"diamond2Gas", &Base::diamond2Gas},
        {"gas2Diamond", &Base::gas2Diamond},
        {"gasMax", &Base::gasMax},
        {"useGas", &Base::useGas},
        {"gasTime", &Base::gasTime},
        {"signReward", &Base::signReward},
        {"initGold", &Base::initGold},
        {"initDiamond", &Base::initDiamond},
        {"minVelocity", &Base::minVelocity},
        {"maxVelocity", &Base::maxVelocity},
        {"minTurnValue", &Base::minTurnValue},
        {"maxTurnValue", &Base::maxTurnValue},
        {"minAngleTurnValue", &Base::minAngleTurnValue},
        {"maxAngleTurnValue", &Base::maxAngleTurnValue},
        {"minAngleTurnBackValue", &Base::minAngleTurnBackValue},
        {"maxAngleTurnBackValue", &Base::maxAngleTurnBackValue},
        {"initRandCount", &Base::initRandCount},
        {"adAddRandCount", &Base::adAddRandCount},
        {"oneAddRandCount", &Base::oneAddRandCount},
        {"hasPayFirst", &Base::hasPayFirst},
        {"freeBuyCarTime", &Base::freeBuyCarTime},
        {"maxX3SkipLv", &Base::maxX3SkipLv},
        {"likeCarLv", &Base::likeCarLv},
    };
    return kColumns;
}

template <>
std::span<const CsvField<RandData>> TableColumns<RandData>() {
    // `weight` defaults to 0 while its range starts at 1, so a prize row has to fill that cell.
    static constexpr CsvField<RandData> kColumns[] = {
        {"id", &RandData::id},
        {"type", &RandData::type},
        {"name", &RandData::name},
        {"gold", &RandData::gold},
        {"diamond", &RandData::diamond},
        {"weight", &RandData::weight},
        {"pic", &RandData::pic},
        {"multiple", &RandData::multiple},
    };
    return kColumns;
}

template <>
std::span<const CsvField<Lan>> TableColumns<Lan>() {
    // A further text column needs both a member in Lan and an entry here.
    static constexpr CsvField<Lan> kColumns[] = {
        {"key", &Lan::key},
        {"en", &Lan::en},
        {"zh", &Lan::zh},
    };
    return kColumns;
}

template <>
std::span<const CsvField<Shop>> TableColumns<Shop>() {
    // `id` is a string here, not an int as in the level, car and rand records; `price` and `off`
    // are text too, so using them as numbers needs parsing first.
    static constexpr CsvField<Shop> kColumns[] = {
        {"id", &Shop::id},
        {"removeAd", &Shop::removeAd},
        {"diamond", &Shop::diamond},
        {"price", &Shop::price},
        {"off", &Shop::off},
    };
    return kColumns;
}
