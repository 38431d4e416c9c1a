// The saved record's JSON form: what the game writes must read back unchanged,
// and text from elsewhere is either read sensibly or refused with a reason.
#include "data/user_data.hpp"

#include <gtest/gtest.h>

#include <string>

namespace data {
namespace {

using Quorvane::BigAmount;

UserData PlayedRecord() {
    UserData record;
    record.carLv = 17;
    record.diamond = 250;
    record.gold = *BigAmount::Parse("1234567890123456789012345678901234567890");
    record.gas = 3;
    record.curSelectCar = 12;
    record.speedX2EndTime = 1700000000;
    record.curLvId = 9;
    record.offlineTime = 1699990000;
    record.nomoreGoldUseCount = 2;
    record.nomoreGoldDay = 19675;
    record.gasEndTime = 1700001800;
    record.gasAddTime = 123.25f;
    record.signDay = 19674;
    record.signCount = 5;
    record.randDay = 19675;
    record.randCount = 1;
    record.addRandCount = 0;
    record.hasBuyFirst = true;
    record.guideStep = 3;
    record.carPortList = {{0, 16}, {1, 17}, {2, 0}, {3, 15}};
    record.carBuyInfoList = {{15, 7, 1}, {3, 40, 0}};
    return record;
}

std::string Problem(std::string_view text) {
    std::string error;
    EXPECT_FALSE(UserDataFromJson(text, &error).has_value()) << text;
    return error;
}

TEST(UserDataJson, PlayedRecordRoundTripsWithEveryDigitOfGold) {
    const UserData record = PlayedRecord();
    const std::string text = ToJson(record);
    EXPECT_NE(text.find(R"("gold":"1234567890123456789012345678901234567890")"), std::string::npos) << text;
    EXPECT_EQ(UserDataFromJson(text, nullptr), record);
}

TEST(UserDataJson, NewRecordKeepsItsMarkersThroughARoundTrip) {
    const UserData fresh;
    const std::optional<UserData> read = UserDataFromJson(ToJson(fresh), nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->diamond, -1);
    EXPECT_EQ(read->gold, BigAmount(-1));
    EXPECT_EQ(read->gas, -1);
    EXPECT_EQ(*read, fresh);
}

TEST(UserDataJson, WritesMembersNamedAsTheFields) {
    const std::string text = ToJson(PlayedRecord());
    for (const char* member : {R"("carLv":17)", R"("hasBuyFirst":true)", R"("gasAddTime":123.25)",
                               R"("carPortList":[{"carId":16,"pos":0})", R"({"carId":15,"diamondCount":1,"goldCount":7})"}) {
        EXPECT_NE(text.find(member), std::string::npos) << member << " in " << text;
    }
}

TEST(UserDataJson, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    const std::optional<UserData> read =
        UserDataFromJson(R"({"curLvId": 4, "carPortList": [{"pos": 5}], "unknown": [1, 2], "gasAddTime": null})", nullptr);
    ASSERT_TRUE(read);
    UserData expected;
    expected.curLvId = 4;
    expected.carPortList = {{5, 0}};
    EXPECT_EQ(*read, expected);
}

TEST(UserDataJson, GoldAlsoReadsFromAJsonInteger) {
    EXPECT_EQ(UserDataFromJson(R"({"gold": 9007199254740993})", nullptr)->gold, BigAmount(9007199254740993LL));
    EXPECT_EQ(UserDataFromJson(R"({"gold": -1})", nullptr)->gold, BigAmount(-1));
    // Beyond 64 bits the parser holds only the nearest double; that is what we keep.
    EXPECT_EQ(UserDataFromJson(R"({"gold": 100000000000000000000000})", nullptr)->gold,
              BigAmount::FromDouble(1e23));
}

TEST(UserDataJson, RefusesTextThatIsNotARecordAndSaysWhy) {
    struct Case {
        const char* text;
        const char* reasonPart;
    };
    const Case cases[] = {
        {"", "parse error"},
        {R"({"carLv": 1,)", "parse error"},
        {"[1, 2]", "not a JSON object"},
        {"42", "not a JSON object"},
        {R"({"carLv": "two"})", "carLv is not a 32-bit integer"},
        {R"({"carLv": 2.5})", "carLv is not a 32-bit integer"},
        {R"({"diamond": 3000000000})", "diamond is not a 32-bit integer"},
        {R"({"gold": "12x"})", "gold is not a whole amount"},
        {R"({"gold": 1.5})", "gold is not a whole amount"},
        {R"({"hasBuyFirst": 1})", "hasBuyFirst is not true or false"},
        {R"({"gasAddTime": "0"})", "gasAddTime is not a number"},
        {R"({"carPortList": {"pos": 1}})", "carPortList is not an array"},
        {R"({"carPortList": [{"pos": 0}, 7]})", "carPortList[1] is not an object"},
        {R"({"carBuyInfoList": [{"carId": 3, "goldCount": "many"}]})", "carBuyInfoList[0].goldCount is not"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(Problem(c.text).find(c.reasonPart), std::string::npos) << c.text << " gave: " << Problem(c.text);
    }
}

}  // namespace
}  // namespace data
