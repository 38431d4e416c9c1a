#pragma once
// A user record started against a fresh settings store in a temporary folder,
// at a fixed local time, with the errors it logs collected.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/user_record.hpp"
#include "platform/system/settings_store.hpp"
#include "support/captured_errors.hpp"
#include "support/temp_folder.hpp"

namespace data::testing {

inline constexpr int kToday = 19700;
inline constexpr int kNow = kToday * 86400 + 10 * 3600;
inline constexpr Quorvane::TimeSpan kNowSpan{static_cast<double>(kNow) + 0.75};

class StoredRecordTest : public ::testing::Test {
protected:
    /// The record as a new player's first start leaves it.
    void StartNewPlayer() { ASSERT_EQ(record_.StartUp(store_, kNowSpan), RecordStart::Created); }

    std::string StoredText() const { return store_.GetString(UserRecord::USER_DATA_KEY); }
    std::optional<UserData> StoredRecord() const { return UserDataFromJson(StoredText(), nullptr); }

    rt::testing::TempFolder folder_{"user-record"};
    rt::SettingsStore store_{rt::SettingsStore::DefaultFile(folder_.Path())};
    rt::testing::CapturedErrors errors_;
    UserRecord record_;
};

}  // namespace data::testing
