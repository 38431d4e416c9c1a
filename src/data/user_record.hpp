#pragma once
// The saved user record while the game runs: the record itself, the working
// maps the yard changes (copied back into the record on every save), the
// player identifier and the periodic-save timer. The record lives in the
// settings store as JSON under USER_DATA_KEY.

#include <string>
#include <string_view>

#include "data/insertion_ordered_map.hpp"
#include "data/user_data.hpp"
#include "foundation/game_clock.hpp"

namespace rt {
class SettingsStore;
}

namespace data {

/// How StartUp came by the record.
enum class RecordStart {
    Loaded,
    /// Nothing usable was stored, so a new record was made and saved; its owner uploads it.
    Created,
};

class UserRecord {
public:
    static constexpr std::string_view USER_DATA_KEY = "USER_DATA_KEY";
    static constexpr std::string_view USER_UUID_KEY = "USER_UUID_KEY";
    /// An unreadable record is set aside here rather than lost, the latest one replacing the last.
    static constexpr std::string_view BROKEN_USER_DATA_KEY = "USER_DATA_KEY.broken";
    static constexpr int kCarPortCount = 12;

    UserData userData;
    /// Slot position → car id; the board's truth between saves.
    InsertionOrderedMap<int, int> carPortDic;
    /// Car id → purchase counters.
    InsertionOrderedMap<int, UserData::CarBuyInfo> carBuyInfoDic;
    std::string user_uuid;
    /// Seconds since the last periodic save.
    float curTime = 0;
    /// The clock's second when the record's timers last ran; a frame before it
    /// means the clock was set back.
    int lastTimerSecond = 0;

    /// Reads the player identifier and the record from the store (making and
    /// storing whichever is missing); later saves go to the same store, which
    /// must outlive the record. A stored record that cannot be read is logged,
    /// set aside under BROKEN_USER_DATA_KEY and replaced by a new one; one with
    /// members that had to be set back is kept, each member logged, and its
    /// text as stored is set aside all the same.
    [[nodiscard]] RecordStart StartUp(rt::SettingsStore& store, Quorvane::TimeSpan now);

    /// Fills the working maps from the record and starts a new day's gold-for-video count.
    void InitDic(int today);
    /// Copies the working maps back into the record, stamps offlineTime (when it
    /// is 0, or always when isUpdate) and stores the record, unless it has no
    /// slots: an empty board must never replace a saved one.
    void Save(bool isUpdate, int nowSecond);

    bool HasEmptyCarPort() const;
    /// The car's purchase counters, added at zero when the car has none yet.
    UserData::CarBuyInfo& CarBuyInfoOf(int carId);
    /// The record as JSON as it stands (the maps as of the last save).
    std::string UploadJson() const;

private:
    void StartNewRecord(Quorvane::TimeSpan now);

    rt::SettingsStore* store_ = nullptr;
};

}  // namespace data
