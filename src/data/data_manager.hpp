#pragma once
// The owner of all designer data and of the player's saved record, for the
// life of the app. At creation it prepares the record and starts loading the
// six tables (server, cache or packed copies); when they are in it completes
// the record, sets init and raises EventDataLoadFish. Every frame after that
// it runs the record's timers (a clock set back, the booster, periodic save,
// gas) and then the yard's income payouts.

#include <memory>
#include <string>
#include <string_view>

#include "data/config_tables.hpp"
#include "data/economy.hpp"
#include "data/lucky_wheel.hpp"
#include "data/record_upload.hpp"
#include "data/resource_event.hpp"
#include "data/table_records.hpp"
#include "data/user_record.hpp"
#include "foundation/scene_singleton.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/signal.hpp"
#include "services/analytics.hpp"

namespace rt {
class Object;
}  // namespace rt

class DataManager : public Quorvane::SceneSingleton<DataManager> {
public:
    using Level = data::Level;
    using Car = data::Car;
    using Base = data::Base;
    using RandData = data::RandData;
    using Lan = data::Lan;
    using Shop = data::Shop;
    using UserData = data::UserData;

    /// The settings key of the configuration server's root URL; without one no
    /// request is made and the tables come from the cache or the packed copies.
    static constexpr std::string_view kConfigServerSettingKey = "ConfigServerUrl";
    static constexpr std::string_view USER_DATA_KEY = data::UserRecord::USER_DATA_KEY;
    static constexpr std::string_view USER_UUID_KEY = data::UserRecord::USER_UUID_KEY;

    ConfigTables tables;
    data::UserRecord record;
    /// The lucky wheel's box offer and the multiplier waiting for the next
    /// prize (1 at every start of the app: it is not saved).
    data::LuckyWheel luckyWheel;

    /// Raised once per start when the tables and the record are ready.
    rt::Signal<> EventDataLoadFish;
    /// Loading progress for the splash screen: 0 when loading starts, 1 at the end.
    rt::Signal<float> OnLoadProgress;
    /// Runs every frame once loaded, after the record's timers: the yard's income payouts.
    rt::Signal<> OnIncomeUpdate;
    /// Where resource events go: the analytics service, unless a test listens instead.
    data::ResourceEventHook onResourceEvent = [](const data::ResourceEvent& event) {
        Analytics::SendResourceEvent(event);
    };

    /// False until all six tables are in place and the record is complete;
    /// nothing reads the record or pays into it before.
    bool init() const { return init_; }

    // The tables.
    const Level& GetLevelByID(int levelID) const { return tables.GetLevelByID(levelID); }
    const Car& GetCarByID(int carId) const { return tables.GetCarByID(carId); }
    std::string GetLanByKey(std::string_view key) const { return tables.GetLanByKey(key); }
    const Base& baseConfig() const { return tables.baseConfig; }

    // The record.
    UserData& userData() { return record.userData; }
    void Save(bool isUpdate);
    /// Saves and has the settings store write the record to disk at once:
    /// for the player's own changes (the board, a race's reward), which a
    /// kill of the app right after must not lose. False when it did not reach
    /// the disk (the store tries again with its next commit).
    bool SaveNow();
    void SaveDataToServer();
    bool HasEmptyCarPort() const { return record.HasEmptyCarPort(); }
    /// Every label below `root` (hidden ones too) whose text is a language
    /// key shows that key's text instead: screens made after the tables are
    /// in (popups) are translated as they are made.
    void TranslateLabels(const rt::Object& root) const;

    // Prices and income.
    Quorvane::BigAmount GetBuyCarGold(int carId) { return economy_.GetBuyCarGold(carId); }
    Quorvane::BigAmount GetBaseBuyCarGold(int carId) const { return economy_.GetBaseBuyCarGold(carId); }
    int GetBuyCarDiamond(int carId) { return economy_.GetBuyCarDiamond(carId); }
    Quorvane::BigAmount GetHangUpGold(int carId) const { return economy_.GetHangUpGold(carId); }
    Quorvane::BigAmount GetHangUpRate() const { return economy_.GetHangUpRate(); }
    Quorvane::BigAmount GetPayoutGold(int carId) const { return economy_.GetPayoutGold(carId); }

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    rt::Routine loadData();
    std::string dataServerPath() const;
    /// The labels below the scene object "Root", as TranslateLabels.
    void InitAllText();
    rt::SettingsStore* Store() const;

    data::Economy economy_{record, tables};
    std::unique_ptr<data::RecordUploader> uploader_;
    bool init_ = false;
};
