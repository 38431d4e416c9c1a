#pragma once
// The designer-tuned constants that several parts of the game read: one
// behaviour on the scene, reached through GameManager::GameSettings. Every
// field starts at the value the game uses when the scene sets no other.
//
// Code that has no scene reference at hand (a car working out its speed
// factor, a driver its difficulty) reads GameSettings::Current(): the
// scene's settings, or the built-in defaults in a scene without them (the
// drive mode, tests).

#include "foundation/road_level_details.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/render/graphics.hpp"
#include "platform/core/math.hpp"

class GameSettings : public rt::Behaviour {
public:
    /// The current scene's settings, or the defaults when it has none.
    static const GameSettings& Current();

    /// Distance from a turn's end point under which the in-race tutorial asks
    /// the player to let go.
    float PerfectEndPointDistance = 1;
    /// Hue cycles per second of the rainbow paint.
    float RainbowMaterialChangeSpeed = 0.5f;
    /// Rubies the bonus-ruby button gives.
    int BonusRubyButtonIncrease = 20;

    // Mission buttons by state: the active one orange with dark words over a
    // gold-rimmed progress, done ones green, skipped ones grey, those ahead slate.
    rt::Color ActiveColor{1.0f, 0.62f, 0.1f};
    rt::Color InactiveColor{0.36f, 0.42f, 0.53f};
    rt::Color CompletedColor{0.18f, 0.66f, 0.31f};
    rt::Color SkippedColor{0.54f, 0.59f, 0.68f};
    rt::Color ActiveMissionTextColor{0.23f, 0.12f, 0.0f};
    rt::Color ActiveMissionProgressColor{1.0f, 0.88f, 0.3f};
    rt::Color NonActiveMissionProgressColor = rt::Color::White();
    /// None: the row keeps its layout's picture.
    rt::SpriteRef ActiveMissionProgressBackground;
    rt::SpriteRef NonActiveMissionProgressBackground;
    /// Skipping a mission costs BaseSkipPrice + skipped missions × IncrementalSkipPrice.
    int BaseSkipPrice = 0;
    int IncrementalSkipPrice = 0;

    /// The road's colours, level by level.
    Quorvane::ReorderableListLevel RoadLevelColors;

    // The computer drivers' difficulty range: from [MinimumLower, MinimumHigher]
    // for a new player to [MaximumLower, MaximumHigher] at the top rank.
    float MinimumLowerDifficulty = 0;
    float MinimumHigherDifficulty = 0.5f;
    float MaximumLowerDifficulty = 0.5f;
    float MaximumHigherDifficulty = 1;
    /// The player's profile rank at which every car of a race reaches its top
    /// speed factor (and the computer drivers their top difficulty).
    int MaximumRankForMaximumDifficulty = 20;
    /// How far a profile rank has come towards MaximumRankForMaximumDifficulty, from 0 to 1.
    float RankFactor(int rank) const;

    /// Completed missions that unlock the multiplayer mode.
    int MissionCountToUnlockMultiplayerMode = 5;
    /// Developer switch: a huge ruby balance at scene start, and the
    /// multiplayer mode unlocked.
    bool IsAdmin = false;
};
