#include "data/user_record.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "data/record_board.hpp"
#include "data/record_clock.hpp"
#include "platform/system/guid.hpp"
#include "platform/system/log.hpp"
#include "platform/system/settings_store.hpp"

namespace data {
namespace {

std::string NewPlayerId() {
    std::string id = rt::NewGuid();
    std::erase(id, '-');
    return id;
}

std::string ReadPlayerId(rt::SettingsStore& store) {
    std::string id = store.GetString(UserRecord::USER_UUID_KEY);
    if (id.empty()) {
        id = NewPlayerId();
        store.SetString(UserRecord::USER_UUID_KEY, id);
    }
    return id;
}

void SetAside(rt::SettingsStore& store, const std::string& text) {
    store.SetString(UserRecord::BROKEN_USER_DATA_KEY, text);
}

/// The stored record, or nothing when none is stored or it is unusable (then
/// set aside and logged). A record with members it had to set back, or a board
/// it had to make consistent, is used, each change logged, and the text as it
/// was stored is set aside as well.
std::optional<UserData> ReadStoredRecord(rt::SettingsStore& store) {
    const std::string text = store.GetString(UserRecord::USER_DATA_KEY);
    if (text.empty()) return std::nullopt;
    std::vector<std::string> problems;
    std::optional<UserData> record = UserDataFromJson(text, &problems);
    if (record) std::ranges::move(MakeBoardConsistent(*record), std::back_inserter(problems));
    // Saves never write a board without slots, so such a record did not come from this game.
    if (record && record->carPortList.empty()) {
        problems.insert(problems.begin(), "it has no parking slots");
        record.reset();
    }
    if (!record) {
        SetAside(store, text);
        rt::Log::Error("The saved user record is unreadable (" + problems.front() + "); it is kept under " +
                       std::string(UserRecord::BROKEN_USER_DATA_KEY) + " and a new record starts.");
        return std::nullopt;
    }
    if (problems.empty()) return record;
    SetAside(store, text);
    for (const std::string& problem : problems) {
        rt::Log::Error("The saved user record is mended: " + problem + " (the record as stored is kept under " +
                       std::string(UserRecord::BROKEN_USER_DATA_KEY) + ").");
    }
    return record;
}

UserData NewUserData() {
    UserData record;
    for (int pos = 0; pos < UserRecord::kCarPortCount; ++pos) record.carPortList.emplace_back(pos, pos == 1 ? 1 : 0);
    return record;
}

}  // namespace

RecordStart UserRecord::StartUp(rt::SettingsStore& store, Quorvane::TimeSpan now) {
    store_ = &store;
    user_uuid = ReadPlayerId(store);
    std::optional<UserData> stored = ReadStoredRecord(store);
    if (!stored) {
        StartNewRecord(now);
        return RecordStart::Created;
    }
    userData = std::move(*stored);
    InitDic(DayOf(now));
    // Past the second level the player has long met the yard, whatever step the tutorial was left at.
    if (userData.curLvId > 2) userData.guideStep = 3;
    return RecordStart::Loaded;
}

void UserRecord::StartNewRecord(Quorvane::TimeSpan now) {
    userData = NewUserData();
    InitDic(DayOf(now));
    Save(false, SecondOf(now));
}

void UserRecord::InitDic(int today) {
    carPortDic.Clear();
    for (const UserData::CarPort& port : userData.carPortList) carPortDic[port.pos] = port.carId;
    carBuyInfoDic.Clear();
    for (const UserData::CarBuyInfo& info : userData.carBuyInfoList) carBuyInfoDic[info.carId] = info;
    if (userData.nomoreGoldDay < today) {
        userData.nomoreGoldDay = today;
        userData.nomoreGoldUseCount = 0;
    }
}

void UserRecord::Save(bool isUpdate, int nowSecond) {
    userData.carBuyInfoList.clear();
    for (const auto& [carId, info] : carBuyInfoDic) userData.carBuyInfoList.push_back(info);
    userData.carPortList.clear();
    for (const auto& [pos, carId] : carPortDic) userData.carPortList.emplace_back(pos, carId);

    if (userData.offlineTime == 0 || isUpdate) userData.offlineTime = nowSecond;

    if (userData.carPortList.empty()) return;
    if (!store_) {
        rt::Log::Error("The user record was saved before StartUp gave it a settings store; nothing was written.");
        return;
    }
    store_->SetString(USER_DATA_KEY, ToJson(userData));
}

bool UserRecord::HasEmptyCarPort() const {
    return std::any_of(carPortDic.begin(), carPortDic.end(), [](const auto& slot) { return slot.second == 0; });
}

UserData::CarBuyInfo& UserRecord::CarBuyInfoOf(int carId) {
    return carBuyInfoDic.TryEmplace(carId, carId, 0, 0).first;
}

std::string UserRecord::UploadJson() const { return ToJson(userData); }

}  // namespace data
