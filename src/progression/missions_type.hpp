#pragma once
// The kinds of race challenge a mission can ask for. Only RubiesCollected is
// reported by the race today; the others stay so that a chain authored with
// them still loads (their missions simply wait for a report that never comes).

enum class MissionsType {
    Score = 0,
    TotalPerfects = 1,
    MaxConsecPerfectCount = 2,
    ConsecInitialPerfects = 3,
    TimesEnteredFever = 4,
    Crashes = 5,
    RubiesCollected = 6,
    ReachScoreWOPerfects = 7,
    MultiplayerCompleteRace = 8,
    LevelUp = 9,
};
