#pragma once
// One mission of the chain: what it asks for (authored) and how far the
// player got (kept in the settings store under keys built from SaveKey).
//
// Each stored value is read once and then cached; every write goes to both.
// The store is the player's to tamper with: a flag counts as set only when
// it holds exactly 1, and a progress that is missing, not a whole number or
// below zero reads as 0, so a damaged key reads as a mission not started.

#include <optional>
#include <string>

#include "data/profile_storage.hpp"
#include "progression/missions_type.hpp"

class BaseMission {
public:
    BaseMission() = default;
    BaseMission(std::string name, std::string description, MissionsType type, bool isPersistent, bool isAdditive,
                int target, std::string saveKey, int reward);
    virtual ~BaseMission() = default;

    // Authored.
    std::string Name;
    /// The text the list shows.
    std::string Description;
    MissionsType Type = MissionsType::RubiesCollected;
    /// The progress outlives a run of the app.
    bool IsPersistent = false;
    /// Reports add to the progress; otherwise each report replaces it.
    bool IsAdditive = true;
    int Target = 1;
    std::string SaveKey;
    /// Rubies paid when claimed.
    int Reward = 0;

    /// At start-up: a non-persistent progress starts again at 0, and a
    /// completed mission shows its target.
    void Initialize();

    virtual void EnterValue(int value);
    virtual bool CompletionCheck();
    virtual std::string ToString() const { return Name; }

    int CurrentValue();
    bool IsCompleted();
    bool IsSkipped();
    bool IsClaimed();

    void CompleteMission();
    void MarkSkipped();
    void ClaimReward();

private:
    /// A flag read once from the store and then kept.
    struct CachedFlag {
        std::optional<bool> value;
    };

    bool ReadFlag(CachedFlag& flag, const char* suffix);
    void WriteFlag(CachedFlag& flag, const char* suffix);
    void SetCurrentValue(int value);

    ProfileStorage storage_;
    std::optional<int> currentValue_;
    CachedFlag completed_;
    CachedFlag skipped_;
    CachedFlag claimed_;
};
