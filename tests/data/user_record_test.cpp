// Starting, loading and saving the player's record in the settings store.
#include "data/user_record.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "stored_record_fixture.hpp"

namespace data::testing {
namespace {

using Slot = UserData::CarPort;

// Twelve positions, 0 to 11, with car 1 in position 1 and 0, no car, in the others. Tests compare
// it with the stored list as a whole, so the order of the slots counts as well as their contents.
std::vector<Slot> NewBoard() {
    std::vector<Slot> board;
    for (int pos = 0; pos < 12; ++pos) board.emplace_back(pos, pos == 1 ? 1 : 0);
    return board;
}

// Nothing in this record needs mending: the positions run 0, 1, 2 without a repeat or a gap. Tests
// for damage change only what they are about, so whatever StartUp logs comes from that change. The
// purchases list car 5 before car 3, so sorting by car id would be noticed.
UserData LoadableRecord() {
    UserData record;
    record.curLvId = 2;
    record.guideStep = 1;
    record.nomoreGoldDay = kToday;
    record.nomoreGoldUseCount = 2;
    record.carPortList = {{0, 3}, {1, 0}, {2, 5}};
    record.carBuyInfoList = {{5, 2, 1}, {3, 4, 0}};
    return record;
}

using UserRecordTest = StoredRecordTest;

// A first start writes to the store at once, without a call to Save here. The gold in the stored
// record is -1, so that value must be accepted on loading.
TEST_F(UserRecordTest, FirstStartMakesAnIdentifierAndSavesATwelveSlotBoard) {
    StartNewPlayer();
    EXPECT_TRUE(std::regex_match(record_.user_uuid, std::regex("[0-9a-f]{32}"))) << record_.user_uuid;
    EXPECT_EQ(store_.GetString(UserRecord::USER_UUID_KEY), record_.user_uuid);

    const std::optional<UserData> stored = StoredRecord();
    ASSERT_TRUE(stored) << StoredText();
    EXPECT_EQ(stored->carPortList, NewBoard());
    EXPECT_EQ(stored->offlineTime, kNow);
    EXPECT_EQ(stored->gold, Quorvane::BigAmount(-1));
    EXPECT_EQ(record_.carPortDic.Size(), 12u);
    EXPECT_EQ(*record_.carPortDic.Find(1), 1);
    EXPECT_TRUE(errors_.Lines().empty());
}

// Opening a second UserRecord on the same store plays the part of the next launch. Comparing the
// whole userData shows that saving and loading lose no member.
TEST_F(UserRecordTest, LaterStartsKeepTheIdentifierAndLoadTheRecord) {
    StartNewPlayer();
    const std::string firstId = record_.user_uuid;
    UserRecord reopened;
    EXPECT_EQ(reopened.StartUp(store_, kNowSpan), RecordStart::Loaded);
    EXPECT_EQ(reopened.user_uuid, firstId);
    EXPECT_EQ(reopened.userData, record_.userData);
}

TEST_F(UserRecordTest, LoadingFillsTheWorkingMapsInRecordOrder) {
    store_.SetString(UserRecord::USER_DATA_KEY, ToJson(LoadableRecord()));
    ASSERT_EQ(record_.StartUp(store_, kNowSpan), RecordStart::Loaded);

    std::vector<std::pair<int, int>> slots;
    for (const auto& [pos, carId] : record_.carPortDic) slots.emplace_back(pos, carId);
    EXPECT_EQ(slots, (std::vector<std::pair<int, int>>{{0, 3}, {1, 0}, {2, 5}}));
    ASSERT_NE(record_.carBuyInfoDic.Find(5), nullptr);
    EXPECT_EQ(*record_.carBuyInfoDic.Find(5), UserData::CarBuyInfo(5, 2, 1));
    EXPECT_EQ(record_.userData.guideStep, 1);  // level 2 is still inside the yard tutorial
}

// The stored guideStep is 1, so the 3 can only come from loading. At level 2, as in
// LoadableRecord, the stored step is left alone.
TEST_F(UserRecordTest, APlayerPastLevelTwoHasTheYardTutorialDone) {
    UserData record = LoadableRecord();
    record.curLvId = 4;
    store_.SetString(UserRecord::USER_DATA_KEY, ToJson(record));
    ASSERT_EQ(record_.StartUp(store_, kNowSpan), RecordStart::Loaded);
    EXPECT_EQ(record_.userData.guideStep, 3);
}

// Whatever is wrong with the text, the outcome is the same: StartUp reports Created, copies the
// text unchanged to BROKEN_USER_DATA_KEY, logs one line and saves a new board over the old record.
TEST_F(UserRecordTest, AnUnreadableRecordIsSetAsideAndANewOneStarts) {
    const char* brokenTexts[] = {
        "{\"carLv\": 3, \"gold\": \"12",    // cut off mid-write
        "[1, 2, 3]",                        // not an object
        R"({"carLv": 3, "carPortList": []})",  // no board to play on
        R"({"carLv": 3, "carPortList": {"pos": 0, "carId": 1}})",  // a board that is not a list leaves none
    };
    for (const char* broken : brokenTexts) {
        SCOPED_TRACE(broken);
        // Exactly one line is expected per text, so lines from the round before must go first.
        errors_.Clear();
        store_.SetString(UserRecord::USER_DATA_KEY, broken);
        // A new UserRecord each round keeps state from one text out of the next. The store is
        // shared, so the copy set aside must be replaced by the newest broken text each time.
        UserRecord record;
        EXPECT_EQ(record.StartUp(store_, kNowSpan), RecordStart::Created);
        EXPECT_EQ(store_.GetString(UserRecord::BROKEN_USER_DATA_KEY), broken);
        ASSERT_EQ(errors_.Lines().size(), 1u);
        EXPECT_NE(errors_.Lines()[0].find("unreadable ("), std::string::npos) << errors_.Lines()[0];
        ASSERT_TRUE(StoredRecord());
        EXPECT_EQ(StoredRecord()->carPortList, NewBoard());
    }
}

// A missing member is not damage: it takes its default without a log line and without the text
// being set aside. Here gas becomes -1 and randCount 3.
TEST_F(UserRecordTest, AnOlderVersionsRecordLoadsWithoutAProblem) {
    // Written before gas, the wheel and the waiting list existed.
    const std::string older =
        R"({"carLv": 4, "diamond": 12, "gold": "90000", "curLvId": 3, "offlineTime": 1699990000,)"
        R"( "carPortList": [{"pos": 0, "carId": 4}, {"pos": 1, "carId": 0}]})";
    store_.SetString(UserRecord::USER_DATA_KEY, older);
    ASSERT_EQ(record_.StartUp(store_, kNowSpan), RecordStart::Loaded);
    const UserData& user = record_.userData;
    EXPECT_EQ(user.carLv, 4);
    EXPECT_EQ(user.diamond, 12);
    EXPECT_EQ(user.gold, Quorvane::BigAmount(90000));
    EXPECT_EQ(user.gas, -1) << "given at completion, as to a new player";
    EXPECT_EQ(user.randCount, 3);
    EXPECT_TRUE(user.waitingCarList.empty());
    EXPECT_TRUE(errors_.Lines().empty());
    EXPECT_FALSE(store_.HasKey(UserRecord::BROKEN_USER_DATA_KEY));
}

// A single bad member does not cost the player the record. StartUp still reports Loaded, and each
// bad member gets a log line and a default, while the untouched text is kept under
// BROKEN_USER_DATA_KEY.
TEST_F(UserRecordTest, ARecordWithBadMembersKeepsTheRestAndLogsEachOne) {
    UserData played = LoadableRecord();
    played.diamond = 40;
    played.gas = 3;
    std::string stored = ToJson(played);
    // The length must match the text searched for: "diamond":40 with its quotes is 12 characters,
    // and "gasEndTime":0 is 14. If find came up empty, replace would throw, so a change in the
    // JSON format cannot pass unnoticed.
    stored.replace(stored.find(R"("diamond":40)"), 12, R"("diamond":-7)");
    // 1e400 is a well-formed JSON number but beyond the range of a double, so it tests the value
    // and not the syntax.
    stored.replace(stored.find(R"("gasEndTime":0)"), 14, R"("gasEndTime":1e400)");
    store_.SetString(UserRecord::USER_DATA_KEY, stored);

    ASSERT_EQ(record_.StartUp(store_, kNowSpan), RecordStart::Loaded);
    UserData expected = played;
    // Only diamond differs from what was played. The bad gasEndTime falls back to 0, which it held
    // before the text was altered.
    expected.diamond = 0;
    EXPECT_EQ(record_.userData, expected);
    EXPECT_EQ(store_.GetString(UserRecord::BROKEN_USER_DATA_KEY), stored) << "the text as stored is set aside";
    const std::vector<std::string> lines = errors_.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("mended: diamond is below -1 (-7)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("mended: gasEndTime is not a 32-bit integer"), std::string::npos) << lines[1];

    record_.Save(false, kNow);
    std::vector<std::string> problems;
    EXPECT_TRUE(UserDataFromJson(StoredText(), &problems));
    EXPECT_TRUE(problems.empty()) << "the mended record is what is saved";
}

// Car 4 repeats position 0 and car 6 stands at position 31. Car 4 ends up in position 1, which was
// empty, and car 6 in position 2, which the stored list did not have. Car 3, first to claim
// position 0, stays there.
TEST_F(UserRecordTest, AnInconsistentBoardIsMadeConsistentWithoutLosingACar) {
    UserData played = LoadableRecord();
    played.carPortList = {{0, 3}, {0, 4}, {1, 0}, {31, 6}};
    const std::string stored = ToJson(played);
    store_.SetString(UserRecord::USER_DATA_KEY, stored);

    ASSERT_EQ(record_.StartUp(store_, kNowSpan), RecordStart::Loaded);
    std::vector<std::pair<int, int>> slots;
    for (const auto& [pos, carId] : record_.carPortDic) slots.emplace_back(pos, carId);
    EXPECT_EQ(slots, (std::vector<std::pair<int, int>>{{0, 3}, {1, 4}, {2, 6}}));
    EXPECT_EQ(store_.GetString(UserRecord::BROKEN_USER_DATA_KEY), stored);
    const std::vector<std::string> lines = errors_.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("carPortList[1] lists position 0 again"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("carPortList[3] is at position 31, off the board"), std::string::npos) << lines[1];
}

// Car 7 is touched first, then car 2, then car 7 again. The last touch raises the existing entry
// and neither moves nor repeats it, so the list is car 7 with two gold purchases, then car 2 with
// one diamond purchase.
TEST_F(UserRecordTest, SaveCopiesTheWorkingMapsBackInFirstAddedOrder) {
    StartNewPlayer();
    record_.carPortDic[3] = 2;
    record_.CarBuyInfoOf(7).goldCount += 1;
    record_.CarBuyInfoOf(2).diamondCount += 1;
    record_.CarBuyInfoOf(7).goldCount += 1;
    record_.Save(false, kNow);

    const std::optional<UserData> stored = StoredRecord();
    ASSERT_TRUE(stored);
    std::vector<Slot> board = NewBoard();
    board[3].carId = 2;
    EXPECT_EQ(stored->carPortList, board);
    EXPECT_EQ(stored->carBuyInfoList,
              (std::vector<UserData::CarBuyInfo>{{7, 2, 0}, {2, 0, 1}}));
}

// An offlineTime of 0 counts as unset and is stamped even on a plain save. A set time, here 100,
// survives a plain save and is replaced only when isUpdate is true.
TEST_F(UserRecordTest, SaveStampsOfflineTimeWhenUnsetOrOnAnUpdate) {
    struct Case {
        int offlineTime;
        bool isUpdate;
        int expected;
    };
    StartNewPlayer();
    for (const Case& c : {Case{0, false, kNow + 5}, Case{100, false, 100}, Case{100, true, kNow + 5}}) {
        record_.userData.offlineTime = c.offlineTime;
        record_.Save(c.isUpdate, kNow + 5);
        EXPECT_EQ(StoredRecord()->offlineTime, c.expected) << c.offlineTime << (c.isUpdate ? " update" : "");
    }
}

TEST_F(UserRecordTest, SaveNeverReplacesASavedBoardWithAnEmptyOne) {
    StartNewPlayer();
    const std::string saved = StoredText();
    record_.carPortDic.Clear();
    // An update a minute later would change offlineTime if anything were written, so equal text
    // proves that the store was left alone.
    record_.Save(true, kNow + 60);
    EXPECT_EQ(StoredText(), saved);
    EXPECT_TRUE(errors_.Lines().empty());
}

TEST_F(UserRecordTest, SaveBeforeStartUpIsLoggedAndWritesNothing) {
    // The board gets a slot so that the rule against saving an empty board cannot be what stops
    // this save.
    record_.carPortDic[0] = 1;
    record_.Save(false, kNow);
    EXPECT_FALSE(store_.HasKey(UserRecord::USER_DATA_KEY));
    EXPECT_EQ(errors_.Lines().size(), 1u);
}

TEST_F(UserRecordTest, InitDicStartsANewDaysGoldForVideoCount) {
    struct Case {
        int counterDay;
        int expectedDay;
        int expectedUses;
    };
    // A clock set back (a counter day after today) keeps the count.
    for (const Case& c : {Case{kToday - 1, kToday, 0}, Case{kToday, kToday, 2}, Case{kToday + 1, kToday + 1, 2}}) {
        record_.userData.nomoreGoldDay = c.counterDay;
        // Set again each round, because the first case brings the count down to 0.
        record_.userData.nomoreGoldUseCount = 2;
        record_.InitDic(kToday);
        EXPECT_EQ(record_.userData.nomoreGoldDay, c.expectedDay) << c.counterDay;
        EXPECT_EQ(record_.userData.nomoreGoldUseCount, c.expectedUses) << c.counterDay;
    }
}

TEST_F(UserRecordTest, HasEmptyCarPortLooksForASlotWithoutACar) {
    StartNewPlayer();
    EXPECT_TRUE(record_.HasEmptyCarPort());
    // The reference writes through to the working map, so this fills every slot, the eleven empty
    // ones included.
    for (auto& [pos, carId] : record_.carPortDic) carId = 4;
    EXPECT_FALSE(record_.HasEmptyCarPort());
}

// The diamonds change after the last save, so the upload must be built from the record in memory
// and not from the stored text.
TEST_F(UserRecordTest, UploadJsonIsTheRecordAsItStands) {
    StartNewPlayer();
    record_.userData.diamond = 77;
    EXPECT_EQ(UserDataFromJson(record_.UploadJson(), nullptr), record_.userData);
}

}  // namespace
}  // namespace data::testing
