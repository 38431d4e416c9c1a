#include "progression/missions_manager.hpp"

#include "data/base_user_data_manager.hpp"
#include "data/saturating_int.hpp"
#include "platform/system/settings_store.hpp"
#include "progression/mission_chain.hpp"

void MissionsManager::Start() {
    if (Missions.empty()) Missions = GameMissionChain();
    for (BaseMission& mission : Missions) mission.Initialize();
    UpdateMissions();
}

void MissionsManager::EventReport(MissionsType type, int value) {
    BaseMission* active = GetCurrentActiveMission();
    if (active && active->Type == type) active->EnterValue(value);
}

BaseMission* MissionsManager::GetCurrentActiveMission() { return MissionNumbered(activeMission_ + 1); }

void MissionsManager::CheckMissionCompleted() {
    BaseMission* active = GetCurrentActiveMission();
    if (!active || !active->CompletionCheck()) return;
    active->CompleteMission();
    UpdateMissions();
}

void MissionsManager::MissionSkipped(int number) {
    BaseMission* mission = MissionNumbered(number);
    BaseUserDataManager* profile = BaseUserDataManager::Instance();
    const int price = CurrentSkipPrice();
    if (mission && number == activeMission_ + 1 && profile && profile->Currency() >= price) {
        profile->SetCurrency(profile->Currency() - price);
        mission->MarkSkipped();
        SaveAtOnce();
    }
    UpdateMissions();
}

bool MissionsManager::MissionClaimed(int number) {
    BaseMission* mission = MissionNumbered(number);
    BaseUserDataManager* profile = BaseUserDataManager::Instance();
    if (!mission || !profile || !mission->IsCompleted() || mission->IsClaimed()) return false;
    mission->ClaimReward();
    profile->SetCurrency(profile->Currency() + mission->Reward);
    SaveAtOnce();
    UpdateMissions();
    return true;
}

int MissionsManager::CurrentSkipPrice() {
    return data::SaturatingAdd(BaseSkipPrice, data::SaturatingMul(GetSkippedMissionCount(), IncrementalSkipPrice));
}

bool MissionsManager::CanAffordSkip() {
    BaseUserDataManager* profile = BaseUserDataManager::Instance();
    return profile && profile->Currency() >= CurrentSkipPrice();
}

int MissionsManager::GetUnclaimedMissionCount() {
    int count = 0;
    for (BaseMission& mission : Missions) count += mission.IsCompleted() && !mission.IsClaimed();
    return count;
}

int MissionsManager::GetSkippedMissionCount() {
    int count = 0;
    for (BaseMission& mission : Missions) count += mission.IsSkipped();
    return count;
}

void MissionsManager::UpdateMissions() {
    activeMission_ = -1;
    completedMissionCount_ = 0;
    for (int index = 0; index < static_cast<int>(Missions.size()); ++index) {
        BaseMission& mission = Missions[index];
        if (mission.IsClaimed()) ++completedMissionCount_;
        if (mission.IsSkipped() || mission.IsCompleted()) continue;
        activeMission_ = index;
        break;
    }
    if (OnMissionsUpdate) OnMissionsUpdate();
}

BaseMission* MissionsManager::MissionNumbered(int number) {
    if (number < 1 || number > static_cast<int>(Missions.size())) return nullptr;
    return &Missions[number - 1];
}

// The balance and the mission's flag share the settings file, so one flush keeps them together.
void MissionsManager::SaveAtOnce() {
    if (rt::SettingsStore* store = rt::SettingsStore::Current()) store->Flush();
}
