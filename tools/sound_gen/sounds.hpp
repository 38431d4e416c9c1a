#pragma once
// Every sound the game ships, each made from nothing but the instruments in
// synth.hpp. Loudness is set afterwards by the catalogue, so each maker only
// balances its own parts.

#include "synth.hpp"

namespace sound_gen {

constexpr int kEffectRate = 44100;
// Half the rate keeps the long music loop small; its highest parts sit well below 11 kHz.
constexpr int kMusicRate = 22050;

// Menus and screens.
Sound MenuButtonDown();
Sound MenuButtonUp();
Sound MenuScroll();
Sound Popup();
Sound SlideOpen();
Sound Error();
Sound Tick();
Sound Tock();

// The race.
Sound Explosion();
Sound RopeFling();
Sound LightningShock();
Sound CountdownBeep();
Sound GoBeep();
Sound CarEngineLoop();
Sound TireScreech();
Sound FinishConfetti();
Sound RaceFailed();
Sound RaceCompleted();

// The yard and the rewards.
Sound HappySuccess();
Sound GemCollect();
Sound LevelUp();
Sound DailyClaim();
Sound DailyCarUnlock();
Sound UnlockCar();
Sound GemBonus();
Sound VipActivate();
Sound Merge();
Sound Delete();

Sound MusicLoop();

}  // namespace sound_gen
