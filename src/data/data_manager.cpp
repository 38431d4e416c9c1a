/*
 * Starts the player's record, loads the config tables and then updates the record every frame.
 * Awake reads or creates the record and launches loadData, which loads the tables, translates the
 * labels, completes the record and finally sets init_. Until that flag is set, Update does
 * nothing.
 */
#include "data/data_manager.hpp"

#include <vector>

#include "data/config_loader.hpp"
#include "data/record_clock.hpp"
#include "data/record_completion.hpp"
#include "data/user_record_update.hpp"
#include "foundation/game_clock.hpp"
#include "platform/system/log.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/ui/text.hpp"
#include "platform/core/world.hpp"

rt::SettingsStore* DataManager::Store() const {
    rt::SettingsStore* store = rt::SettingsStore::Current();
    if (!store) rt::Log::Error("DataManager has no settings store; the record is not saved");
    return store;
}

// Creation work of its own: the singleton registers at first access.
void DataManager::Awake() {
    GetWorld().Time().SetTargetFrameRate(60);
    // Must exist before the record starts up: a newly created record is uploaded at once through
    // it.
    uploader_ = std::make_unique<data::RecordUploader>(GetWorld());
    if (rt::SettingsStore* store = Store()) {
        if (record.StartUp(*store, Quorvane::CurrentTimeSpan()) == data::RecordStart::Created) SaveDataToServer();
    }
    StartRoutine(loadData());
}

std::string DataManager::dataServerPath() const {
    const rt::SettingsStore* store = rt::SettingsStore::Current();
    return store ? store->GetString(kConfigServerSettingKey) : std::string{};
}

rt::Routine DataManager::loadData() {
    OnLoadProgress.Invoke(0);
    // Lives in the coroutine's frame, so it stays valid across the suspensions of Run.
    ConfigLoader loader(tables, ConfigSource::FromSystem(dataServerPath()));
    co_await loader.Run(GetWorld(), [this](float progress) { OnLoadProgress.Invoke(progress); });
    // Has to follow the loader, as the translations come from the tables it fills.
    InitAllText();
    // Completed before init is set: a reader or a payout before would meet a new record's -1 balances.
    data::CompleteAfterTablesLoaded(record, tables, data::CurrentSecond(), data::CurrentDay(), onResourceEvent);
    init_ = true;
    co_await rt::NextFrame{};

    // Raised a frame after init_ was set, so listeners find the record already completed.
    EventDataLoadFish.Invoke();
    OnLoadProgress.Invoke(1);
}

// The screens are laid out with language keys as their texts; the loading
// routine runs once per start, so each label is translated once.
void DataManager::InitAllText() {
    if (const rt::Object* root = GetWorld().Find("Root", true)) TranslateLabels(*root);
}

void DataManager::TranslateLabels(const rt::Object& root) const {
    std::vector<rt::Text*> labels;
    root.GetComponentsInChildren(labels, true);
    // The label's text is the key and is overwritten by its translation, so a second pass would
    // look up the translation instead.
    for (rt::Text* label : labels) label->SetText(GetLanByKey(label->GetText()));
}

void DataManager::Update() {
    if (!init_) return;
    data::UpdateUserRecord(record, tables.baseConfig, GetWorld().Time().UnscaledDeltaTime(), data::CurrentSecond(),
                           onResourceEvent);
    OnIncomeUpdate.Invoke();
}

void DataManager::Save(bool isUpdate) { record.Save(isUpdate, data::CurrentSecond()); }

// Returns true only when a store exists and its flush succeeds; the record's own save is requested
// in either case.
bool DataManager::SaveNow() {
    Save(false);
    rt::SettingsStore* store = Store();
    return store && store->Flush();
}

void DataManager::SaveDataToServer() {
    // Without a store this quietly does nothing, unlike Store(), which logs an error.
    if (const rt::SettingsStore* store = rt::SettingsStore::Current()) uploader_->Upload(record, *store);
}

void DataManager::OnApplicationQuit() {
    // Saves before the base class handles the quit.
    Save(false);
    SceneSingleton::OnApplicationQuit();
}
