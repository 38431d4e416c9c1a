#pragma once
// The chain of missions the player works through one at a time. The active
// mission is the first that is neither completed nor skipped; race events
// reported here count only for it. A completed mission is claimed for its
// rubies; the active one can be skipped for rubies at a price that rises by
// IncrementalSkipPrice with every skip ever made.
//
// Rubies are the profile's balance. Every claim and skip is in the settings
// file before the call returns, so a kill right after it loses nothing and
// pays nothing twice.

#include <functional>
#include <vector>

#include "foundation/scene_singleton.hpp"
#include "progression/base_mission.hpp"
#include "progression/missions_type.hpp"

class MissionsManager : public Quorvane::SceneSingleton<MissionsManager> {
public:
    /// The chain, in order; the game's own unless a scene authors another.
    std::vector<BaseMission> Missions;
    int BaseSkipPrice = 10;
    int IncrementalSkipPrice = 5;
    /// The claim that makes this many claimed missions announces multiplayer.
    int MissionCountToUnlockMultiplayerMode = 5;

    /// Called after every re-evaluation; the open missions popup listens.
    std::function<void()> OnMissionsUpdate;

    /// 0-based; -1 when every mission is completed or skipped.
    int ActiveMission() const { return activeMission_; }
    /// Claimed missions before the active one.
    int CompletedMissionCount() const { return completedMissionCount_; }

    /// A race event: counts for the active mission when it asks for this type.
    void EventReport(MissionsType type, int value);
    BaseMission* GetCurrentActiveMission();
    bool IsActive(int index) const { return index == activeMission_; }
    /// Completes the active mission when it has reached its target.
    void CheckMissionCompleted();
    /// Skips mission `number` (1-based) when it is the active one and the
    /// player can pay the current price; otherwise changes nothing.
    void MissionSkipped(int number);
    /// Claims mission `number` (1-based) and pays its reward, once, when it is
    /// completed; otherwise changes nothing. Answers whether it paid.
    bool MissionClaimed(int number);

    int CurrentSkipPrice();
    bool CanAffordSkip();
    int GetUnclaimedMissionCount();
    int GetSkippedMissionCount();

    /// Re-reads the active mission and the claimed count.
    void UpdateMissions();

    /// Reads every mission's state, in chain order.
    void Start() override;

private:
    BaseMission* MissionNumbered(int number);
    static void SaveAtOnce();

    int activeMission_ = -1;
    int completedMissionCount_ = 0;
};
