// The saved record's JSON form: what the game writes must read back unchanged,
// and text from elsewhere is either read sensibly or refused with a reason.
#include "data/user_data.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace data {
namespace {

using Quorvane::BigAmount;

// A member lost on the way would read back as its default, so the values here differ from known
// defaults: carLv is 17 and not 1, randCount is 1 and not 3.
UserData PlayedRecord() {
    UserData record;
    record.carLv = 17;
    record.diamond = 250;
    // Forty digits, far more than a 64-bit integer or a double can hold, so a detour through
    // either would change the amount. Parse gives an optional result, which is used unchecked, so
    // the text has to be a valid amount.
    record.gold = *BigAmount::Parse("1234567890123456789012345678901234567890");
    record.gas = 3;
    record.curSelectCar = 12;
    record.speedX2EndTime = 1700000000;
    record.curLvId = 9;
    record.offlineTime = 1699990000;
    record.nomoreGoldUseCount = 2;
    record.nomoreGoldDay = 19675;
    record.gasEndTime = 1700001800;
    // 123.25 has an exact binary form, so it is written as 123.25 and compares equal after
    // reading.
    record.gasAddTime = 123.25f;
    record.signDay = 19674;
    record.signCount = 5;
    record.randDay = 19675;
    record.randCount = 1;
    record.addRandCount = 0;
    record.hasBuyFirst = true;
    record.guideStep = 3;
    // The position comes first and the car id second, so {0, 16} is car 16 at position 0. In the
    // next list the order is car id, gold count, diamond count.
    record.carPortList = {{0, 16}, {1, 17}, {2, 0}, {3, 15}};
    record.carBuyInfoList = {{15, 7, 1}, {3, 40, 0}};
    record.waitingCarList = {21, -3};
    return record;
}

// Expects the text to be refused and returns the first reason. When no reason was given it returns
// an empty string, in which the caller's search finds nothing, so a silent refusal fails too.
std::string Problem(std::string_view text) {
    std::vector<std::string> problems;
    EXPECT_FALSE(UserDataFromJson(text, &problems).has_value()) << text;
    return problems.empty() ? std::string{} : problems.front();
}

TEST(UserDataJson, PlayedRecordRoundTripsWithEveryDigitOfGold) {
    const UserData record = PlayedRecord();
    const std::string text = ToJson(record);
    // Gold is written as a string of digits, which keeps it out of reach of JSON number rounding.
    EXPECT_NE(text.find(R"("gold":"1234567890123456789012345678901234567890")"), std::string::npos) << text;
    // The list of problems is optional, so null is passed here. A refused text gives an empty
    // optional, which does not equal the record and fails as well.
    EXPECT_EQ(UserDataFromJson(text, nullptr), record);
}

TEST(UserDataJson, NewRecordKeepsItsMarkersThroughARoundTrip) {
    const UserData fresh;
    const std::optional<UserData> read = UserDataFromJson(ToJson(fresh), nullptr);
    ASSERT_TRUE(read);
    // The value -1 marks diamond, gold and gas in a new record. It has to survive although it is
    // below 0, while lower values are set back to 0.
    EXPECT_EQ(read->diamond, -1);
    EXPECT_EQ(read->gold, BigAmount(-1));
    EXPECT_EQ(read->gas, -1);
    EXPECT_EQ(*read, fresh);
}

TEST(UserDataJson, WritesMembersNamedAsTheFields) {
    const std::string text = ToJson(PlayedRecord());
    // Compares the exact text, so spacing and member order count: there are no spaces, and members
    // inside a list entry come in alphabetical order, with diamondCount before goldCount.
    for (const char* member : {R"("carLv":17)", R"("hasBuyFirst":true)", R"("gasAddTime":123.25)",
                               R"("carPortList":[{"carId":16,"pos":0})", R"({"carId":15,"diamondCount":1,"goldCount":7})",
                               R"("waitingCarList":[21,-3])"}) {
        EXPECT_NE(text.find(member), std::string::npos) << member << " in " << text;
    }
}

TEST(UserDataJson, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    const std::optional<UserData> read =
        UserDataFromJson(R"({"curLvId": 4, "carPortList": [{"pos": 5}], "unknown": [1, 2], "gasAddTime": null})", nullptr);
    ASSERT_TRUE(read);
    UserData expected;
    expected.curLvId = 4;
    // The entry gives only its position, so the car id keeps its default of 0. The null for
    // gasAddTime counts as a missing member and causes no refusal.
    expected.carPortList = {{5, 0}};
    EXPECT_EQ(*read, expected);
}

TEST(UserDataJson, GoldAlsoReadsFromAJsonInteger) {
    // 9007199254740993 is 2 to the power 53 plus 1, the first whole number a double cannot hold,
    // so a reader that went through a double would be off by one.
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
    // The texts fail at different stages: some are not JSON, one has a byte that UTF-8 does not
    // allow, and the rest are valid JSON values but not objects. 1e400 is too large for a double
    // and still gets the reason about the missing object, not a parse error.
    const Case cases[] = {
        {"", "parse error"},
        {R"({"carLv": 1,)", "parse error"},
        {"{\"carLv\": \"\xff\"}", "ill-formed UTF-8"},
        {"[1, 2]", "not a JSON object"},
        {"42", "not a JSON object"},
        {"1e400", "not a JSON object"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(Problem(c.text).find(c.reasonPart), std::string::npos) << c.text << " gave: " << Problem(c.text);
    }
}

// A member the record cannot take is set back on its own, named in one problem;
// the members beside it are kept.
TEST(UserDataJson, SetsBackEachMemberItCannotTakeAndKeepsTheRest) {
    struct Case {
        const char* member;
        // A plain function pointer, so the lambdas in the list can convert to it only as long as
        // they capture nothing.
        void (*expect)(UserData&);
        const char* problem;
    };
    // For members whose replacement value is also their default, so the expected record needs no
    // change.
    const auto unchanged = [](UserData&) {};
    // Diamond, gold and gas need their own edit because their default is the marker -1, while a
    // bad value reads as 0. Number limits differ by member: 1e39 fits a double but is above a
    // float's largest value, about 3.4e38, and 3000000000 is above 2147483647. In lists, an entry
    // of the wrong kind is dropped, while a bad count inside an entry is set to 0 and the entry
    // stays.
    const Case cases[] = {
        {R"("gasEndTime": 1e400)", unchanged, R"(gasEndTime is not a 32-bit integer ("1e400"); it reads as 0)"},
        {R"("gold": -1e400)", [](UserData& r) { r.gold = 0; }, R"(gold is not a whole amount ("-1e400"); it reads as 0)"},
        {R"("gasAddTime": 1e39)", unchanged, "gasAddTime is not a number of seconds a float holds (1e+39); it reads as 0"},
        {R"("gasAddTime": -3.5)", unchanged, "gasAddTime is not a number of seconds a float holds (-3.5); it reads as 0"},
        {R"("gasAddTime": "0")", unchanged, R"(gasAddTime is not a number of seconds a float holds ("0"); it reads as 0)"},
        {R"("carLv": "three")", unchanged, R"(carLv is not a 32-bit integer ("three"); it reads as 1)"},
        {R"("carLv": 2.5)", unchanged, "carLv is not a 32-bit integer (2.5); it reads as 1"},
        {R"("curLvId": 0)", unchanged, "curLvId is below 1 (0); it reads as 1"},
        {R"("diamond": 3000000000)", [](UserData& r) { r.diamond = 0; },
         "diamond is not a 32-bit integer (3000000000); it reads as 0"},
        {R"("diamond": -5)", [](UserData& r) { r.diamond = 0; }, "diamond is below -1 (-5); it reads as 0"},
        {R"("gas": -2)", [](UserData& r) { r.gas = 0; }, "gas is below -1 (-2); it reads as 0"},
        {R"("gold": "12x")", [](UserData& r) { r.gold = 0; }, R"(gold is not a whole amount ("12x"); it reads as 0)"},
        {R"("gold": 1.5)", [](UserData& r) { r.gold = 0; }, "gold is not a whole amount (1.5); it reads as 0"},
        {R"("speedX2EndTime": -60)", unchanged, "speedX2EndTime is below 0 (-60); it reads as 0"},
        {R"("randCount": -1)", unchanged, "randCount is below 0 (-1); it reads as 3"},
        {R"("hasBuyFirst": 1)", unchanged, "hasBuyFirst is not true or false (1); it reads as false"},
        {R"("signCount": [[1]])", unchanged, "signCount is not a 32-bit integer (an array); it reads as 0"},
        {R"("carPortList": {"pos": 1})", unchanged, "carPortList is not an array (an object); it reads as empty"},
        {R"("carPortList": [{"pos": 0, "carId": 3}, 7])", [](UserData& r) { r.carPortList = {{0, 3}}; },
         "carPortList[1] is not an object (7); it is left out"},
        {R"("carBuyInfoList": [{"carId": 3, "goldCount": "many", "diamondCount": 2}])",
         [](UserData& r) { r.carBuyInfoList = {{3, 0, 2}}; },
         R"(carBuyInfoList[0].goldCount is not a 32-bit integer ("many"); it reads as 0)"},
        {R"("carBuyInfoList": [{"carId": 3, "diamondCount": -4}])", [](UserData& r) { r.carBuyInfoList = {{3, 0, 0}}; },
         "carBuyInfoList[0].diamondCount is below 0 (-4); it reads as 0"},
        {R"("waitingCarList": [4, "x", 6])", [](UserData& r) { r.waitingCarList = {4, 6}; },
         R"(waitingCarList[1] is not a 32-bit integer ("x"); it is left out)"},
    };
    for (const Case& c : cases) {
        // The valid guideStep beside the tested member shows that the rest of the record is kept.
        const std::string text = std::string(R"({"guideStep": 2, )") + c.member + "}";
        SCOPED_TRACE(text);
        std::vector<std::string> problems;
        const std::optional<UserData> read = UserDataFromJson(text, &problems);
        ASSERT_TRUE(read);
        UserData expected;
        expected.guideStep = 2;
        c.expect(expected);
        EXPECT_EQ(*read, expected);
        // Compares the whole list, so a second problem or a change in the wording fails.
        EXPECT_EQ(problems, std::vector<std::string>{c.problem});
    }
}

TEST(UserDataJson, APlayedRecordWithSeveralBadMembersKeepsEveryOtherOne) {
    std::string text = ToJson(PlayedRecord());
    for (auto [good, bad] : {std::pair{R"("gasEndTime":1700001800)", R"("gasEndTime":1e999)"},
                             std::pair{R"("signCount":5)", R"("signCount":"five")"},
                             std::pair{R"("diamond":250)", R"("diamond":-250)"}}) {
        // Stops before the replace below, which would throw on a position of npos. The position is
        // searched anew for each pair, since the replacements change the text's length.
        ASSERT_NE(text.find(good), std::string::npos) << good;
        text.replace(text.find(good), std::string_view(good).size(), bad);
    }
    std::vector<std::string> problems;
    const std::optional<UserData> read = UserDataFromJson(text, &problems);
    ASSERT_TRUE(read);
    // Starts from the played record and not from defaults, so any other member lost along with the
    // three bad ones would show.
    UserData expected = PlayedRecord();
    expected.gasEndTime = 0;
    expected.signCount = 0;
    expected.diamond = 0;
    EXPECT_EQ(*read, expected);
    EXPECT_EQ(problems.size(), 3u);
}

// Writing a nested value out recurses as deep as it nests; the problem only names its kind.
TEST(UserDataJson, AMemberNestedDeeplyIsSetBackWithoutWritingItOut) {
    // The brackets are balanced, so the text parses and carLv is refused for its kind alone. At
    // this depth, recursion with only 100 bytes of stack per level would already need 10 MB.
    constexpr std::size_t kDepth = 100000;
    const std::string text = R"({"carLv": )" + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
    std::vector<std::string> problems;
    const std::optional<UserData> read = UserDataFromJson(text, &problems);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->carLv, 1);
    EXPECT_EQ(problems, std::vector<std::string>{"carLv is not a 32-bit integer (an array); it reads as 1"});
}

}  // namespace
}  // namespace data
